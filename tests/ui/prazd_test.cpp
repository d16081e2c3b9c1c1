#include "ui/ScriptedPrompts.h"
#include "ui/StringGrid.h"
#include "ui/prazd.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class Prazd : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<TForm1> form_;

  TForm1 &form() { return *form_; }
  QString cell(int column, int row) {
    return form_->StringGrid1->model()->index(row, column).data().toString();
  }
  // Types text into a cell as a user does: select the cell, type, press Enter.
  void typeCell(int column, int row, const QString &text) {
    StringGrid *grid = form_->StringGrid1;
    grid->setFocus();
    grid->setCurrentCell(column, row);
    // Each key goes where the keyboard focus is: the first opens the cell editor.
    for (QChar ch : text) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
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

private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    form_ = std::make_unique<TForm1>(dir_->path(), *prompts_);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() {
    QCOMPARE(prompts_->unexpected, 0);
    form_.reset();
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
        {"Edit1", {254, 101, 353, 28}},  {"Edit2", {758, 101, 121, 28}},  {"ComboBox1", {254, 205, 145, 28}},
        {"Edit6", {432, 961, 1, 28}},    {"Edit8", {894, 253, 41, 28}},   {"GroupBox1", {46, 341, 937, 145}},
        {"Edit26", {685, 101, 180, 28}}, {"Label16", {656, 109, 22, 20}}, {"StringGrid1", {48, 485, 1038, 792}},
        {"Panel1", {249, 1287, 601, 81}}, {"Panel3", {166, 1418, 1, 1}}, {"Button4", {936, -1, 137, 25}},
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
    auto *month = control<QComboBox>("ComboBox1");
    month->setFocus();
    month->lineEdit()->selectAll();
    QTest::keyClick(month, Qt::Key_2);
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
    auto *month = control<QComboBox>("ComboBox1");
    month->setFocus();
    month->lineEdit()->selectAll();
    QTest::keyClicks(month, QStringLiteral("x"));
    QCOMPARE(month->currentText(), QStringLiteral("x"));
    QCOMPARE(dayLabels(), daysUpTo(31));
    QCOMPARE(form().daysInMonth(), 31);
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), month);
    QVERIFY(prompts_->shown.isEmpty());
  }

  void badYearShowsTheErrorAndKeepsTheDays() {
    setYear(QStringLiteral("abc"));
    auto *month = control<QComboBox>("ComboBox1");
    month->setFocus();
    month->lineEdit()->selectAll();
    QTest::keyClick(month, Qt::Key_4);
    QCOMPARE(prompts_->errors, QStringList{QStringLiteral("'abc' is not a valid integer value")});
    QCOMPARE(dayLabels(), daysUpTo(31));
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), month);
  }

  void typingAnInstrumentMovesOn() {
    auto *instrument = control<QComboBox>("ComboBox2");
    instrument->setFocus();
    instrument->lineEdit()->selectAll();
    QTest::keyClick(instrument, Qt::Key_B);  // no entry begins with "b"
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

  void badMonthInTheSummaryIsReportedInCzech() {
    auto *month = control<QComboBox>("ComboBox1");
    month->setFocus();
    month->lineEdit()->selectAll();
    QTest::keyClicks(month, QStringLiteral("13"));  // "1" picks January, then "13" picks nothing
    typeCell(1, 2, QStringLiteral("8"));
    clickCell(3, 34);
    QCOMPARE(prompts_->errors.size(), 1);
    QVERIFY(prompts_->errors[0].contains(QStringLiteral("Neplatný měsíc „13“")));
    QCOMPARE(cell(16, 34), QString());
  }
};

QTEST_MAIN(Prazd)
#include "prazd_test.moc"
