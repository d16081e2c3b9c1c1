// The Graf window: it follows the sheet, saves its picture, and shows imported SILSO data.

#include "ui/WindowTest.h"

class ChartWindowTest : public WindowTest {
  Q_OBJECT

 private slots:

  void grafFollowsTheSheetAndSavesItsPicture() {
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(5, 2, QStringLiteral("0"));
    typeCell(1, 3, QStringLiteral("9"));
    typeCell(5, 3, QStringLiteral("11"));
    clickButton("Graf");
    clickButton("Graf");  // one window per click
    const QList<ChartWindow *> windows = form().findChildren<ChartWindow *>();
    QCOMPARE(windows.size(), 2);
    ChartWindow *window = windows.first();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Graf – 01/2018, stanice 000"));
    // r: one line joining days 1 and 2, their points, the mean; the legend names r and the mean.
    const auto legend = [&] {
      QStringList names;
      for (const QString &text : window->Page->picture().allTexts())
        if (text == QLatin1String("r") || text.startsWith(QStringLiteral("průměr")) ||
            text.startsWith(QStringLiteral("SN")))
          names << text;
      return names;
    };
    const auto hollowPoints = [&] {
      const plot::Picture picture = window->Page->picture();
      return std::count_if(picture.markers.begin(), picture.markers.end(), [](auto &m) { return m.hollow; });
    };
    QCOMPARE(legend(),
             (QStringList{"r", "r", QStringLiteral("průměr r = 5,5")}));  // the y title and the legend
    QCOMPARE(hollowPoints(), 0);

    // A further day, not next to the others, changes the picture at once.
    form().activateWindow();  // the user turns back to the form
    QTRY_COMPARE(QApplication::activeWindow(), &form());
    typeCell(1, 6, QStringLiteral("10"));
    typeCell(5, 6, QStringLiteral("5"));  // between 1 and 10: a hollow point
    QCOMPARE(legend(), (QStringList{"r", "r", QStringLiteral("průměr r = 5,3")}));
    QCOMPARE(hollowPoints(), 1);
    window->ShowRS->setChecked(true);  // no day has rS: nothing added
    QVERIFY(!window->Page->picture().allTexts().contains(QStringLiteral("rS")));

    const QString png = dataFile(QStringLiteral("201801_000.png"));
    prompts_->saveChoices << png;
    QTest::mouseClick(window->SavePicture, Qt::LeftButton);
    QCOMPARE(prompts_->shown.last(),
             QStringLiteral("save dialog %1 Obrázek PNG (*.png);;Dokument PDF (*.pdf)").arg(png));
    QImage image(png);
    QCOMPARE(image.size(), window->Page->size() * 2);
    QCOMPARE(prompts_->errors, QStringList());

    // All Graf windows close with the main window.
    QPointer<ChartWindow> second = windows.last();
    closeForm();
    QVERIFY(second.isNull());
    startForm();
  }

