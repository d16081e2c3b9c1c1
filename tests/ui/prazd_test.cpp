#include "ui/prazd.h"
#include "ui/ScriptedPrompts.h"
#include "ui/StringGrid.h"
#include "ui/Unit2.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

class Prazd : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<TForm1> form_;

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
    form_ = std::make_unique<TForm1>(dir_->path(), *prompts_);
    form_->DefaultPrinterAvailable = [] { return false; };  // never print on a real printer
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void clickButton(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
  QString dataFile(const QString &name) const { return dir_->filePath(name); }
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
    startForm();
  }
  void cleanup() {
    QCOMPARE(prompts_->unexpected, 0);
    closeForm();
  }

  void startUpDefaults() {
    QCOMPARE(form().windowTitle(), QStringLiteral("Protokol"));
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
    QCOMPARE(prompts_->shown.last(), QStringLiteral("Je vše správně zadáno?  Chceš uložit?  "));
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

  void saveNeverWritesAStaleSummary() {
    typeCell(1, 2, QStringLiteral("8"));
    typeCell(3, 2, QStringLiteral("4"));
    clickCell(3, 34);
    QCOMPARE(cell(16, 35), QStringLiteral("3,2%"));
    typeCell(1, 3, QStringLiteral("9"));
    typeCell(3, 3, QStringLiteral("6"));  // the summary on screen is stale now
    prompts_->answers << true;
    clickButton("Button1");
    const QByteArray bytes = bytesOf(dataFile(QStringLiteral("201801_000.csv")));
    QVERIFY(bytes.contains("\r\nSuma;;;10;"));
    QVERIFY(bytes.contains(";;N=2;\r\n"));
  }

  void refusedSavesWriteNothing() {
    const struct {
      const char *field;
      QString value, says;
    } cases[] = {
        {"Edit2", QStringLiteral("../x"), QStringLiteral("nesmí obsahovat znak „/“")},
        {"Edit1", QStringLiteral("Hvězdárna 中"), QStringLiteral("znak „中“ nelze uložit")},
        {"Edit5", QStringLiteral("abc"), QStringLiteral("'abc' is not a valid integer value")},
    };
    for (const auto &c : cases) {
      startForm();
      typeCell(1, 2, QStringLiteral("8"));
      setText(c.field, c.value);
      clickButton("Button1");
      QCOMPARE(prompts_->errors.size(), 1);
      QVERIFY2(prompts_->errors[0].contains(c.says), qPrintable(prompts_->errors[0]));
      prompts_->errors.clear();
      QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
      QCOMPARE(control<QLineEdit>(c.field)->text(), c.value);  // what the user typed stays
    }
  }

  void startUpRecallsTheNewestHeader() {
    QFile golden(QStringLiteral(TEST_DATA_DIR "/golden_201803_042.csv"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    writeFile(dataFile(QStringLiteral("201803_042.csv")), golden.readAll());
    startForm();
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

  void unreadableNewestFileIsReportedAndStartUpGoesOn() {
    QFile big(dataFile(QStringLiteral("201804_000.csv")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(2 << 20));
    big.close();
    startForm();
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY(prompts_->errors[0].contains(QStringLiteral("201804_000.csv")));
    prompts_->errors.clear();
    prompts_->shown.clear();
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
    clickButton("Oprava");
    QCOMPARE(prompts_->shown.last(), QStringLiteral("dialog %1 Soubory CSV (*.csv)").arg(dir_->path()));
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

  void reopenRefusalsLeaveTheFormAsItWas() {
    QByteArray month13, yearAbc, tooBig(2 << 20, ';');
    for (int line = 1; line <= 37; ++line) {
      QByteArray cells(17, ';');
      month13 += cells +
                 (line == 5   ? ";Za m\xecs\xed"
                                "c:;13;"
                  : line == 6 ? ";Rok:;2018;"
                              : "") +
                 "\r\n";
      yearAbc += cells +
                 (line == 5   ? ";Za m\xecs\xed"
                                "c:;2;"
                  : line == 6 ? ";Rok:;abc;"
                              : "") +
                 "\r\n";
    }
    writeFile(dataFile(QStringLiteral("m13.csv")), month13);
    writeFile(dataFile(QStringLiteral("abc.csv")), yearAbc);
    writeFile(dataFile(QStringLiteral("big.csv")), tooBig);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("dir.csv")));
    const struct {
      QString choice, says;
    } cases[] = {
        {dataFile(QStringLiteral("m13.csv")), QStringLiteral("Neplatný měsíc „13“")},
        {dataFile(QStringLiteral("abc.csv")), QStringLiteral("'abc' is not a valid integer value")},
        {dataFile(QStringLiteral("big.csv")), QStringLiteral("příliš velký")},
        {dataFile(QStringLiteral("dir.csv")), QStringLiteral("je to složka")},
        {dataFile(QStringLiteral("missing.csv")), QStringLiteral("Soubor neexistuje")},
        {QString(), QStringLiteral("Nebyl vybrán soubor !! ")},
    };
    for (const auto &c : cases) {
      startForm();
      prompts_->shown.clear();
      prompts_->errors.clear();
      typeCell(1, 5, QStringLiteral("8"));
      setText("Edit1", QStringLiteral("moje stanice"));
      clickCell(2, 34);
      const QString before = cell(16, 34);
      prompts_->fileChoices << c.choice;
      clickButton("Oprava");
      QVERIFY2(prompts_->shown.last().contains(c.says), qPrintable(prompts_->shown.last()));
      QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("moje stanice"));
      QCOMPARE(cell(1, 5), QStringLiteral("8"));
      QCOMPARE(cell(16, 34), before);
      QCOMPARE(form().daysInMonth(), 31);
    }
  }

  void keyFilter() {
    const QString numbers = QStringLiteral("Nepovolený znak !!!!!  Jen čísla.");
    const QString comma = QStringLiteral("Nepovolený znak  čárka");
    const QString semicolon = QStringLiteral("Nepovolený znak  středník");
    const struct {
      const char *control;  // a header field, or "" for the grid's cell at column
      int column;
      QString typed;
      QString message;  // empty: accepted
      QString result;
    } cases[] = {
        {"", 3, QStringLiteral("a"), numbers, QString()},
        {"", 3, QStringLiteral("1.5"), {}, QStringLiteral("1.5")},
        {"", 3, QStringLiteral("\x1b"), numbers, QString()},
        {"", 3,
         QStringLiteral("4\x1b"
                        "2"),
         numbers, QStringLiteral("42")},
        {"", 15, QStringLiteral("2x"), numbers, QStringLiteral("2")},
        {"", 16, QStringLiteral("jasno, klid"), {}, QStringLiteral("jasno, klid")},
        {"", 16, QStringLiteral("a;b"), semicolon, QStringLiteral("ab")},
        {"Edit1", 0, QStringLiteral("Hvězdárna, Praha"), {}, QStringLiteral("Hvězdárna, Praha")},
        {"Edit3", 0, QStringLiteral("Ulice 1, Praha"), comma, QStringLiteral("Ulice 1 Praha")},
        {"Edit4", 0, QStringLiteral("tel;mail"), semicolon, QStringLiteral("telmail")},
        {"Edit10", 0, QStringLiteral("a;"), semicolon, QStringLiteral("a")},
        {"Edit26", 0, QStringLiteral(";x"), semicolon, QStringLiteral("x")},
    };
    for (const auto &c : cases) {
      startForm();
      prompts_->shown.clear();
      if (*c.control) {
        setText(c.control, c.typed);
        QCOMPARE(control<QLineEdit>(c.control)->text(), c.result);
      } else {
        StringGrid *grid = form().StringGrid1;
        grid->setFocus();
        grid->setCurrentCell(c.column, 5);
        typeText(c.typed);
        if (QWidget *editor = cellEditor()) QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(cell(c.column, 5), c.result);
      }
      QCOMPARE(prompts_->shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Refused keys and texts in the list boxes' fields too.
    startForm();
    prompts_->shown.clear();
    auto *instrument = control<QComboBox>("ComboBox2");
    instrument->setFocus();
    instrument->lineEdit()->end(false);
    QTest::keyClick(instrument, ';');
    QCOMPARE(prompts_->shown, QStringList{semicolon});
    QCOMPARE(instrument->currentText(), QStringLiteral("Refraktor"));
  }

  void pastingObeysTheSameRules() {
    const struct {
      const char *control;  // "" for a numeric cell
      QString pasted, message, result;
    } cases[] = {
        {"", QStringLiteral("abc"), QStringLiteral("Nepovolený znak !!!!!  Jen čísla."), QStringLiteral("7")},
        {"", QStringLiteral("12"), {}, QStringLiteral("712")},
        {"Edit5", QStringLiteral("20;18"), QStringLiteral("Nepovolený znak  středník"), QString()},
        {"Edit3", QStringLiteral("a,b"), QStringLiteral("Nepovolený znak  čárka"), QString()},
        {"Edit1", QStringLiteral("a,b"), {}, QStringLiteral("a,b")},
        {"Edit3", QStringLiteral("Ulice 5\nPraha"), QStringLiteral("Nepovolený znak  konec řádku"),
         QString()},
        {"", QStringLiteral("12\r\n"), QStringLiteral("Nepovolený znak  konec řádku"), QStringLiteral("7")},
    };
    for (const auto &c : cases) {
      startForm();
      prompts_->shown.clear();
      QApplication::clipboard()->setText(c.pasted);
      if (*c.control) {
        control<QLineEdit>(c.control)->clear();
        control<QLineEdit>(c.control)->setFocus();
        QTest::keyClick(control<QLineEdit>(c.control), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(control<QLineEdit>(c.control)->text(), c.result);
      } else {
        form().StringGrid1->setFocus();
        form().StringGrid1->setCurrentCell(4, 7);
        typeText(QStringLiteral("7"));
        QTest::keyClick(cellEditor(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(cellEditor(), Qt::Key_Return);
        QTRY_COMPARE(cell(4, 7), c.result);
      }
      QCOMPARE(prompts_->shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
  }

  void arrowsStepOneColumn() {
    const struct {
      const char *name;
      int column;
      bool editing;
      Qt::Key key;
      int result;
      bool stillEditing;
    } cases[] = {
        {"right in column 5", 5, false, Qt::Key_Right, 6, false},
        {"right while editing column 5", 5, true, Qt::Key_Right, 6, false},
        {"left while editing column 5", 5, true, Qt::Key_Left, 4, false},
        {"right while editing column 1", 1, true, Qt::Key_Right, 1, true},
        {"left while editing column 16", 16, true, Qt::Key_Left, 16, true},
        {"left in column 16", 16, false, Qt::Key_Left, 15, false},
    };
    for (const auto &c : cases) {
      startForm();
      StringGrid *grid = form().StringGrid1;
      grid->setFocus();
      grid->setCurrentCell(c.column, 4);
      if (c.editing) typeText(QStringLiteral("3"));
      QCOMPARE(grid->isEditing(), c.editing);
      QTest::keyClick(QApplication::focusWidget(), c.key);
      QVERIFY2(grid->col() == c.result, c.name);
      QVERIFY2(grid->isEditing() == c.stillEditing, c.name);
      // Leaving the cell keeps what was typed in it.
      if (c.editing && !c.stillEditing) QCOMPARE(cell(c.column, 4), QStringLiteral("3"));
    }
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
    auto *list = control<QListWidget>("ListBox1");
    QCOMPARE(list->count(), 151);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("001  Hvězdárna - ")));
    QVERIFY(list->item(150)->text().startsWith(QStringLiteral("151  ")));

    auto *name = control<QLineEdit>("Edit1");
    auto *number = control<QLineEdit>("Edit2");
    QWidget *picker = control<QWidget>("Panel2");
    QVERIFY(!picker->isVisible());
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(picker->isVisible());
    QVERIFY(!name->isEnabled());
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
      QCOMPARE(legend->size(), QSize(806, 336));
      QVERIFY(legend->windowFlags() & Qt::WindowStaysOnTopHint);
      QCOMPARE(legend->palette().color(QPalette::Window), QColor(220, 220, 255));
    }
    QCOMPARE(legends[0]->Label1->text().split(u'\n'), TForm2::LegendLines());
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

  // Outside input that is not a protocol, one row each: a clear message, no crash, nothing
  // changed in the form, no file lost or half-written.
  void badInputs() {
    const auto protocolLines = [](int lines, const QByteArray &month, const QByteArray &year,
                                  int fields = 17) {
      QByteArray bytes;
      for (int line = 1; line <= lines; ++line) {
        bytes += QByteArray(line == 1 ? fields : 17, ';');  // only the first line is wide
        if (line == 5) bytes += ";x;" + month + ';';
        if (line == 6) bytes += ";x;" + year + ';';
        bytes += "\r\n";
      }
      return bytes;
    };
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) binary += char((i * 7919 + 13) & 0xff);

    const struct {
      const char *name;
      std::function<QString(const QDir &)> make;  // makes the file, returns its path
      QString says;                               // empty: the file opens
    } reopen[] = {
        {"binary file",
         [&](const QDir &d) {
           writeFile(d.filePath("bin.csv"), binary);
           return d.filePath("bin.csv");
         },
         QStringLiteral("nelze načíst jako protokol")},
        {"NUL bytes",
         [&](const QDir &d) {
           writeFile(d.filePath("nul.csv"), QByteArray(3000, '\0'));
           return d.filePath("nul.csv");
         },
         QStringLiteral("nelze načíst jako protokol")},
        {"1 GB sparse file",
         [&](const QDir &d) {
           QFile f(d.filePath("huge.csv"));
           if (f.open(QIODevice::WriteOnly)) f.resize(qint64(1) << 30);
           return d.filePath("huge.csv");
         },
         QStringLiteral("je příliš velký")},
        {"1000-field line",
         [&](const QDir &d) {
           writeFile(d.filePath("wide.csv"), protocolLines(37, "2", "2021", 1000));
           return d.filePath("wide.csv");
         },
         QString()},
        {"10,000 lines",
         [&](const QDir &d) {
           writeFile(d.filePath("tall.csv"), protocolLines(10000, "2", "2021"));
           return d.filePath("tall.csv");
         },
         QString()},
        {"directory x.csv",
         [&](const QDir &d) {
           d.mkdir("x.csv");
           return d.filePath("x.csv");
         },
         QStringLiteral("je to složka")},
        {"unreadable file",
         [&](const QDir &d) {
           ::mkfifo(QFile::encodeName(d.filePath("pipe.csv")).constData(), 0600);  // opening would block
           return d.filePath("pipe.csv");
         },
         QStringLiteral("nelze přečíst")},
        {"year abc",
         [&](const QDir &d) {
           writeFile(d.filePath("y.csv"), protocolLines(37, "2", "abc"));
           return d.filePath("y.csv");
         },
         QStringLiteral("'abc' is not a valid integer value")},
        {"month 13",
         [&](const QDir &d) {
           writeFile(d.filePath("m.csv"), protocolLines(37, "13", "2021"));
           return d.filePath("m.csv");
         },
         QStringLiteral("Neplatný měsíc „13“")},
        {"empty month",
         [&](const QDir &d) {
           writeFile(d.filePath("e.csv"), protocolLines(37, "", "2021"));
           return d.filePath("e.csv");
         },
         QStringLiteral("'' is not a valid integer value")},
    };
    QTemporaryDir inputs;
    for (const auto &c : reopen) {
      startForm();
      prompts_->shown.clear();
      prompts_->errors.clear();
      typeCell(1, 5, QStringLiteral("8"));
      prompts_->fileChoices << c.make(QDir(inputs.path()));
      clickButton("Oprava");
      const QString last = prompts_->shown.last();
      if (c.says.isEmpty()) {
        QVERIFY2(
            !last.startsWith(QStringLiteral("Soubor")) && prompts_->errors.isEmpty(),
            qPrintable(
                QStringLiteral("%1: %2 %3").arg(QLatin1String(c.name), last, prompts_->errors.join(u'|'))));
        QVERIFY2(form().daysInMonth() == 28, c.name);
      } else {
        QVERIFY2(last.contains(c.says),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), last)));
        QVERIFY2(cell(1, 5) == QStringLiteral("8") && form().daysInMonth() == 31, c.name);
      }
    }

    const QString old = dataFile(QStringLiteral("201801_000.csv"));
    const struct {
      const char *name;
      const char *field;  // a header field set as a recall would set it
      QString value, says;
      bool fullDisk;
    } save[] = {
        {"read-only data directory", nullptr, {}, QStringLiteral("nelze uložit"), false},
        {"full disk", nullptr, {}, QStringLiteral("nelze uložit"), true},
        {"; in a value", "Edit10", QStringLiteral("Projekcí; na"), QStringLiteral("obsahuje středník"),
         false},
        {"character outside Windows-1250", "Edit1", QStringLiteral("天文台"),
         QStringLiteral("nelze uložit v kódování Windows-1250"), false},
        {"../ in the station number", "Edit2", QStringLiteral("../000"),
         QStringLiteral("nesmí obsahovat znak „/“"), false},
        {"year abc", "Edit5", QStringLiteral("abc"), QStringLiteral("'abc' is not a valid integer value"),
         false},
        {"month 13", "ComboBox1Edit", QStringLiteral("13"), QStringLiteral("Neplatný měsíc „13“"), false},
        {"empty month", "ComboBox1Edit", QString(), QStringLiteral("'' is not a valid integer value"), false},
    };
    for (const auto &c : save) {
      const bool readOnly = QByteArray(c.name).startsWith("read-only");
      if (readOnly && geteuid() == 0) continue;  // root writes into read-only directories
      QFile::remove(old);                        // a new start would recall its header
      startForm();
      writeFile(old, "old protocol");
      prompts_->shown.clear();
      prompts_->errors.clear();
      typeCell(1, 2, QStringLiteral("8"));
      if (c.field) control<QLineEdit>(c.field)->setText(c.value);
      prompts_->answers << true << true;
      rlimit saved{};
      if (c.fullDisk) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
      }
      if (readOnly) QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner);
      clickButton("Button1");
      if (c.fullDisk) setrlimit(RLIMIT_FSIZE, &saved);
      if (readOnly)
        QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      prompts_->answers.clear();
      QVERIFY2(prompts_->errors.size() == 1 && prompts_->errors[0].contains(c.says),
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), prompts_->errors.join(u'|'))));
      QCOMPARE(bytesOf(old), QByteArray("old protocol"));
      QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
               QStringList{QStringLiteral("201801_000.csv")});
      if (c.field) QCOMPARE(control<QLineEdit>(c.field)->text(), c.value);  // nothing changed what was typed
    }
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

QTEST_MAIN(Prazd)
#include "prazd_test.moc"
