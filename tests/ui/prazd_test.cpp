#include "ui/prazd.h"
#include "SyntheticProtocol.h"
#include "TestFiles.h"
#include "files/Platform.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "paint/PicturePainter.h"
#include "paint/PrinterJob.h"
#include "paint/Printing.h"
#include "paint/ScanImage.h"
#include "plot/Charts.h"
#include "silso/SilsoStore.h"
#include "ui/ArchiveWindow.h"
#include "ui/ChartWindow.h"
#include "ui/CheckWindow.h"
#include "ui/DrawingWindow.h"
#include "ui/MonthPage.h"
#include "ui/ScriptedPrompts.h"
#include "ui/SeriesPage.h"
#include "ui/StringGrid.h"
#include "ui/Unit2.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

#include <csignal>

class Prazd : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<TForm1> form_;
  QFont applicationFont_;  // the application's font before the form was made

  TForm1 &form() { return *form_; }
  QString cell(int column, int row) {
    return form_->StringGrid1->model()->index(row, column).data().toString();
  }
  // Types text as a user does, one key at a time to whatever has the focus then; letters
  // outside Latin-1 arrive as their text, as an input method delivers them.
  static void typeText(const QString &text) {
    for (QChar ch : text) {
      QWidget *target = QApplication::focusWidget();
      QVERIFY(target);
      if (ch.unicode() < 0x80)
        QTest::keyClick(target, char(ch.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  // Types text into a cell as a user does: select the cell, type, press Enter.
  void typeCell(int column, int row, const QString &text) {
    StringGrid *grid = form_->StringGrid1;
    grid->setFocus();
    grid->setCurrentCell(column, row);
    typeText(text);  // the first key opens the cell editor
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && grid->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);  // the editor commits once the event loop runs
    QTRY_COMPARE(cell(column, row), text);
  }
  void clickCell(int column, int row) {
    StringGrid *grid = form_->StringGrid1;
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
  }
  void setYear(const QString &year) {
    auto *edit = control<QLineEdit>("Edit5");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, year);
  }
  // Types over the whole text of a list box, as a user who selected it first.
  QComboBox *typeInto(const char *box, const QString &text) {
    auto *combo = control<QComboBox>(box);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    typeText(text);
    return combo;
  }
  QStringList dayLabels() {
    QStringList labels;
    for (int r = 2; r <= 32; ++r) labels << cell(0, r);
    return labels;
  }
  static QStringList daysUpTo(int days) {
    QStringList labels;
    for (int d = 1; d <= 31; ++d) labels << (d <= days ? QString::number(d) : QString());
    return labels;
  }
  template <class T>
  T *control(const char *name) {
    T *found = form_->findChild<T *>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }

  // Frees the window and whatever it left for deferred deletion (an open cell editor).
  void closeForm() {
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A new window on the test's data directory, as the next start of the program.
  void startForm() {
    closeForm();
    form_ = std::make_unique<TForm1>(dir_->path(), silsoDir(), *prompts_);
    form_->DefaultPrinterAvailable = [] { return false; };  // never print on a real printer
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void clickButton(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
  QString dataFile(const QString &name) const { return dir_->filePath(name); }
  // The test's own folder for imported SILSO files, beside its data directory.
  QString silsoDir() const { return dir_->filePath(QStringLiteral("silso")); }
  static QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  void setText(const char *name, const QString &text) {
    auto *edit = control<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    typeText(text);
  }
  static void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Fills the form with the hand-written golden protocol, by typing.
  void typeGoldenProtocol() {
    setText("Edit1", QStringLiteral("Hvězdárna - Žďár nad Sázavou"));
    setText("Edit2", QStringLiteral("042"));
    setText("Edit3", QStringLiteral("Zámecká 5  Žďár nad Sázavou"));
    setText("Edit4", QStringLiteral("566 123 456   hvezdarna@example.cz"));
    typeInto("ComboBox1", QStringLiteral("3"));
    QTRY_COMPARE(form().focusWidget(), control<QWidget>("Edit6"));
    setText("Edit9", QStringLiteral("80"));
    setText("Edit7", QStringLiteral("1200"));
    setText("Edit8", QStringLiteral("25"));
    setText("Edit10", QStringLiteral("Projekcí na průměr 150"));
    setText("Edit18", QStringLiteral("pozorovatel A"));
    setText("Edit19", QStringLiteral("pozorovatel B"));
    const char *days[3][8] = {{"8", "30", "2", "5", "25", "", "1", "oblačno, část disku"},
                              {"9", "15", "1", "3", "13", "", "2", "seeing 3"},
                              {"10", "0", "0", "0", "0", "1", "1", "bez skvrn"}};
    const int rows[3] = {2, 3, 6};
    for (int d = 0; d < 3; ++d) {
      for (int c = 1; c <= 6; ++c)
        if (*days[d][c - 1]) typeCell(c, rows[d], QString::fromUtf8(days[d][c - 1]));
      typeCell(15, rows[d], QString::fromUtf8(days[d][6]));
      typeCell(16, rows[d], QString::fromUtf8(days[d][7]));
    }
  }

  QWidget *cellEditor() {
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->objectName() == QLatin1String("CellEditor") ? focus : nullptr;
  }
  // Sends one notch of the mouse wheel to a widget (negative: towards the user, "down").
  static void wheel(QWidget *target, int notches) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
  QColor pixelOfCell(const QImage &image, int column, int row) {
    const QRect rect = form_->StringGrid1->visualRect(form_->StringGrid1->model()->index(row, column));
    const QPoint corner = form_->StringGrid1->viewport()->mapTo(form_->StringGrid1, rect.bottomLeft());
    return image.pixelColor(corner + QPoint(2, -4));  // below the text, inside the grid lines
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    applicationFont_ = QGuiApplication::font();
    startForm();
  }
  void cleanup() {
    QCOMPARE(prompts_->unexpected, 0);
    closeForm();
  }

  void startUpDefaults() {
    QCOMPARE(form().windowTitle(), QStringLiteral("Protokol – ") + QDir::toNativeSeparators(dir_->path()));
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("1"));
    QCOMPARE(control<QComboBox>("ComboBox1")->count(), 12);
    QCOMPARE(control<QLineEdit>("Edit5")->text(), QStringLiteral("2018"));
    QCOMPARE(control<QLineEdit>("Edit2")->text(), QStringLiteral("000"));
    QCOMPARE(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Refraktor"));
    QCOMPARE(control<QLineEdit>("Edit10")->text(), QStringLiteral("Projekcí na"));
    QCOMPARE(form().StringGrid1->col(), 1);
    QCOMPARE(form().StringGrid1->row(), 34);
    QCOMPARE(form().daysInMonth(), 31);
    QCOMPARE(cell(0, 0), QStringLiteral("Den"));
    QCOMPARE(cell(10, 1), QStringLiteral("rS"));
    QCOMPARE(cell(0, 32), QStringLiteral("31"));
    QCOMPARE(cell(0, 34), QStringLiteral("Suma"));
    QCOMPARE(cell(0, 35), QStringLiteral("Prům."));
    QTRY_VERIFY(form().StringGrid1->hasFocus());
    QVERIFY(prompts_->shown.isEmpty());
    // The form's size of letters is its own: messages and dialogs keep the application's.
    QCOMPARE(QGuiApplication::font(), applicationFont_);
    QCOMPARE(control<QLineEdit>("Edit1")->font().pixelSize(), 16);
  }

  void windowIsAlwaysOnTopWithoutMinimiseOrMaximise() {
    const Qt::WindowFlags flags = form().windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  }

  // The design's controls where it puts them, and no caption wider than its control.
  void controlsAtDesignPlacesAndCaptionsFit() {
    const struct {
      const char *name;
      QRect geometry;
    } places[] = {
        {"Edit1", {254, 101, 353, 28}},        {"Edit2", {758, 101, 121, 28}},
        {"ComboBox1", {254, 205, 145, 28}},    {"Edit6", {432, 961, 1, 28}},
        {"Edit8", {894, 253, 41, 28}},         {"GroupBox1", {46, 341, 937, 145}},
        {"Edit26", {685, 101, 180, 28}},       {"Label16", {656, 109, 22, 20}},
        {"StringGrid1", {48, 485, 1038, 792}}, {"Panel1", {249, 1287, 601, 81}},
        {"Panel3", {166, 1418, 1, 1}},         {"Button4", {936, -1, 137, 25}},
        {"StaticText1", {155, 37, 589, 41}},
    };
    for (const auto &place : places)
      QVERIFY2(control<QWidget>(place.name)->geometry() == place.geometry, place.name);

    // Qt's offscreen platform has no fonts on Windows: the captions are measured under Linux
    // and seen on the screenshot of the Windows program.
    if (QFontDatabase::families().isEmpty()) QSKIP("no fonts on this platform");
    for (QLabel *label : form().findChildren<QLabel *>()) {
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      QVERIFY2(needed <= label->width(), qPrintable(label->objectName()));
    }
    for (QPushButton *button : form().findChildren<QPushButton *>()) {
      const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
      QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
    }
    auto *group = control<QGroupBox>("GroupBox1");
    QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) < group->width());
  }

  void typingAMonthRenumbersAndMovesOn() {
    setYear(QStringLiteral("2021"));
    auto *month = typeInto("ComboBox1", QStringLiteral("2"));
    QCOMPARE(month->currentText(), QStringLiteral("2"));
    QCOMPARE(form().daysInMonth(), 28);
    QCOMPARE(dayLabels(), daysUpTo(28));
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>("Edit6"));
    // The one-pixel field lies far down the form: the window scrolled to show it.
    const int top = control<QWidget>("Edit6")->y();
    const int position = form().verticalScrollBar()->value();
    QVERIFY(top >= position && top + 28 <= position + form().viewport()->height());
  }

  void pickingAMonthFromTheListRenumbers() {
    setYear(QStringLiteral("2020"));
    auto *month = control<QComboBox>("ComboBox1");
    month->setFocus();
    month->showPopup();
    QAbstractItemView *list = month->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dayLabels(), daysUpTo(29));
    QTRY_COMPARE(form().focusWidget(), control<QWidget>("Edit6"));
  }

  void typedTextChoosingNoMonthLeavesTheDays() {
    setYear(QStringLiteral("2021"));
    auto *month = typeInto("ComboBox1", QStringLiteral("x"));
    QCOMPARE(month->currentText(), QStringLiteral("x"));
    QCOMPARE(dayLabels(), daysUpTo(31));
    QCOMPARE(form().daysInMonth(), 31);
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), month);
    QVERIFY(prompts_->shown.isEmpty());
  }

  void badYearShowsTheErrorAndKeepsTheDays() {
    setYear(QStringLiteral("abc"));
    auto *month = typeInto("ComboBox1", QStringLiteral("4"));
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    QCOMPARE(dayLabels(), daysUpTo(31));
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), month);
  }

  void typingAnInstrumentMovesOn() {
    auto *instrument = typeInto("ComboBox2", QStringLiteral("b"));  // no entry begins with "b"
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>("Edit9"));
    QCOMPARE(instrument->currentText(), QStringLiteral("b"));
  }

  void movingIntoTheSumRowComputesTheSummary() {
    const char *rows[][2] = {{"8", "5"}, {"9", "3"}, {"10", "3"}, {"11", "2"}};
    for (int i = 0; i < 4; ++i) {
      typeCell(1, 2 + i, QString::fromLatin1(rows[i][0]));
      typeCell(3, 2 + i, QString::fromLatin1(rows[i][1]));
    }
    QCOMPARE(cell(3, 34), QString());  // nothing computed while typing the days
    clickCell(5, 35);
    QCOMPARE(form().StringGrid1->row(), 35);
    QCOMPARE(cell(3, 34), QStringLiteral("13"));
    QCOMPARE(cell(3, 35), QStringLiteral("3,3"));
    QCOMPARE(cell(4, 34), QStringLiteral("0"));
    QCOMPARE(cell(16, 34), QStringLiteral("N=4"));
    QCOMPARE(cell(16, 35), QStringLiteral("12,9%"));

    // A later change shows when the current cell moves into the rows again, by key too.
    typeCell(3, 6, QStringLiteral("7"));
    typeCell(1, 6, QStringLiteral("12"));
    form().StringGrid1->setCurrentCell(3, 32);
    QTest::keyClick(form().StringGrid1, Qt::Key_Down);  // the spacer row: nothing yet
    QCOMPARE(form().StringGrid1->row(), 33);
    QCOMPARE(cell(3, 34), QStringLiteral("13"));
    QTest::keyClick(form().StringGrid1, Qt::Key_Down);
    QCOMPARE(form().StringGrid1->row(), 34);
    QCOMPARE(cell(3, 34), QStringLiteral("20"));
    QCOMPARE(cell(16, 34), QStringLiteral("N=5"));
    QVERIFY(prompts_->shown.isEmpty());
  }

  void failingSummaryShowsTheErrorAndChangesNothing() {
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(3, 2, QStringLiteral("4"));
    clickCell(3, 34);
    QCOMPARE(cell(3, 34), QStringLiteral("4"));
    typeCell(3, 3, QStringLiteral("1.5"));
    typeCell(1, 3, QStringLiteral("9"));
    clickCell(3, 35);
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("'1.5' is not a valid integer value")});
    QCOMPARE(cell(3, 34), QStringLiteral("4"));
    QCOMPARE(cell(16, 34), QStringLiteral("N=1"));

    // The program goes on: a mended cell and another move give the new figures.
    typeCell(3, 3, QStringLiteral("2"));
    clickCell(4, 34);
    QCOMPARE(cell(3, 34), QStringLiteral("6"));
    QCOMPARE(prompts_->errors.size(), 1);
  }

  void savingWritesTheProtocolAfterTheQuestion() {
    typeGoldenProtocol();
    const QString path = dataFile(QStringLiteral("201803_042.csv"));
    prompts_->answers << false;
    clickButton("Button1");
    // Day 5 holds gc = 1 with g = 0, and no day with counts has Q: the question says so first.
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Kontrola našla 4 nesrovnalosti (viz Kontrola).\n"
                                                    "Je vše správně zadáno?  Chceš uložit?  "));
    QVERIFY(!QFile::exists(path));

    prompts_->answers << true;
    clickButton("Button1");
    QFile golden(QStringLiteral(TEST_DATA_DIR "/golden_201803_042.csv"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(bytesOf(path), golden.readAll());
    QCOMPARE(prompts_->errors, QStringList());
    // Saving computed the summary the file carries.
    QCOMPARE(cell(16, 34), QStringLiteral("N=3"));

    // The second time it asks before overwriting; No leaves the first file.
    typeCell(16, 3, QStringLiteral("opraveno"));
    prompts_->answers << true << false;
    clickButton("Button1");
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Soubor  201803_042.csv  již existuje.   Přepsat ? "));
    QCOMPARE(bytesOf(path), golden.seek(0) ? golden.readAll() : QByteArray());
    prompts_->answers << true << true;
    clickButton("Button1");
    QVERIFY(bytesOf(path).contains("opraveno"));
  }

  // Kontrola, Graf and Archiv are ordinary windows of the program: they can be minimised and
  // maximised and do not float above other applications; the form and Legenda keep theirs.
  void theFeatureWindowsAreOrdinaryWindows() {
    for (const char *button : {"Kontrola", "Graf", "Archiv"}) clickButton(button);
    const QList<QWidget *> windows = {form().findChild<CheckWindow *>(), form().findChild<ChartWindow *>(),
                                      form().findChild<ArchiveWindow *>()};
    for (QWidget *window : windows) {
      QVERIFY(window);
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QVERIFY2(!(window->windowFlags() & Qt::WindowStaysOnTopHint), qPrintable(window->objectName()));
      QVERIFY2((window->windowFlags() & Qt::WindowMinMaxButtonsHint) == Qt::WindowMinMaxButtonsHint,
               qPrintable(window->objectName()));
      QCOMPARE(window->windowHandle()->transientParent(), form().windowHandle());
      window->close();
    }
    QVERIFY(form().windowFlags() & Qt::WindowStaysOnTopHint);
  }

  // A screen reader hears each header field by its caption, each observer by its number,
  // and the grid's cells with their column titles and days.
  void accessibleNames() {
    // The name, or for a list box, whose name is its value on Linux, the label it is labelled by.
    const auto name = [](QObject *object) {
      QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
      if (!accessible) return QString();
      if (qobject_cast<QComboBox *>(object))
        for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
          return label->text(QAccessible::Name);
      return accessible->text(QAccessible::Name);
    };
    const struct {
      const char *control, *name;
    } fields[] = {{"Edit1", "Hvězdárna (stanice)"},
                  {"Edit2", "číslo (stanice)"},
                  {"Edit4", "tel.. email"},
                  {"ComboBox1", "Za měsíc:"},
                  {"Edit5", "Rok"},
                  {"ComboBox2", "Přístroj:"},
                  {"Edit9", "Průměr mm"},
                  {"Edit10", "Metoda"},
                  {"Edit18", "Pozorovatel č.1"},
                  {"Edit26", "Pozorovatel č.9"}};
    QSet<QString> names;
    for (const auto &f : fields) {
      QCOMPARE(name(form().findChild<QWidget *>(QLatin1String(f.control))), QString::fromUtf8(f.name));
      names.insert(name(form().findChild<QWidget *>(QLatin1String(f.control))));
    }
    QCOMPARE(names.size(), int(std::size(fields)));  // no two fields share a name
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(form().StringGrid1);
    QVERIFY(grid && grid->tableInterface());
    QCOMPARE(grid->tableInterface()->columnDescription(0), QStringLiteral("Den"));
    QCOMPARE(grid->tableInterface()->columnDescription(5), QStringLiteral("r"));
    QCOMPARE(grid->tableInterface()->columnDescription(10), QStringLiteral("rS"));
    QCOMPARE(grid->tableInterface()->rowDescription(2), QStringLiteral("1"));
    QCOMPARE(grid->tableInterface()->rowDescription(34), QStringLiteral("Suma"));
  }

  // Under a dark theme the labels on the form's fixed light colours stay readable: a
  // contrast of at least 4.5 : 1 between each label's text and the background it stands on.
  void labelsStayReadableUnderADarkTheme() {
    const QPalette saved = QApplication::palette();
    QPalette dark;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      dark.setColor(group, QPalette::Window, QColor(40, 40, 40));
      dark.setColor(group, QPalette::WindowText, QColor(235, 235, 235));
      dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
      dark.setColor(group, QPalette::Text, QColor(235, 235, 235));
      dark.setColor(group, QPalette::Button, QColor(60, 60, 60));
      dark.setColor(group, QPalette::ButtonText, QColor(235, 235, 235));
    }
    QApplication::setPalette(dark);
    startForm();
    clickButton("Button4");
    const auto luminance = [](const QColor &c) {
      const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    QList<QWidget *> labels;
    for (QLabel *label : form().findChildren<QLabel *>()) labels << label;
    labels << form().findChild<QGroupBox *>();
    for (TForm2 *legend : form().findChildren<TForm2 *>()) labels << legend->findChildren<QLabel *>().first();
    for (QWidget *label : labels) {
      // The colour it stands on: its nearest ancestor that paints its own background.
      QWidget *ground = label->parentWidget();
      while (ground && !ground->autoFillBackground() && ground->parentWidget())
        ground = ground->parentWidget();
      const double a = luminance(label->palette().color(QPalette::WindowText));
      const double b = luminance(ground->palette().color(QPalette::Window));
      const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
      QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(label->objectName()).arg(contrast)));
    }
    for (TForm2 *legend : form().findChildren<TForm2 *>()) legend->close();
    QApplication::setPalette(saved);
    startForm();
  }

  // "Složka protokolů…" moves the data folder: the title names it, it is remembered, and the
  // next save makes it when it does not exist yet.
  void anotherDataFolder() {
    QStringList remembered;
    form().RememberDataDirectory = [&](const QString &folder) { remembered << folder; };
    const QString folder = dataFile(QStringLiteral("stanice/Protokoly"));
    prompts_->folderChoices << folder;
    clickButton("Folder");
    QCOMPARE(form().DataDirectory, folder);
    QCOMPARE(form().windowTitle(), QStringLiteral("Protokol – ") + QDir::toNativeSeparators(folder));
    QCOMPARE(remembered, QStringList{folder});
    typeCell(1, 2, QStringLiteral("8"));
    prompts_->answers << true;
    clickButton("Button1");
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("201801_000.csv"))));
    QCOMPARE(form().windowTitle(),
             QStringLiteral("Protokol – 201801_000.csv – ") + QDir::toNativeSeparators(folder));
    QCOMPARE(prompts_->errors, QStringList());
  }

  // Where the protocol's or the PDF's name is a folder or a pipe, Uložit and Tisk without a
  // printer refuse at once: no question about replacing it, and no word of a PDF saved.
  void savingOverAFolderOrPipeIsRefusedBeforeAsking_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("Uložit, a folder") << "Button1"
                                      << "201801_000.csv" << false;
    QTest::newRow("Tisk, a folder") << "Tiskb"
                                    << "201801_000.pdf" << false;
    QTest::newRow("Tisk, a pipe") << "Tiskb"
                                  << "201801_000.pdf" << true;
  }
  void savingOverAFolderOrPipeIsRefusedBeforeAsking() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, fifo);
    const QString path = dataFile(name);
    if (fifo) {
      if (!MakeFifo(path)) QSKIP("no named pipes here");
    } else {
      QVERIFY(QDir(dir_->path()).mkdir(name));
    }
    typeCell(1, 2, QStringLiteral("8"));
    if (button == QLatin1String("Button1")) prompts_->answers << true;  // "Je vše správně zadáno?"
    clickButton(button.toLatin1().constData());
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY2(prompts_->errors[0].contains(fifo ? QStringLiteral("není to obyčejný soubor")
                                               : QStringLiteral("je to složka")),
             qPrintable(prompts_->errors[0]));
    for (const QString &text : prompts_->shown) {
      QVERIFY2(!text.contains(QStringLiteral("Přepsat")), qPrintable(text));
      QVERIFY2(!text.contains(QStringLiteral("uložen jako PDF")), qPrintable(text));
    }
    QCOMPARE(prompts_->unexpected, 0);
  }

  // A file given from the file manager: only a protocol that opens moves the protocols'
  // folder (and is remembered); a list "seznam.csv" in the home folder leaves it where it was.
  void onlyAGivenProtocolMovesTheDataFolder() {
    QStringList remembered;
    form().RememberDataDirectory = [&](const QString &folder) { remembered << folder; };
    const QString home = dataFile(QStringLiteral("domov"));
    QVERIFY(QDir().mkpath(home));
    const QString list = QDir(home).filePath(QStringLiteral("seznam.csv"));
    writeFile(list, "jméno;telefon\r\nNovák;123\r\n");
    form().OpenGivenFile(list, dir_->path());
    QCOMPARE(remembered, QStringList());
    QCOMPARE(form().DataDirectory, dir_->path());
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY(prompts_->errors[0].contains(QStringLiteral("nelze načíst jako protokol")));

    const QString protocol = QDir(home).filePath(QStringLiteral("201803_042.csv"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/golden_201803_042.csv"), protocol));
    form().OpenGivenFile(protocol, dir_->path());
    QCOMPARE(remembered, QStringList{home});
    QCOMPARE(form().DataDirectory, home);
    QCOMPARE(form().Edit2->text(), QStringLiteral("042"));
  }

  // The usual keys reach the buttons, and "O programu" names the version, the licence and
  // the source of the international numbers.
  void keysAndAbout() {
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9"));
    QTest::keyClick(&form(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(prompts_->shown.last().startsWith(
        QStringLiteral("Protokol o zakreslování slunečních skvrn, verze 9.9")));
    QVERIFY(prompts_->shown.last().contains(QStringLiteral("GPL-3.0-or-later")));
    QVERIFY(prompts_->shown.last().contains(QStringLiteral("BEZ JAKÉKOLI ZÁRUKY")));
    QVERIFY(prompts_->shown.last().contains(QStringLiteral("Zdroj: WDC-SILSO")));

    QTest::keyClick(&form(), Qt::Key_F1);
    QTRY_VERIFY(form().findChild<TForm2 *>() != nullptr);
    for (TForm2 *legend : form().findChildren<TForm2 *>()) legend->close();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));

    typeCell(1, 2, QStringLiteral("8"));
    prompts_->answers << false;  // "Chceš uložit?"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(prompts_->shown.last().endsWith(QStringLiteral("Chceš uložit?  ")));
    prompts_->fileChoices << QString();  // the dialog cancelled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Nebyl vybrán soubor !! "));
    prompts_->answers << true;                                                 // "Chceš uložit?"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);  // Alt+U: Uložit
    QTRY_VERIFY(QFile::exists(dataFile(QStringLiteral("201801_000.csv"))));  // the button animates its click
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);  // no printer: a PDF
    QVERIFY(QFile::exists(dataFile(QStringLiteral("201801_000.pdf"))));
    prompts_->shown.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);  // saved: no question
    QVERIFY(!form().isVisible());
    QCOMPARE(prompts_->shown, QStringList());
  }

  // Closing asks only when there is typed work that was not saved; Zrušit keeps the window
  // and its work, Uložit saves through the usual questions, Neukládat closes.
  void closingWithUnsavedWorkAsks() {
    QVERIFY(form().close());  // just started, a recalled header: nothing to lose
    QCOMPARE(prompts_->shown, QStringList());
    startForm();
    typeCell(1, 2, QStringLiteral("8"));
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Cancel;
    QVERIFY(!form().close());
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Protokol není uložen. Uložit před zavřením?"));
    QVERIFY(form().isVisible());
    QCOMPARE(cell(1, 2), QStringLiteral("8"));

    // Uložit, then No to "Chceš uložit?": nothing saved, the window stays.
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Save;
    prompts_->answers << false;
    QVERIFY(!form().close());
    QVERIFY(!QFile::exists(dataFile(QStringLiteral("201801_000.csv"))));
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Save;
    prompts_->answers << true;
    QVERIFY(form().close());
    QVERIFY(bytesOf(dataFile(QStringLiteral("201801_000.csv"))).contains("\r\n1;8;"));

    // Saved work closes without a question; a change after the save asks again.
    startForm();
    typeCell(1, 3, QStringLiteral("9"));
    prompts_->answers << true << true;  // save, and overwrite
    clickButton("Button1");
    const int questions = prompts_->shown.size();
    QVERIFY(form().close());
    QCOMPARE(prompts_->shown.size(), questions);
    form().show();
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    setText("Edit1", QStringLiteral("jiná stanice"));
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;
    QVERIFY(form().close());
    QCOMPARE(prompts_->errors, QStringList());
  }

  // Another program (or a second window) changed the file since this window saved it: the
  // question says so, and No keeps the other program's file.
  void aFileChangedMeanwhileIsNamedBeforeItIsReplaced() {
    typeGoldenProtocol();
    const QString path = dataFile(QStringLiteral("201803_042.csv"));
    prompts_->answers << true;
    clickButton("Button1");
    QVERIFY(QFile::exists(path));
    QTest::qWait(20);  // a later modification time
    writeFile(path, bytesOf(path) + "x");
    prompts_->answers << true << false;
    clickButton("Button1");
    QVERIFY2(prompts_->shown.last().contains(QStringLiteral("mezitím změnil jiný program")),
             qPrintable(prompts_->shown.last()));
    QVERIFY(bytesOf(path).endsWith("x"));
    prompts_->answers << true << true;
    clickButton("Button1");
    QVERIFY(!bytesOf(path).endsWith("x"));
    // Saved by this window, the next save asks the ordinary question.
    prompts_->answers << true << false;
    clickButton("Button1");
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Soubor  201803_042.csv  již existuje.   Přepsat ? "));
    QCOMPARE(prompts_->errors, QStringList());
  }

  // A file that another program changes while the user answers the overwrite question is
  // never replaced: the answer was given about the file as it was.
  void aFileChangedDuringTheQuestionIsKept() {
    typeGoldenProtocol();
    const QString path = dataFile(QStringLiteral("201803_042.csv"));
    prompts_->answers << true;
    clickButton("Button1");
    prompts_->whileAsking = [&](const QString &question) {
      if (question.contains(QStringLiteral("Přepsat"))) writeFile(path, "jiné okno");
    };
    prompts_->answers << true << true;
    clickButton("Button1");
    prompts_->whileAsking = nullptr;
    QCOMPARE(bytesOf(path), QByteArray("jiné okno"));
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY2(prompts_->errors[0].contains(QStringLiteral("mezitím změnil jiný program")),
             qPrintable(prompts_->errors[0]));
    prompts_->errors.clear();
  }

  // A picture is never written onto a pipe, nor left half-written on a full disk.
  void picturesGoOnlyIntoWholeFiles() {
    const QString pipe = dataFile(QStringLiteral("roura.png"));
    if (!MakeFifo(pipe)) QSKIP("no named pipes here");
    clickButton("Graf");
    auto *window = form().findChild<ChartWindow *>();
    QVERIFY(window);
    prompts_->saveChoices << pipe;
    prompts_->answers << true;  // "already exists, overwrite?"
    QTest::mouseClick(window->SavePicture, Qt::LeftButton);
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY2(prompts_->errors[0].contains(QStringLiteral("není to obyčejný soubor")),
             qPrintable(prompts_->errors[0]));
    QVERIFY(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());  // still the pipe
    prompts_->errors.clear();

    // A picture that does not fit on the disk names the disk's reason.
    const QString png = dataFile(QStringLiteral("plny-disk.png"));
    prompts_->saveChoices << png;
    if (!FileSizeLimit::kAvailable) QSKIP("no file size limit here");
    {
      const FileSizeLimit fullDisk(100);
      QTest::mouseClick(window->SavePicture, Qt::LeftButton);
    }
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY2(prompts_->errors[0].contains(QStringLiteral("soubor by překročil povolenou velikost")),
             qPrintable(prompts_->errors[0]));
    QVERIFY(!QFile::exists(png));
    prompts_->errors.clear();
    window->close();
  }

  // The kept open-file dialog leaves no popup of its name completer behind: the first click
  // after it reaches its target.
  void theFirstClickAfterTheFileDialogReachesItsTarget() {
    writeFile(dataFile(QStringLiteral("201801_001.csv")), SyntheticProtocol("1", "2018"));
    writeFile(dataFile(QStringLiteral("201801_002.csv")), SyntheticProtocol("1", "2018"));
    QtPrompts real;
    // The dialog is driven from inside its own loop: whatever happens there, it is closed, so
    // the test never waits on it. The file system model fills the completer in a thread of
    // its own, which may take a while in a sanitizer build.
    bool popupShown = false;
    QTimer::singleShot(100, [&popupShown] {
      QElapsedTimer waited;
      waited.start();
      QFileDialog *dialog = nullptr;
      while (!(dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) &&
             waited.elapsed() < 20000)
        QTest::qWait(20);
      if (!dialog) return;
      if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        QTest::keyClicks(name, QStringLiteral("2018"));  // the completer offers both files
      while (!QApplication::activePopupWidget() && waited.elapsed() < 20000) QTest::qWait(20);
      popupShown = QApplication::activePopupWidget() != nullptr;
      dialog->reject();
    });
    QCOMPARE(real.openFileName(&form(), dir_->path(), QStringLiteral("Soubory CSV (*.csv)")), QString());
    if (!popupShown) QSKIP("the name completer offered nothing within 20 s");
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QSignalSpy clicked(form().findChild<QPushButton *>(QStringLiteral("Button4")), &QPushButton::clicked);
    clickButton("Button4");
    QCOMPARE(clicked.count(), 1);
    for (TForm2 *legend : form().findChildren<TForm2 *>()) legend->close();
  }

  // Whatever a user gives instead of a protocol or a SILSO file, the windows answer in Czech.
  void noEnglishInTheWindowsForBadInputs() {
    const QRegularExpression english(
        QStringLiteral("\\b(is|not|valid|integer|value|Permission|denied|error|Error|such|file|directory|"
                       "Unknown|Cannot|open)\\b"));
    const QByteArray leden =
        WithHeaderMonth(bytesOf(QStringLiteral(TEST_DATA_DIR "/archive/202401_001.csv")), "1", "leden");
    writeFile(dataFile(QStringLiteral("202401_001.csv")), {});
    writeFile(dataFile(QStringLiteral("202402_001.csv")), "stanice;rok;mesic\r\n001;2024;2\r\n");
    writeFile(dataFile(QStringLiteral("202403_001.csv")), leden);
    if (!MakeFifo(dataFile(QStringLiteral("202404_001.csv")))) QSKIP("no named pipes here");
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("202405_001.csv")));
    clickButton("Archiv");
    auto *archive = form().findChild<ArchiveWindow *>();
    QVERIFY(archive);
    QSignalSpy read(archive, &ArchiveWindow::folderRead);
    QVERIFY(read.wait());
    QCOMPARE(archive->Errors->rowCount(), 5);
    for (int row = 0; row < archive->Errors->rowCount(); ++row) {
      const QString message = archive->Errors->item(row, 1)->text();
      QVERIFY2(!message.contains(english), qPrintable(message));
    }
    archive->close();

    clickButton("Graf");
    auto *chart = form().findChild<ChartWindow *>();
    QVERIFY(chart);
    for (const char *name : {"202401_001.csv", "202402_001.csv", "202403_001.csv", "202404_001.csv",
                             "202405_001.csv", "chybi.csv"}) {
      prompts_->fileChoices << dataFile(QLatin1String(name));
      QTest::mouseClick(chart->LoadSilso, Qt::LeftButton);
    }
    QCOMPARE(prompts_->errors.size(), 6);
    for (const QString &message : prompts_->errors) QVERIFY2(!message.contains(english), qPrintable(message));
    prompts_->errors.clear();
    chart->close();
  }

  // A default printer that vanished before the job is said so, never named „“.
  void aPrinterThatVanishedIsSaidSo() {
    sheet::ProtocolSheet sheet;
    try {
      PrintProtocol(sheet, QPrinterInfo());
      QFAIL("printed without a printer");
    } catch (const PrinterRefused &refused) {
      QCOMPARE(refused.message(),
               QStringLiteral("Výchozí tiskárna mezitím zmizela ze systému; protokol nebyl vytištěn."));
    }
  }

  void saveNeverWritesAStaleSummary() {
    setText("Edit18", QStringLiteral("pozorovatel A"));
    for (int row : {2, 3}) {
      typeCell(14, row, QStringLiteral("5"));  // Q
      typeCell(15, row, QStringLiteral("1"));  // Č.Poz.
    }
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(3, 2, QStringLiteral("4"));
    clickCell(3, 34);
    QCOMPARE(cell(16, 35), QStringLiteral("3,2%"));
    typeCell(1, 3, QStringLiteral("9"));
    typeCell(3, 3, QStringLiteral("6"));  // the summary on screen is stale now
    prompts_->answers << true;
    clickButton("Button1");
    QCOMPARE(prompts_->shown.last(),
             QStringLiteral("Je vše správně zadáno?  Chceš uložit?  "));  // no warning
    const QByteArray bytes = bytesOf(dataFile(QStringLiteral("201801_000.csv")));
    QVERIFY(bytes.contains("\r\nSuma;;;10;"));
    QVERIFY(bytes.contains(";;N=2;\r\n"));
  }

  // Refused saves, whether the value was typed or came with a recalled header: one error
  // naming the fault, no file written or replaced, and the value kept as it stands.
  void refusedSaves_data() {
    QTest::addColumn<QString>("field");  // a header field's control; empty for none
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("typed");     // typed by keys, or set as a recall sets it
    QTest::addColumn<QString>("fault");  // "read-only", "full disk" or empty
    QTest::addColumn<QString>("says");
    QTest::newRow("../ typed in the station number")
        << "Edit2"
        << "../x" << true << "" << QStringLiteral("nesmí obsahovat znak „/“");
    QTest::newRow("../ recalled in the station number")
        << "Edit2"
        << "../000" << false << "" << QStringLiteral("nesmí obsahovat znak „/“");
    QTest::newRow("typed character outside Windows-1250")
        << "Edit1" << QStringLiteral("Hvězdárna 中") << true << ""
        << QStringLiteral("znak „中“ (U+4E2D) nelze uložit");
    QTest::newRow("byte-order mark from a UTF-8 file, named by its code")
        << "Edit1" << QStringLiteral("\uFEFFHvězdárna") << false << ""
        << QStringLiteral("Hvězdárna (stanice): neviditelný znak U+FEFF nelze uložit");
    QTest::newRow("an emoji in the method, named by its code point")
        << "Edit10" << QStringLiteral("Projekce \U0001F31E") << false << ""
        << QStringLiteral("znak „\U0001F31E“ (U+1F31E) nelze uložit");
    QTest::newRow("recalled characters outside Windows-1250")
        << "Edit1" << QStringLiteral("天文台") << false << ""
        << QStringLiteral("nelze uložit v kódování Windows-1250");
    QTest::newRow("year abc") << "Edit5"
                              << "abc" << true << ""
                              << "'abc' is not a valid integer value";
    QTest::newRow("; in a value") << "Edit10"
                                  << "Projekcí; na" << false << ""
                                  << "obsahuje středník";
    QTest::newRow("month 13") << "ComboBox1Edit"
                              << "13" << false << "" << QStringLiteral("Neplatný měsíc „13“");
    QTest::newRow("empty month") << "ComboBox1Edit"
                                 << "" << false << ""
                                 << "'' is not a valid integer value";
    QTest::newRow("read-only data directory") << ""
                                              << "" << false << "read-only" << QStringLiteral("nelze uložit");
    QTest::newRow("full disk") << ""
                               << "" << false << "full disk" << QStringLiteral("nelze uložit");
  }
  void refusedSaves() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, typed);
    QFETCH(QString, fault);
    QFETCH(QString, says);
    if (fault == QLatin1String("read-only") && RunningAsRoot())
      QSKIP("root writes into read-only directories");
    const QString old = dataFile(QStringLiteral("201801_000.csv"));
    writeFile(old, "old protocol");
    typeCell(1, 2, QStringLiteral("8"));
    const QByteArray name = field.toLatin1();
    if (typed)
      setText(name.constData(), value);
    else if (!field.isEmpty())
      control<QLineEdit>(name.constData())->setText(value);
    prompts_->answers << true << true;
    std::optional<FileSizeLimit> fullDisk;
    if (fault == QLatin1String("full disk")) {
      if (!FileSizeLimit::kAvailable) QSKIP("no file size limit here");
      fullDisk.emplace(100);
    }
    if (fault == QLatin1String("read-only") && !kReadOnlyFolders) QSKIP("no read-only folders here");
    if (fault == QLatin1String("read-only"))
      QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner);
    clickButton("Button1");
    fullDisk.reset();
    if (fault == QLatin1String("read-only"))
      QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    prompts_->answers.clear();
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY2(prompts_->errors[0].contains(says), qPrintable(prompts_->errors[0]));
    QCOMPARE(bytesOf(old), QByteArray("old protocol"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("201801_000.csv")});
    if (!field.isEmpty()) QCOMPARE(control<QLineEdit>(name.constData())->text(), value);
    // A value the file cannot hold: the focus is in its field, to mend it.
    if (prompts_->errors[0].contains(QStringLiteral("Windows-1250")) ||
        prompts_->errors[0].contains(QStringLiteral("středník")))
      QCOMPARE(QApplication::focusWidget(), control<QWidget>(name.constData()));
  }

  void startUpRecallsTheNewestHeader() {
    QFile golden(QStringLiteral(TEST_DATA_DIR "/golden_201803_042.csv"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    writeFile(dataFile(QStringLiteral("201803_042.csv")), golden.readAll());
    QByteArray binary;  // newer, but no protocol: passed over without a word
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919 + 13) & 0xff);
    QFile newer(dataFile(QStringLiteral("bin.csv")));
    QVERIFY(newer.open(QIODevice::WriteOnly) && newer.write(binary) == binary.size());
    QVERIFY(newer.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    newer.close();
    startForm();
    QCOMPARE(prompts_->shown, QStringList());
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("Hvězdárna - Žďár nad Sázavou"));
    QCOMPARE(control<QLineEdit>("Edit2")->text(), QStringLiteral("042"));
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>("Edit19")->text(), QStringLiteral("pozorovatel B"));
    // The grid is not touched, and the days stay those of a 31-day month.
    QCOMPARE(cell(1, 2), QString());
    QCOMPARE(cell(0, 32), QStringLiteral("31"));
    QCOMPARE(form().daysInMonth(), 31);
    QCOMPARE(form().StringGrid1->row(), 34);
  }

  // A big CSV downloaded into the data folder (the daily SILSO series) is passed over at
  // every start without a word.
  void aBigNewerCsvIsPassedOverAtStartUp() {
    QFile big(dataFile(QStringLiteral("SN_d_tot_V2.0.csv")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(3 << 20));
    big.close();
    startForm();
    QCOMPARE(prompts_->shown, QStringList());
    QVERIFY(form().isVisible());
    QCOMPARE(control<QLineEdit>("Edit5")->text(), QStringLiteral("2018"));
    QCOMPARE(form().daysInMonth(), 31);
    QCOMPARE(form().StringGrid1->row(), 34);
  }

  void reopenLoadsTheDaysOfTheFilesMonth() {
    // A February 2021 protocol with day 1 and day 28 filled.
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(3, 2, QStringLiteral("4"));
    typeCell(1, 29, QStringLiteral("9"));
    typeCell(3, 29, QStringLiteral("2"));
    setText("Edit5", QStringLiteral("2021"));
    typeInto("ComboBox1", QStringLiteral("2"));
    prompts_->answers << true;
    clickButton("Button1");
    const QString path = dataFile(QStringLiteral("202102_000.csv"));
    const QByteArray saved = bytesOf(path);

    // Next start: a different month typed over everything, then "Oprava".
    startForm();
    for (int r = 2; r <= 32; ++r) typeCell(1, r, QStringLiteral("7"));
    prompts_->fileChoices << path;
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;  // the typed days are not kept
    clickButton("Oprava");
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Protokol není uložen. Uložit před zavřením?"));
    QCOMPARE(prompts_->shown.at(prompts_->shown.size() - 2),
             QStringLiteral("dialog %1 Soubory CSV (*.csv)").arg(dir_->path()));
    QCOMPARE(form().daysInMonth(), 28);
    QCOMPARE(control<QLineEdit>("Edit5")->text(), QStringLiteral("2021"));
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("2"));
    QCOMPARE(cell(1, 2), QStringLiteral("8"));
    QCOMPARE(cell(1, 3), QString());
    QCOMPARE(cell(1, 29), QStringLiteral("9"));
    for (int r = 30; r <= 32; ++r)
      for (int c = 0; c < 17; ++c) QCOMPARE(cell(c, r), QString());
    QCOMPARE(cell(3, 34), QStringLiteral("6"));  // recomputed, not read
    QCOMPARE(cell(16, 34), QStringLiteral("N=2"));
    QCOMPARE(form().StringGrid1->row(), 34);
    QCOMPARE(form().StringGrid1->col(), 1);

    // Saving it again gives the same bytes.
    prompts_->answers << true << true;
    clickButton("Button1");
    QCOMPARE(bytesOf(path), saved);
    QCOMPARE(prompts_->errors, QStringList());
  }

  // Outside input for "Oprava", one row each: a clear message, no crash, and nothing in
  // the form changed; or, for what is still a protocol, the file opens.
  void reopenInputs_data() {
    QTest::addColumn<QString>("kind");  // "bytes", "sparse", "directory", "fifo", "missing", "cancel"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");  // empty: the file opens
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919 + 13) & 0xff);
    // The reasons the command line and Archiv give, not the form's conversion of an empty month.
    const QString notAProtocol =
        QStringLiteral("nelze načíst jako protokol: Soubor není protokol (chybí hlavička).");
    QTest::newRow("binary file") << "bytes" << binary << notAProtocol;
    QTest::newRow("NUL bytes") << "bytes" << QByteArray(3000, '\0') << notAProtocol;
    QTest::newRow("0-byte file") << "bytes" << QByteArray()
                                 << QStringLiteral("nelze načíst jako protokol: Soubor je prázdný.");
    QTest::newRow("UTF-16 protocol")
        << "bytes"
        << QByteArray("\xff\xfe") +
               QByteArray(reinterpret_cast<const char *>(
                              QString::fromLatin1(SyntheticProtocol("2", "2021")).utf16()),
                          SyntheticProtocol("2", "2021").size() * 2)
        << notAProtocol;
    QTest::newRow("1 GiB sparse file") << "sparse" << QByteArray() << QStringLiteral("je příliš velký");
    QTest::newRow("1000-field line") << "bytes" << SyntheticProtocol("2", "2021", 37, 1000) << QString();
    QTest::newRow("10,000 lines") << "bytes" << SyntheticProtocol("2", "2021", 10000) << QString();
    QTest::newRow("directory x.csv") << "directory" << QByteArray() << QStringLiteral("je to složka");
    QTest::newRow("unreadable file") << "fifo" << QByteArray() << QStringLiteral("nelze přečíst");
    QTest::newRow("year abc") << "bytes" << SyntheticProtocol("2", "abc")
                              << "'abc' is not a valid integer value";
    QTest::newRow("month 13") << "bytes" << SyntheticProtocol("13", "2021")
                              << QStringLiteral("Neplatný měsíc „13“");
    QTest::newRow("empty month") << "bytes" << SyntheticProtocol("", "2021")
                                 << "'' is not a valid integer value";
    QTest::newRow("missing file") << "missing" << QByteArray() << "Soubor neexistuje";
    QTest::newRow("dialog cancelled") << "cancel" << QByteArray() << "Nebyl vybrán soubor !! ";
  }
  void reopenInputs() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const QString path = dataFile(QStringLiteral("x.csv"));
    if (kind == QLatin1String("bytes")) writeFile(path, bytes);
    if (kind == QLatin1String("sparse")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
    }
    if (kind == QLatin1String("directory")) QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("x.csv")));
    if (kind == QLatin1String("fifo") && !MakeFifo(path)) QSKIP("no named pipes here");

    typeCell(1, 5, QStringLiteral("8"));
    setText("Edit1", QStringLiteral("moje stanice"));
    clickCell(2, 34);
    const QString summary = cell(16, 34);
    prompts_->fileChoices << (kind == QLatin1String("cancel") ? QString() : path);
    // A file that opens replaces typed work only after the question.
    if (says.isEmpty()) prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;
    clickButton("Oprava");
    if (says.isEmpty()) {
      QCOMPARE(prompts_->errors, QStringList());
      QCOMPARE(form().daysInMonth(), 28);
      return;
    }
    QVERIFY2(prompts_->shown.last().contains(says), qPrintable(prompts_->shown.last()));
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("moje stanice"));
    QCOMPARE(cell(1, 5), QStringLiteral("8"));
    QCOMPARE(cell(16, 34), summary);
    QCOMPARE(form().daysInMonth(), 31);
  }

  void keyFilter_data() {
    QTest::addColumn<QString>("field");  // a header field's control, or empty for the grid's cell
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("result");
    const QString numbers = QStringLiteral("Nepovolený znak !!!!!  Jen čísla.");
    const QString comma = QStringLiteral("Nepovolený znak  čárka");
    const QString semicolon = QStringLiteral("Nepovolený znak  středník");
    QTest::newRow("letter in g") << "" << 3 << "a" << numbers << "";
    QTest::newRow("1.5 in g") << "" << 3 << "1.5"
                              << ""
                              << "1.5";
    QTest::newRow("Escape in g") << "" << 3 << "\x1b" << numbers << "";
    QTest::newRow("Escape between digits") << "" << 3
                                           << QStringLiteral(
                                                  "4\x1b"
                                                  "2")
                                           << numbers << "42";
    QTest::newRow("letter in Č.Poz.") << "" << 15 << "2x" << numbers << "2";
    QTest::newRow("comma in the note") << "" << 16 << "jasno, klid"
                                       << ""
                                       << "jasno, klid";
    QTest::newRow("; in the note") << "" << 16 << "a;b" << semicolon << "ab";
    QTest::newRow("comma in the name")
        << "Edit1" << 0 << QStringLiteral("Hvězdárna, Praha") << "" << QStringLiteral("Hvězdárna, Praha");
    QTest::newRow("comma in the address") << "Edit3" << 0 << "Ulice 1, Praha" << comma << "Ulice 1 Praha";
    QTest::newRow("; in the contacts") << "Edit4" << 0 << "tel;mail" << semicolon << "telmail";
    QTest::newRow("; in the method") << "Edit10" << 0 << "a;" << semicolon << "a";
    QTest::newRow("; in observer 9") << "Edit26" << 0 << ";x" << semicolon << "x";
  }
  void keyFilter() {
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, result);
    if (!field.isEmpty()) {
      const QByteArray name = field.toLatin1();
      setText(name.constData(), typed);
      QCOMPARE(control<QLineEdit>(name.constData())->text(), result);
    } else {
      StringGrid *grid = form().StringGrid1;
      grid->setFocus();
      grid->setCurrentCell(column, 5);
      typeText(typed);
      if (QWidget *editor = cellEditor()) QTest::keyClick(editor, Qt::Key_Return);
      QTRY_COMPARE(cell(column, 5), result);
    }
    QCOMPARE(prompts_->shown, message.isEmpty() ? QStringList() : QStringList{message});
  }

  // The message of a refused key takes the focus for a moment, as a real message box does; the
  // cell being edited stays open with its text, and the next key goes on after it.
  void refusedKeyKeepsTheCellBeingEdited_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("a letter between digits in g") << 3 << "7x8"
                                                  << "78";
    QTest::newRow("a semicolon in the note") << 16 << "jasno;klid"
                                             << "jasnoklid";
    QTest::newRow("two refused in Č.Poz.") << 15 << "1ab2"
                                           << "12";
  }
  void refusedKeyKeepsTheCellBeingEdited() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    prompts_->messagesTakeFocus = true;
    StringGrid *grid = form().StringGrid1;
    grid->setFocus();
    grid->setCurrentCell(column, 5);
    typeText(typed);
    QWidget *editor = cellEditor();
    QVERIFY2(editor, "the cell is no longer being edited");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(cell(column, 5), result);
  }

  // Refused keys and texts in the list boxes' fields too.
  void listBoxFieldsRefuseSemicolons() {
    auto *instrument = control<QComboBox>("ComboBox2");
    instrument->setFocus();
    instrument->lineEdit()->end(false);
    QTest::keyClick(instrument, ';');
    QCOMPARE(prompts_->shown, QStringList{QStringLiteral("Nepovolený znak  středník")});
    QCOMPARE(instrument->currentText(), QStringLiteral("Refraktor"));
  }

  void pastingObeysTheSameRules_data() {
    QTest::addColumn<QString>("field");  // empty for a numeric cell holding "7"
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result");
    const QString numbers = QStringLiteral("Nepovolený znak !!!!!  Jen čísla.");
    const QString lineEnd = QStringLiteral("Nepovolený znak  konec řádku");
    QTest::newRow("letters into a cell") << ""
                                         << "abc" << numbers << "7";
    QTest::newRow("digits into a cell") << ""
                                        << "12"
                                        << ""
                                        << "712";
    QTest::newRow("; into the year") << "Edit5"
                                     << "20;18" << QStringLiteral("Nepovolený znak  středník") << "";
    QTest::newRow("comma into the address") << "Edit3"
                                            << "a,b" << QStringLiteral("Nepovolený znak  čárka") << "";
    QTest::newRow("comma into the name") << "Edit1"
                                         << "a,b"
                                         << ""
                                         << "a,b";
    QTest::newRow("line break into the address") << "Edit3"
                                                 << "Ulice 5\nPraha" << lineEnd << "";
    QTest::newRow("line break into a cell") << ""
                                            << "12\r\n"
                                            << lineEnd << "7";
  }
  void pastingObeysTheSameRules() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QString, result);
    QApplication::clipboard()->setText(pasted);
    if (!field.isEmpty()) {
      auto *edit = control<QLineEdit>(field.toLatin1().constData());
      edit->clear();
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit->text(), result);
    } else {
      form().StringGrid1->setFocus();
      form().StringGrid1->setCurrentCell(4, 7);
      typeText(QStringLiteral("7"));
      QTest::keyClick(cellEditor(), Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(cellEditor(), Qt::Key_Return);
      QTRY_COMPARE(cell(4, 7), result);
    }
    QCOMPARE(prompts_->shown, message.isEmpty() ? QStringList() : QStringList{message});
  }

  void arrowsStepOneColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stillEditing");
    QTest::newRow("right in column 5") << 5 << false << int(Qt::Key_Right) << 6 << false;
    QTest::newRow("right while editing column 5") << 5 << true << int(Qt::Key_Right) << 6 << false;
    QTest::newRow("left while editing column 5") << 5 << true << int(Qt::Key_Left) << 4 << false;
    QTest::newRow("right while editing column 1") << 1 << true << int(Qt::Key_Right) << 1 << true;
    QTest::newRow("left while editing column 16") << 16 << true << int(Qt::Key_Left) << 16 << true;
    QTest::newRow("left in column 16") << 16 << false << int(Qt::Key_Left) << 15 << false;
  }
  void arrowsStepOneColumn() {
    QFETCH(int, column);
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(bool, stillEditing);
    StringGrid *grid = form().StringGrid1;
    grid->setFocus();
    grid->setCurrentCell(column, 4);
    if (editing) typeText(QStringLiteral("3"));
    QCOMPARE(grid->isEditing(), editing);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(grid->col(), result);
    QCOMPARE(grid->isEditing(), stillEditing);
    // Leaving the cell keeps what was typed in it.
    if (editing && !stillEditing) QCOMPARE(cell(column, 4), QStringLiteral("3"));
  }

  void missingDaysAndTheFocusedCellAreShaded() {
    setYear(QStringLiteral("2021"));
    typeInto("ComboBox1", QStringLiteral("2"));
    QTRY_COMPARE(form().focusWidget(), control<QWidget>("Edit6"));
    form().StringGrid1->setFocus();
    form().StringGrid1->setCurrentCell(3, 10);
    const QImage image = form().StringGrid1->grab().toImage();
    const QColor marked(220, 200, 200), white(Qt::white), silver(192, 192, 192);
    for (int column : {0, 1, 8, 16}) {
      QCOMPARE(pixelOfCell(image, column, 30), marked);
      QCOMPARE(pixelOfCell(image, column, 32), marked);
    }
    QCOMPARE(pixelOfCell(image, 4, 29), white);
    QCOMPARE(pixelOfCell(image, 0, 29), silver);
    QCOMPARE(pixelOfCell(image, 4, 34), white);
    QCOMPARE(pixelOfCell(image, 0, 35), silver);
    QCOMPARE(pixelOfCell(image, 3, 10), marked);  // the focused cell
    QCOMPARE(pixelOfCell(image, 3, 11), white);
  }

  void warnedCellsAreColouredAndListed() {
    setText("Edit18", QStringLiteral("pozorovatel A"));
    typeCell(14, 4, QStringLiteral("5"));  // Q
    typeCell(15, 4, QStringLiteral("1"));  // Č.Poz.
    typeCell(1, 4, QStringLiteral("8"));
    typeCell(3, 4, QStringLiteral("5"));
    typeCell(4, 4, QStringLiteral("23"));
    typeCell(5, 4, QStringLiteral("74"));  // day 3: 10·5 + 23 = 73
    form().StringGrid1->setCurrentCell(16, 20);
    const QString message = QStringLiteral("r = 74, ale 10·g + f = 10·5 + 23 = 73.");
    QCOMPARE(form().StringGrid1->model()->index(4, 5).data(Qt::ToolTipRole).toString(), message);
    QCOMPARE(pixelOfCell(form().StringGrid1->grab().toImage(), 5, 4), QColor(255, 226, 170));
    QCOMPARE(pixelOfCell(form().StringGrid1->grab().toImage(), 4, 4), QColor(Qt::white));

    clickButton("Kontrola");
    auto *window = form().findChild<CheckWindow *>();
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->List->topLevelItemCount(), 1);
    QTreeWidgetItem *row = window->List->topLevelItem(0);
    QCOMPARE(row->text(0) + u'|' + row->text(1) + u'|' + row->text(2), QStringLiteral("3|r|") + message);
    const QRect rect = window->List->visualItemRect(row);
    QTest::mouseClick(window->List->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(window->List->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(form().StringGrid1->col(), 5);
    QCOMPARE(form().StringGrid1->row(), 4);
    form().activateWindow();  // the user turns back to the form
    QTRY_COMPARE(QApplication::activeWindow(), &form());

    // The list follows the sheet while it is open; the cell loses its colour.
    typeCell(5, 4, QStringLiteral("73"));
    QCOMPARE(window->List->topLevelItemCount(), 0);
    QCOMPARE(window->Summary->text(), QStringLiteral("Kontrola nenašla žádnou nesrovnalost."));
    form().StringGrid1->setCurrentCell(16, 20);
    QCOMPARE(pixelOfCell(form().StringGrid1->grab().toImage(), 5, 4), QColor(Qt::white));
    QVERIFY(form().StringGrid1->model()->index(4, 5).data(Qt::ToolTipRole).isNull());

    // A header field's warning moves the focus to its control.
    setText("Edit2", QStringLiteral("42"));
    QCOMPARE(window->List->topLevelItemCount(), 1);
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
    window->List->setFocus();
    QTest::keyClick(window->List, Qt::Key_Down);
    QTest::keyClick(window->List, Qt::Key_Return);
    QCOMPARE(form().focusWidget(), control<QWidget>("Edit2"));
  }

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

  // The fixture folder of the archive tests, in the test's data directory.
  void copyArchiveFixture() {
    const QDir source(QStringLiteral(TEST_DATA_DIR "/archive"));
    for (const QString &name : source.entryList(QDir::Files)) {
      QFile::copy(source.filePath(name), dataFile(name));
      QFile file(dataFile(name));
      QVERIFY(file.open(QIODevice::ReadWrite));
      const QDateTime when =
          QDateTime::currentDateTime().addSecs(name.contains(QLatin1String("ABC")) ? -60 : 0);
      QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
  }

  void archiveShowsTheFolderAndItsErrors() {
    copyArchiveFixture();
    clickButton("Archiv");
    auto *window = form().findChild<ArchiveWindow *>();
    QVERIFY(window);
    QSignalSpy read(window, &ArchiveWindow::folderRead);
    QVERIFY(read.wait());
    QCOMPARE(window->Stations->rowCount(), 4);    // 001, 003, 042 and the network
    QVERIFY(window->Stations->updatesEnabled());  // held back only while its columns fit
    for (int month = 2; month < 14; ++month) QVERIFY(window->Stations->columnWidth(month) >= 64);
    QCOMPARE(window->Stations->item(0, 0)->text(), QStringLiteral("001"));
    QCOMPARE(window->Stations->item(0, 2)->text(), QStringLiteral("5 · 16,1 % · 15,0"));
    QCOMPARE(window->Stations->item(2, 3)->text(), QStringLiteral("2 · 6,9 % · 16,5"));
    QCOMPARE(window->Stations->item(3, 2)->text(), QStringLiteral("8,7"));  // (15 + 0 + 11) / 3
    QCOMPARE(window->Tabs->tabText(window->Tabs->indexOf(window->Errors)), QStringLiteral("Chyby (2)"));
    QCOMPARE(window->Errors->item(0, 0)->text(), QStringLiteral("202401_ABC.csv"));
    QCOMPARE(window->Errors->item(1, 1)->text(), QStringLiteral("Den 3, sloupec g: „1.5“ není celé číslo."));
    QCOMPARE(window->Observers->rowCount(), 2);

    // A file of the Chyby tab opens in the form as "Oprava" would open it.
    emit window->Errors->cellDoubleClicked(1, 0);
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("2"));
    QCOMPARE(cell(3, 4), QStringLiteral("1.5"));  // day 3, ready for correction
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("'1.5' is not a valid integer value")});
    prompts_->errors.clear();
  }

  // A network with observers by the hundred: their table fills a few hundred rows a turn of
  // the event loop, and ends whole.
  void archiveFillsALongObserverTable() {
    for (int station = 1; station <= 40; ++station) {
      sheet::ProtocolSheet month;
      month.setHeader(sheet::kStationNumber, QStringLiteral("%1").arg(station, 3, 10, QChar(u'0')));
      month.setHeader(sheet::kMonth, QStringLiteral("1"));
      month.setHeader(sheet::kYear, QStringLiteral("2024"));
      for (int n = 0; n < 9; ++n)
        month.setHeader(sheet::kFirstObserver + n,
                        QStringLiteral("pozorovatel %1/%2").arg(station).arg(n + 1));
      for (int day = 1; day <= 9; ++day) {
        month.setCell(sheet::kHour, day + 1, QStringLiteral("8"));
        month.setCell(15, day + 1, QString::number(day));
      }
      files::SaveFileAtomically(dir_->path(), files::ProtocolFileName(month), files::WriteProtocol(month));
    }
    clickButton("Archiv");
    auto *window = form().findChild<ArchiveWindow *>();
    QVERIFY(window);
    QSignalSpy read(window, &ArchiveWindow::folderRead);
    QVERIFY(read.wait());
    QCOMPARE(window->Observers->rowCount(), 360);
    QCOMPARE(window->Observers->item(359, 0)->text(), QStringLiteral("pozorovatel 9/9"));  // by name
    QCOMPARE(window->Observers->item(359, 1)->text(), QStringLiteral("1"));
    QCOMPARE(window->Observers->item(359, 2)->text(), QStringLiteral("009"));
  }

  // A PNG file whose header says `width` × `height` pixels, with one scrap of picture data.
  // A white sheet of 1,600 x 1,600 pixels with the disk drawn in pencil.
  static QImage DrawnSheet(QPointF centre, double radius) {
    QImage sheet(1600, 1600, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(centre, radius, radius);
    return sheet;
  }

  // A real JPEG with its second half missing, as a copy that broke off leaves it.
  static QByteArray TruncatedJpeg() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.left(bytes.size() / 2);
  }
  static QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    const auto chunk = [](const QByteArray &type, const QByteArray &data) {
      const QByteArray body = type + data;
      quint32 crc = 0xffffffffu;
      for (char byte : body) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
      }
      crc ^= 0xffffffffu;
      QByteArray bytes;
      for (quint32 v : {quint32(data.size())})
        bytes += QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
      bytes += body;
      for (int shift : {24, 16, 8, 0}) bytes += char(crc >> shift);
      return bytes;
    };
    QByteArray header;
    for (quint32 v : {width, height})
      header += QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
    header += QByteArray("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c", 2)) + chunk("IEND", QByteArray());
  }

  // Day 3 of March 2024 at station 042: a scan with its disk found, two groups clicked, the
  // counts carried into the row after the question, the drawings saved beside the protocol
  // and found again; scans that are no scans refused with a Czech message.
  void drawingOfADay() {
    setYear(QStringLiteral("2024"));
    auto *month = control<QComboBox>("ComboBox1");
    month->setCurrentIndex(2);
    auto *station = control<QLineEdit>("Edit2");
    station->setText(QStringLiteral("042"));
    typeCell(1, 4, QStringLiteral("9"));
    typeCell(2, 4, QStringLiteral("30"));
    typeCell(3, 4, QStringLiteral("5"));  // g already typed: the question comes
    form().StringGrid1->setCurrentCell(1, 4);
    // No day row chosen: the window says so.
    const QImage sheet = DrawnSheet({800, 790}, 640);
    const QString scan = dataFile(QStringLiteral("sken.png"));
    QVERIFY(sheet.save(scan));
    clickButton("Kresba");
    auto *window = form().findChild<DrawingWindow *>();
    QVERIFY(window);
    QVERIFY(window->windowTitle().contains(QStringLiteral("3. 3. 2024, stanice 042")));

    // Not scans: an empty file, a text, a picture too large to take.
    const struct {
      const char *name;
      QByteArray bytes;
      const char *message;
    } refused[] = {
        {"prazdny.png", QByteArray(), "je prázdný"},
        {"text.png", QByteArray("den;U;T\r\n"), "není obrázek PNG, JPEG ani TIFF"},
        {"obri.png", PngHeaderOnly(40000, 40000), "má 40000 × 40000 bodů"},
        {"utrzeny.jpg", TruncatedJpeg(), "je neúplný: soubor JPEG končí uprostřed obrázku"},
        // A broken TIFF; where the build reads no TIFF at all (Windows), it says so instead.
        {"sken.tif", QByteArray("II*\0\x08\0\0\0\0\0", 10),
         TiffReadable() ? "nelze načíst" : "je obrázek TIFF, který tato sestava programu neumí načíst"},
    };
    for (const auto &r : refused) {
      QFile file(dataFile(QLatin1String(r.name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(r.bytes);
      file.close();
      QVERIFY(!window->loadScan(file.fileName()));
      QVERIFY2(prompts_->errors.last().contains(QString::fromUtf8(r.message)),
               qPrintable(prompts_->errors.last()));
    }
    prompts_->errors.clear();
    QVERIFY(!window->isModified());

    QVERIFY(window->loadScan(scan));
    QVERIFY(std::abs(window->drawing().disk.x - 800) < 1.5 && std::abs(window->drawing().disk.r - 640) < 1.5);
    // North up, not mirrored: a click right of the centre is west, one above it north.
    const auto clickAt = [&](QPointF xy) {
      QTest::mouseClick(window->View, Qt::LeftButton, {},
                        window->View->viewPoint(drawing::DiskToScan(window->drawing(), xy)).toPoint());
      if (QWidget *editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Escape);
    };
    clickAt({0.2, 0.3});
    clickAt({-0.7, -0.4});
    QCOMPARE(window->groups().size(), size_t(2));
    QVERIFY(window->groups()[0].x > 0.18 && window->groups()[0].y > 0.28);
    window->Groups->item(0, 1)->setText(QStringLiteral("7"));
    window->Groups->item(1, 2)->setText(QStringLiteral("Dxx"));  // no class: refused
    QTRY_COMPARE(window->Groups->item(1, 2)->text(), QString());
    QCOMPARE(prompts_->errors.size(), 1);
    prompts_->errors.clear();
    QCOMPARE(window->groups()[0].spots, 7);

    // Into the row: g differs from the 5 typed, so the user is asked first; No changes nothing.
    prompts_->answers << false;
    QTest::mouseClick(window->Transfer, Qt::LeftButton);
    QCOMPARE(cell(3, 4), QStringLiteral("5"));
    QVERIFY(prompts_->shown.last().contains(QStringLiteral("g: v řádku 5, ze skupin 2")));
    prompts_->answers << true;
    QTest::mouseClick(window->Transfer, Qt::LeftButton);
    QCOMPARE(cell(3, 4), QStringLiteral("2"));
    QCOMPARE(cell(4, 4), QStringLiteral("8"));
    QCOMPARE(cell(5, 4), QStringLiteral("28"));

    // With another month in the main window, nothing goes into its row.
    setYear(QStringLiteral("2023"));
    QTest::mouseClick(window->Transfer, Qt::LeftButton);
    QVERIFY(prompts_->errors.last().startsWith(QStringLiteral("Hlavní okno už ukazuje jiný měsíc")));
    prompts_->errors.clear();
    setYear(QStringLiteral("2024"));
    QCOMPARE(cell(3, 4), QStringLiteral("2"));

    QVERIFY(window->save());
    const QDir folder(dataFile(QStringLiteral("202403_042_kresby")));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("03.png"))), bytesOf(scan));  // as given
    const QByteArray groups = bytesOf(folder.filePath(QStringLiteral("skupiny.csv")));
    QCOMPARE(drawing::ReadGroupTable(groups, 2024, 3).groups.size(), size_t(2));
    window->close();
    QTRY_VERIFY(form().findChild<DrawingWindow *>() == nullptr);

    // Opened again, the day's drawing is where it was left.
    clickButton("Kresba");
    window = form().findChild<DrawingWindow *>();
    QVERIFY(window);
    QCOMPARE(window->groups().size(), size_t(2));
    QVERIFY(std::abs(window->drawing().disk.r - 640) < 1.5);

    // The drawings folder deleted while the window is open: saving makes it again with the scan
    // the window holds, and says what happened; a file in the folder's place is refused.
    QVERIFY(QDir(folder.path()).removeRecursively());
    QVERIFY(window->save());
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("03.png"))), bytesOf(scan));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("skupiny.csv"))), groups);
    QVERIFY2(prompts_->shown.last().contains(QStringLiteral("mezitím zmizela")),
             qPrintable(prompts_->shown.last()));
    QVERIFY(QDir(folder.path()).removeRecursively());
    writeFile(folder.path(), "no folder");
    QVERIFY(!window->save());
    QVERIFY2(prompts_->errors.last().startsWith(QStringLiteral("Místo složky kreseb")),
             qPrintable(prompts_->errors.last()));
    QVERIFY(QFile::remove(folder.path()));
    QVERIFY(window->save());
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("03.png"))), bytesOf(scan));
    prompts_->errors.clear();

    // Tisk kreseb: the protocol's page and the day's drawing in one PDF, named after the month
    // beside the protocols; an existing file is replaced only when the user agrees.
    const QString booklet = dataFile(QStringLiteral("202403_042_kniha.pdf"));
    prompts_->saveChoices << booklet;
    QTest::mouseClick(window->Booklet, Qt::LeftButton);
    QVERIFY(prompts_->shown.contains(QStringLiteral("save dialog %1 Dokument PDF (*.pdf)").arg(booklet)));
    QVERIFY2(
        prompts_->shown.last().startsWith(QStringLiteral("Kniha kreseb byla uložena (protokol a 1 kresba)")),
        qPrintable(prompts_->shown.last()));
    const QByteArray pdf = bytesOf(booklet);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdf.count("/Type /Page\n"), qsizetype(2));  // each page; the page tree is "/Type /Pages"
    prompts_->saveChoices << booklet;
    prompts_->answers << false;  // not over the one written
    QVERIFY(!window->printBooklet());
    QCOMPARE(bytesOf(booklet), pdf);
    // With another month in the main window the booklet would carry a stranger's protocol.
    setYear(QStringLiteral("2023"));
    QVERIFY(!window->printBooklet());
    QVERIFY(prompts_->errors.last().startsWith(QStringLiteral("Hlavní okno už ukazuje jiný měsíc")));
    prompts_->errors.clear();
    setYear(QStringLiteral("2024"));

    // A change not saved is asked about on closing.
    clickAt({0.1, -0.1});
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Cancel;
    window->close();
    QVERIFY(window->isVisible());
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;
    window->close();
    QTRY_VERIFY(form().findChild<DrawingWindow *>() == nullptr);
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("skupiny.csv"))), groups);

    // A group table that no longer reads is never replaced by one day's groups.
    {
      QFile broken(folder.filePath(QStringLiteral("skupiny.csv")));
      QVERIFY(broken.open(QIODevice::WriteOnly));
      broken.write("den;U\r\n");
    }
    prompts_->errors.clear();
    clickButton("Kresba");
    window = form().findChild<DrawingWindow *>();
    QVERIFY(window);
    QCOMPARE(prompts_->errors.size(), 1);  // said on opening
    clickAt({0.1, -0.1});
    QVERIFY(!window->save());
    QVERIFY(prompts_->errors.last().contains(QStringLiteral("Kresba nebyla uložena")));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("skupiny.csv"))), QByteArray("den;U\r\n"));
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;
    window->close();
    QTRY_VERIFY(form().findChild<DrawingWindow *>() == nullptr);
    {
      QFile restored(folder.filePath(QStringLiteral("skupiny.csv")));
      QVERIFY(restored.open(QIODevice::WriteOnly));
      restored.write(groups);
    }
    prompts_->errors.clear();

    // Kontrola: the row as the groups say is fine; a g typed over it is warned.
    const auto drawnWarnings = [&] {
      QStringList found;
      for (const checks::Warning &w : form().warnings())
        if (w.message.startsWith(QStringLiteral("Skupiny kresby"))) found << w.message;
      return found;
    };
    QCOMPARE(drawnWarnings(), QStringList());
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    typeCell(3, 4, QStringLiteral("3"));
    QCOMPARE(drawnWarnings(), QStringList{QStringLiteral("Skupiny kresby dávají g = 2, v řádku je g = 3.")});
  }

  // The disk dragged by the mouse: inside it moves, at the rim it grows, at the letter S north
  // turns; a group keeps its place on the scan, and a press released where it was adds a group.
  void drawingDraggedByTheMouse() {
    setYear(QStringLiteral("2024"));
    control<QComboBox>("ComboBox1")->setCurrentIndex(2);
    control<QLineEdit>("Edit2")->setText(QStringLiteral("042"));
    const QImage sheet = DrawnSheet({800, 800}, 600);
    const QString scan = dataFile(QStringLiteral("sken.png"));
    QVERIFY(sheet.save(scan));
    form().StringGrid1->setCurrentCell(1, 4);
    clickButton("Kresba");
    auto *window = form().findChild<DrawingWindow *>();
    QVERIFY(window);
    window->resize(1200, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ScanView *view = window->View;

    // A sheet without a circle: said, and the rim is then clicked; three points fit the disk.
    QImage blank(1600, 1600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString blankScan = dataFile(QStringLiteral("prazdny_list.png"));
    QVERIFY(blank.save(blankScan));
    QVERIFY(window->loadScan(blankScan));
    QVERIFY(prompts_->shown.last().startsWith(QStringLiteral("Na skenu se kruh disku nenašel")));
    QVERIFY(window->RimPoints->isChecked());
    for (const QPointF &rim : {QPointF(800 + 500, 700), QPointF(800 - 500, 700), QPointF(800, 700 + 500)})
      QTest::mouseClick(view, Qt::LeftButton, {}, view->viewPoint(rim).toPoint());
    const double pixel = 1 / (view->viewPoint({1, 0}) - view->viewPoint({0, 0})).x();  // a view pixel
    QVERIFY2(std::abs(window->drawing().disk.x - 800) < 2 * pixel &&
                 std::abs(window->drawing().disk.y - 700) < 2 * pixel &&
                 std::abs(window->drawing().disk.r - 500) < 2 * pixel,
             qPrintable(QStringLiteral("%1 %2 %3")
                            .arg(window->drawing().disk.x)
                            .arg(window->drawing().disk.y)
                            .arg(window->drawing().disk.r)));
    QVERIFY(window->groups().empty());  // rim points are no groups
    window->RimPoints->setChecked(false);

    QVERIFY(window->loadScan(scan));
    const auto viewAt = [&](QPointF pixel) { return view->viewPoint(pixel).toPoint(); };
    const auto drag = [&](QPointF fromPixel, QPointF toPixel) {
      QTest::mousePress(view, Qt::LeftButton, {}, viewAt(fromPixel));
      QTest::mouseMove(view, viewAt((fromPixel + toPixel) / 2));
      QTest::mouseMove(view, viewAt(toPixel));
      QTest::mouseRelease(view, Qt::LeftButton, {}, viewAt(toPixel));
    };
    const double tolerance = 2 / (view->viewPoint({1, 0}) - view->viewPoint({0, 0})).x();  // 2 view pixels
    QTest::mouseClick(view, Qt::LeftButton, {}, viewAt({1000, 600}));                      // a click: a group
    if (QWidget *editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(window->groups().size(), size_t(1));

    drag({800, 900}, {860, 940});
    QVERIFY(std::abs(window->drawing().disk.x - 860) < tolerance &&
            std::abs(window->drawing().disk.y - 840) < tolerance);
    QCOMPARE(window->groups().size(), size_t(1));  // a drag adds no group
    const QPointF group = DiskToScan(window->drawing(), {window->groups()[0].x, window->groups()[0].y});
    QVERIFY(std::abs(group.x() - 1000) < tolerance && std::abs(group.y() - 600) < tolerance);

    drag({860 + 600, 840}, {860 + 700, 840});
    QVERIFY(std::abs(window->drawing().disk.r - 700) < tolerance);

    // North dragged from the top to the right and a little down: the quarter turn and the rest.
    const QPointF letterS = DiskToScan(window->drawing(), {0, 1.09});
    drag(letterS, {860 + 700, 840 + 700 * std::tan(5 * 3.14159265358979323846 / 180)});
    QCOMPARE(window->North->currentIndex(), 1);
    QVERIFY(std::abs(window->FineAngle->value() - 5) < 0.3);
    QCOMPARE(window->drawing().quarterTurns, 1);
    const QPointF turned = DiskToScan(window->drawing(), {window->groups()[0].x, window->groups()[0].y});
    QVERIFY(std::abs(turned.x() - 1000) < tolerance && std::abs(turned.y() - 600) < tolerance);
    QVERIFY(window->isModified());
    prompts_->saveChoicesBeforeClosing << Prompts::SaveChoice::Discard;
    window->close();
  }

  // Two observers at two stations over four months, the second counting half of the first:
  // Řada sítě computes with the defaults at once, and again with the parameters typed; the
  // series exports as CSV, but never over a protocol of the folder.
  void archiveComputesTheNetworksSeries() {
    for (int station = 1; station <= 2; ++station)
      for (int m = 1; m <= 4; ++m) {
        sheet::ProtocolSheet month;
        month.setHeader(sheet::kStationNumber, QStringLiteral("00%1").arg(station));
        month.setHeader(sheet::kMonth, QString::number(m));
        month.setHeader(sheet::kYear, QStringLiteral("2024"));
        month.setHeader(sheet::kFirstObserver,
                        station == 1 ? QStringLiteral("Novák Jan") : QStringLiteral("Adam Petr"));
        for (int day = 1; day <= QDate(2024, m, 1).daysInMonth(); ++day) {
          const int f = (20 + day + 7 * m) / station;
          month.setCell(sheet::kHour, day + 1, QStringLiteral("8"));
          month.setCell(3, day + 1, QString::number(2 + day % 3));
          month.setCell(4, day + 1, QString::number(f));
          month.setCell(10, day + 1, QString::number(f / 2 + 10));
          month.setCell(11, day + 1, QString::number(f - f / 2 + 10));
          month.setCell(14, day + 1, QStringLiteral("5"));
          month.setCell(15, day + 1, QStringLiteral("1"));
        }
        files::SaveFileAtomically(dir_->path(), files::ProtocolFileName(month), files::WriteProtocol(month));
      }
    clickButton("Archiv");
    auto *window = form().findChild<ArchiveWindow *>();
    QVERIFY(window);
    QSignalSpy computed(window->Series, &SeriesPage::computed);
    QVERIFY(computed.wait());
    // W = 5000 days reaches beyond the folder: the series is the first observer's own days.
    QCOMPARE(window->Series->series().days.size(), size_t(121));
    QVERIFY(!window->Series->series().days.front().sigmaR);
    QCOMPARE(window->Series->Asymmetry->rowCount(), 4);  // the network's months
    QCOMPARE(window->Series->Asymmetry->item(0, 0)->text(), QStringLiteral("01/2024"));

    window->Series->Window->setValue(30);
    window->Series->Step->setValue(5);
    window->Series->Reference->setCurrentIndex(
        window->Series->Reference->findData(QStringLiteral("Novák Jan")));
    QTest::mouseClick(window->Series->Compute, Qt::LeftButton);
    QVERIFY(computed.wait());
    const stats::NetworkSeries &series = window->Series->series();
    QCOMPARE(series.observers.value(series.reference), QStringLiteral("Novák Jan"));
    QVERIFY(std::any_of(series.days.begin(), series.days.end(),
                        [](const auto &d) { return d.sigmaR.has_value(); }));
    QVERIFY(window->Series->Status->text().startsWith(
        QStringLiteral("%1 dní řady; pozorovatelů 2 z 2").arg(series.days.size())));
    const auto adam = std::find_if(
        series.coefficients.begin(), series.coefficients.end(),
        [&](const auto &c) { return series.observers[c.observer] == QStringLiteral("Adam Petr"); });
    QVERIFY(adam != series.coefficients.end());
    QVERIFY(adam->kf && *adam->kf > 1.8 && *adam->kf < 2.2);
    // The days no window reached are listed among the days left out.
    QVERIFY(!series.unreached.empty());
    QVERIFY(window->Series->Remarks->toPlainText().contains(stats::UnreachedLines(series).constFirst()));
    QVERIFY(window->Series->Views->tabText(3).startsWith(QStringLiteral("Vynechané dny (")));
    QVERIFY(!window->Series->Asymmetry->isHidden() && window->Series->NoAsymmetry->isHidden());
    // Two observers are too few for a median of the others: nobody's counts are said to change.
    QCOMPARE(window->Series->Drifts->toPlainText(),
             QStringLiteral("Nikdo z pozorovatelů nemění své počty soustavně proti ostatním."));

    prompts_->saveChoices << dataFile(QStringLiteral("202401_001.csv"))
                          << dataFile(QStringLiteral("rada.csv"));
    const QByteArray protocol = bytesOf(dataFile(QStringLiteral("202401_001.csv")));
    QTest::mouseClick(window->Series->ExportSeries, Qt::LeftButton);
    QCOMPARE(prompts_->errors, QStringList{files::OutputIsInputMessage()});
    QCOMPARE(bytesOf(dataFile(QStringLiteral("202401_001.csv"))), protocol);
    prompts_->errors.clear();
    QTest::mouseClick(window->Series->ExportSeries, Qt::LeftButton);
    QCOMPARE(bytesOf(dataFile(QStringLiteral("rada.csv"))), stats::SeriesCsv(series));
    QCOMPARE(prompts_->errors, QStringList());

    // A folder without a day that has both rS and rJ says so in place of an empty table.
    window->Series->setData(std::make_shared<const stats::Observations>(), {}, dir_->path(), true);
    QVERIFY(computed.wait());
    QVERIFY(window->Series->Asymmetry->isHidden() && !window->Series->NoAsymmetry->isHidden());
    QCOMPARE(window->Series->NoAsymmetry->text(), QStringLiteral("Žádný den nemá vyplněno rS i rJ."));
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

  void archiveCurveWithTheInternationalMonthlyMeans() {
    copyArchiveFixture();
    QTemporaryDir store;
    const QString monthly = store.filePath(QStringLiteral("SN_m_tot_V2.0.csv"));
    writeFile(monthly,
              "2023;12;2023.958;  114.2; 18.0;  900;1\n2024;01;2024.042;  123.0; 19.0;  950;1\n"
              "2024;02;2024.124;  124.7; 19.5;  930;0\n");
    silso::Import(monthly, store.filePath(QStringLiteral("kept")));
    auto *window = new ArchiveWindow(
        &form(), *prompts_, dir_->path(), [](const QString &) {}, store.filePath(QStringLiteral("kept")));
    QSignalSpy read(window, &ArchiveWindow::folderRead);
    window->show();
    QVERIFY(read.wait());
    window->Tabs->setCurrentIndex(2);
    const plot::Picture curve = window->Curve->picture();
    const QStringList names = curve.allTexts();
    QVERIFY2(names.contains(QStringLiteral("SN měsíční (mezinárodní)")), qPrintable(names.join(u'|')));
    // January and February 2024, the months of the curve: one line of two points, in grey.
    const auto grey = std::count_if(curve.lines.begin(), curve.lines.end(),
                                    [](const plot::Line &line) { return line.colour == 0x787878; });
    QCOMPARE(grey, 2);  // the line and its sample in the legend
    QCOMPARE(std::find_if(curve.lines.begin(), curve.lines.end(),
                          [](const plot::Line &line) { return line.colour == 0x787878; })
                 ->points.size(),
             size_t(2));
    QVERIFY(!window->CurveCredit->isHidden());
    window->close();
  }

  void cancellingALargeArchiveLeavesTheWindowUsable() {
    QTemporaryDir large;
    const QByteArray protocol = bytesOf(QStringLiteral(TEST_DATA_DIR "/archive/202401_001.csv"));
    for (int i = 0; i < 3000; ++i)
      writeFile(large.filePath(QStringLiteral("%1%2_%3.csv")
                                   .arg(1900 + i / 12)
                                   .arg(i % 12 + 1, 2, 10, QChar(u'0'))
                                   .arg(i % 7, 3, 10, QChar(u'0'))),
                protocol);
    auto *window = new ArchiveWindow(&form(), *prompts_, large.path(), [](const QString &) {});
    window->show();
    QVERIFY(window->isReading());
    QTest::mouseClick(window->Cancel, Qt::LeftButton);
    QTRY_VERIFY(!window->isReading());
    QVERIFY(window->Progress->value() < 3000);
    QVERIFY(window->OtherFolder->isEnabled());
    QVERIFY(!window->Cancel->isEnabled());
    QVERIFY(!window->ExportCsv->isEnabled());  // a partial table is not the folder's
    // The same window reads another folder at once; the cancelled reading's tables, still to be
    // filled, give way: the one signal is the new folder's.
    copyArchiveFixture();
    QSignalSpy read(window, &ArchiveWindow::folderRead);
    window->readFolder(dir_->path());
    QVERIFY(read.wait());
    QCOMPARE(window->Stations->rowCount(), 4);
    QVERIFY(window->ExportCsv->isEnabled());
    QTest::qWait(100);
    QCOMPARE(read.count(), 1);  // never a second, late one from the cancelled reading
    window->close();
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

  void wheelScrollsTheFormOrMovesTheRow() {
    // Away from the grid the form scrolls by at most 100 a notch.
    control<QLineEdit>("Edit1")->setFocus();
    QScrollBar *bar = form().verticalScrollBar();
    QVERIFY(bar->maximum() > 300);
    bar->setValue(250);
    wheel(form().ClientArea, -1);
    QCOMPARE(bar->value(), 350);
    bar->setValue(40);
    wheel(form().ClientArea, 1);
    QCOMPARE(bar->value(), 0);

    // With the grid focused a notch moves the current row instead, from 2 to 35.
    typeCell(1, 5, QStringLiteral("8"));
    StringGrid *grid = form().StringGrid1;
    grid->setFocus();
    grid->setCurrentCell(4, 33);
    wheel(grid->viewport(), -1);
    QCOMPARE(grid->row(), 34);
    QCOMPARE(cell(16, 34), QStringLiteral("N=1"));  // reaching "Suma" ran the summary
    wheel(grid->viewport(), -2);
    QCOMPARE(grid->row(), 35);
    grid->setCurrentCell(4, 3);
    wheel(grid->viewport(), 2);
    QCOMPARE(grid->row(), 2);
  }

  void stationPicker() {
    auto *name = control<QLineEdit>("Edit1");
    auto *number = control<QLineEdit>("Edit2");
    QWidget *picker = control<QWidget>("Panel2");
    QVERIFY(!picker->isVisible());
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(picker->isVisible());
    QVERIFY(!name->isEnabled());
    auto *list = control<QListWidget>("ListBox1");
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 151);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("001  Hvězdárna - ")));
    QVERIFY(list->item(150)->text().startsWith(QStringLiteral("151  ")));
    // In the tab order between Uložit and Tisk, as in the design.
    QStringList order;
    for (QWidget *w = control<QWidget>("Edit26")->nextInFocusChain(); order.size() < 4;
         w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().startsWith(QLatin1String("qt_")))
        order << w->objectName();
    QCOMPARE(order, QStringList({"Button1", "ListBox1", "Tiskb", "Button4"}));
    QCOMPARE(form().ClientArea->children().last(), picker);  // brought to the front
    const QRect item42 = list->visualItemRect(list->item(41));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item42.center());
    QCOMPARE(number->text(), QStringLiteral("042"));
    QVERIFY(list->item(41)->text().endsWith(name->text()));
    QVERIFY(name->text().contains(QStringLiteral(" - ")));
    QVERIFY(!picker->isVisible());
    QVERIFY(name->isEnabled() && number->isEnabled());

    // From the number field, an arrow key chooses too.
    QTest::mouseClick(number, Qt::LeftButton);
    QVERIFY(picker->isVisible() && !number->isEnabled());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(number->text(), QStringLiteral("043"));
    QVERIFY(!picker->isVisible());

    // F12 switches the picker off until the program ends.
    QTest::keyClick(name, Qt::Key_F12);
    QVERIFY(!form().StationPickerEnabled);
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(!picker->isVisible());
    QVERIFY(name->isEnabled());
  }

  void legendWindows() {
    for (int i = 0; i < 3; ++i) clickButton("Button4");
    QList<TForm2 *> legends = form().findChildren<TForm2 *>();
    QCOMPARE(legends.size(), 3);
    for (TForm2 *legend : legends) {
      QVERIFY(legend->isVisible());
      QCOMPARE(legend->windowTitle(), QStringLiteral("Legenda"));
      QCOMPARE(legend->width(), 806);
      QVERIFY(legend->Definitions->geometry().top() >= 336);  // the notes keep their place
      QVERIFY(legend->windowFlags() & Qt::WindowStaysOnTopHint);
      QCOMPARE(legend->palette().color(QPalette::Window), QColor(220, 220, 255));
    }
    QCOMPARE(legends[0]->Label1->text().split(u'\n'), TForm2::LegendLines());
    const QString definitions = legends[0]->Definitions->toPlainText();
    for (const char *named :
         {"arXiv:2211.03332", "W = 5000", "dW = 100", "−0,07796618", "−0,03477956", "2 průchody"})
      QVERIFY2(definitions.contains(QString::fromUtf8(named)), named);
    QCOMPARE(TForm2::LegendLines().size(), 6);
    QCOMPARE(TForm2::LegendLines()[3], QStringLiteral("Sumace dat se provede kliknutím na řádku suma."));
    QVERIFY(legends[0]->Label1->width() >=
            legends[0]->Label1->fontMetrics().horizontalAdvance(TForm2::LegendLines()[2]));

    QPointer<TForm2> closed = legends[1];
    closed->close();
    QTRY_VERIFY(closed.isNull());  // a closed legend is freed
    QCOMPARE(form().findChildren<TForm2 *>().size(), 2);
    QVERIFY(form().isVisible());
  }

  void printWithoutPrinterWritesOnePagePdf() {
    typeGoldenProtocol();
    clickButton("Tiskb");
    const QString pdf = dataFile(QStringLiteral("201803_042.pdf"));
    QCOMPARE(prompts_->errors, QStringList());
    QVERIFY(prompts_->shown.last().contains(QDir::toNativeSeparators(pdf)));
    QVERIFY(QFile::exists(pdf));

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
      QSKIP("pdfinfo is not installed");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.waitForFinished(), "pdfinfo (poppler-utils) is needed");
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &expected :
         {QStringLiteral("Protokol o zakreslování slunečních skvrn"),
          QStringLiteral("Hvězdárna - Žďár nad Sázavou"), QStringLiteral("Okulár v mm:"),
          QStringLiteral("pozorovatel A , pozorovatel B"), QStringLiteral("oblačno, část disku"),
          QStringLiteral("Suma"), QStringLiteral("N=3"), QStringLiteral("9,7%")})
      QVERIFY2(page.contains(expected), qPrintable(expected));
    // The day row of day 1 with its values in order.
    QVERIFY(page.contains(QRegularExpression(QStringLiteral("\\b1\\s+8\\s+30\\s+2\\s+5\\s+25\\b"))));

    // A second print asks before replacing the PDF; No keeps it.
    const QByteArray before = bytesOf(pdf);
    prompts_->answers << false;
    clickButton("Tiskb");
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Soubor  201803_042.pdf  již existuje.   Přepsat ? "));
    QCOMPARE(bytesOf(pdf), before);
  }

  // A printer that refuses the job is named, and the same page is offered as a PDF.
  void refusedPrintOffersThePdf_data() {
    QTest::addColumn<bool>("takePdf");
    QTest::newRow("PDF taken") << true;
    QTest::newRow("PDF declined") << false;
  }
  void refusedPrintOffersThePdf() {
    QFETCH(bool, takePdf);
    form().DefaultPrinterAvailable = [] { return true; };
    int printed = 0;
    form().PrintOnDefaultPrinter = [&](sheet::ProtocolSheet &) {
      ++printed;
      throw PrinterRefused(
          QStringLiteral("Tiskárna „kancelar“ nepřijímá tiskové úlohy (Rejecting Jobs); protokol "
                         "nebyl vytištěn."));
    };
    typeCell(1, 2, QStringLiteral("8"));
    prompts_->answers << takePdf;
    clickButton("Tiskb");
    QCOMPARE(printed, 1);
    QCOMPARE(prompts_->errors, QStringList());
    QVERIFY(prompts_->shown.at(0).startsWith(QStringLiteral("Tiskárna „kancelar“ nepřijímá tiskové úlohy")));
    QVERIFY(prompts_->shown.at(0).endsWith(
        QStringLiteral("Uložit protokol místo toho jako PDF vedle protokolů?")));
    const QString pdf = dataFile(QStringLiteral("201801_000.pdf"));
    QCOMPARE(QFile::exists(pdf), takePdf);
    if (takePdf)
      QCOMPARE(prompts_->shown.last(),
               QStringLiteral("Protokol byl uložen jako PDF:\n%1").arg(QDir::toNativeSeparators(pdf)));
    else
      QCOMPARE(prompts_->shown.size(), 1);
  }

  void failingSummaryPrintsNothingAndTheNextPrintWorks() {
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(3, 2, QStringLiteral("1.5"));
    clickCell(2, 10);
    clickButton("Tiskb");
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("'1.5' is not a valid integer value")});
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Already in the "Suma" row the error comes once more, and still nothing is written.
    clickButton("Tiskb");
    QCOMPARE(prompts_->errors.size(), 2);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    typeCell(3, 2, QStringLiteral("2"));
    clickButton("Tiskb");
    QCOMPARE(prompts_->errors.size(), 2);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("201801_000.pdf")});
  }

  void badMonthInTheSummaryIsReportedInCzech() {
    typeInto("ComboBox1", QStringLiteral("13"));  // "1" is January already, then "13" picks nothing
    typeCell(1, 2, QStringLiteral("8"));
    clickCell(3, 34);
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY(prompts_->errors[0].contains(QStringLiteral("Neplatný měsíc „13“")));
    QCOMPARE(cell(16, 34), QString());
  }
};

// QTEST_MAIN, ending the process as the program does (files::EndProcess).
int main(int argc, char *argv[]) {
  int result = 0;
  {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    Prazd test;
    result = QTest::qExec(&test, argc, argv);
  }
  return files::EndProcess(result);
}
#include "prazd_test.moc"