  // Each chart saved as a PNG and as a PDF carries the same texts: every text of the picture
  // is in the PDF's text, and inks the PNG where it is placed.
  void chartsSaveTheSameTextsAsPngAndPdf_data() {
    QTest::addColumn<int>("chart");
    QTest::newRow("Graf") << 0;
    QTest::newRow("k") << 1;
    QTest::newRow("Archiv") << 2;
  }
  void chartsSaveTheSameTextsAsPngAndPdf() {
    QFETCH(int, chart);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    PictureLayout layout;
    if (chart == 0) {
      sheet::ProtocolSheet sheet;
      files::ReadProtocolForUse(QStringLiteral(TEST_DATA_DIR "/golden_201803_042.csv"), sheet);
      const stats::MonthFigures figures = stats::ComputeMonthFigures(sheet);
      layout = [figures](QSizeF size) {
        return plot::MonthPicture(figures, {true, true, true}, {}, QStringLiteral("Graf"), size);
      };
    } else if (chart == 1) {
      stats::PersonalK k;
      k.k = 0.8;
      layout = [k](QSizeF size) {
        return plot::KScatterPicture({{2021, 2, 1, 20, 16}, {2021, 2, 2, 50, 41}}, k, size);
      };
    } else {
      stats::Curve curve{2022, 11, {12.5, std::nullopt, 30.0, 41.0}, {false, false, true, false}};
      layout = [curve](QSizeF size) { return plot::ArchiveCurvePicture(curve, nullptr, size); };
    }
    const QSizeF size(900, 560);
    const plot::Picture picture = layout(size);
    const QString png = dataFile(QStringLiteral("chart.png")), pdf = dataFile(QStringLiteral("chart.pdf"));
    SavePictureFile(layout, size, 2, png, QStringLiteral("Graf"));
    SavePictureFile(layout, size, 2, pdf, QStringLiteral("Graf"));
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // The same picture without its texts: where a text stands, the PNG must differ from it.
    plot::Picture bare = picture;
    bare.texts.clear();
    const QString barePng = dataFile(QStringLiteral("bare.png"));
    SavePictureFile([bare](QSizeF) { return bare; }, size, 2, barePng, QStringLiteral("Graf"));
    const QImage image(png), without(barePng);
    QCOMPARE(image.size(), QSize(1800, 1120));
    for (const plot::Text &t : picture.texts) {
      if (t.text.trimmed().isEmpty()) continue;
      QVERIFY2(pdfText.contains(t.text.simplified()), qPrintable(t.text + QStringLiteral(" not in the PDF")));
      const double width = plot::TextWidth(t.text, t.size), height = t.size * 1.3;
      QRectF box(t.at, QSizeF(t.upright ? height : width, t.upright ? width : height));
      if (!t.upright) {
        box.moveLeft(t.h == plot::HAlign::Left     ? t.at.x()
                     : t.h == plot::HAlign::Centre ? t.at.x() - width / 2
                                                   : t.at.x() - width);
        box.moveTop(t.v == plot::VAlign::Top      ? t.at.y()
                    : t.v == plot::VAlign::Middle ? t.at.y() - height / 2
                                                  : t.at.y() - height);
      } else {
        box.moveTop(t.at.y() - width / 2);
      }
      const QRect pixels = QRectF(box.topLeft() * 2, box.size() * 2).toAlignedRect() & image.rect();
      bool inked = false;
      for (int y = pixels.top(); y <= pixels.bottom() && !inked; ++y)
        for (int x = pixels.left(); x <= pixels.right() && !inked; ++x)
          inked = image.pixel(x, y) != without.pixel(x, y);
      QVERIFY2(inked, qPrintable(t.text + QStringLiteral(" is not painted in the PNG")));
    }
  }

  void importedSilsoDataJoinTheChartAndGiveK() {
    QCOMPARE(form().SilsoDirectory, silsoDir());  // passed in, as the data directory is
    // January 2018: r = 10, 20, 30 on days 1 to 3; the international number 0.8 of each.
    for (int day = 1; day <= 3; ++day) {
      typeCell(1, day + 1, QStringLiteral("8"));
      typeCell(5, day + 1, QString::number(10 * day));
    }
    const QString daily = dataFile(QStringLiteral("SN_d_tot_V2.0.csv"));
    writeFile(daily,
              "2018;01;01;2018.001;   8; 1.0; 30;1\n2018;01;02;2018.004;  16; 1.0; 30;1\n"
              "2018;01;03;2018.007;  24; 1.0; 30;0\n2018;01;04;2018.010;  -1;-1.0;  0;1\n");
    clickButton("Graf");
    auto *window = form().findChild<ChartWindow *>();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->KResult->text(), QStringLiteral("Pro k načtěte denní data SILSO."));
    prompts_->fileChoices << daily;
    QTest::mouseClick(window->LoadSilso, Qt::LeftButton);
    QCOMPARE(prompts_->errors, QStringList());
    QVERIFY(QFile::exists(QDir(form().SilsoDirectory).filePath(QStringLiteral("silso-denni.txt"))));
    QVERIFY(window->SilsoStatus->text().contains(
        QStringLiteral("denní celkové číslo (CSV), poslední den 2018-01-04, "
                       "prozatímních hodnot 1")));
    QVERIFY(window->SilsoStatus->text().contains(
        QStringLiteral("Zdroj: WDC-SILSO, Royal Observatory of Belgium")));
    const QStringList names = window->Page->picture().allTexts();
    QVERIFY2(names.contains(QStringLiteral("SN (mezinárodní)")), qPrintable(names.join(u'|')));
    QCOMPARE(window->KResult->text(), QStringLiteral("k=0,800 n=3 sigma=0,000 kLS=0,800"));
    window->close();
  }
};

int main(int argc, char *argv[]) {
  return RunWindowTest<ChartWindowTest>(argc, argv);
}
#include "ChartWindowTest.moc"
