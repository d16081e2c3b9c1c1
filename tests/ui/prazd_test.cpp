#include "ui/ScriptedPrompts.h"
#include "ui/StringGrid.h"
#include "ui/prazd.h"

#include <QComboBox>
#include <QLineEdit>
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
};

QTEST_MAIN(Prazd)
#include "prazd_test.moc"
