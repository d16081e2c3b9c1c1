// "Tisk" against a real CUPS server: run by cups_server.sh, which starts a server of its own
// and points CUPS_SERVER at it. Queues are made and changed here with the CUPS tools; the
// "capture" backend leaves each job in PRINT_OUT as the printer would have received it.

#include "ui/ScriptedPrompts.h"
#include "ui/StringGrid.h"
#include "ui/prazd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class PrintServer : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<TForm1> form_;

  static QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return QStringLiteral("(did not finish)");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  }
  static QDir out() { return QDir(qEnvironmentVariable("PRINT_OUT")); }
  // "Tisk" clicked, and how long the window was kept from its events.
  qint64 clickTisk() {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form_->findChild<QPushButton *>(QStringLiteral("Tiskb")), Qt::LeftButton);
    return timer.elapsed();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER"), "run through cups_server.sh");
    run(QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), QStringLiteral("pdfq"), QStringLiteral("-E"), QStringLiteral("-v"),
         QStringLiteral("capture:") + out().path(), QStringLiteral("-m"), QStringLiteral("raw")});
    run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("pdfq")});
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    form_ = std::make_unique<TForm1>(dir_->path(), dir_->filePath(QStringLiteral("silso")), *prompts_);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->StringGrid1->model()->setData(form_->StringGrid1->model()->index(2, 1), QStringLiteral("8"));
  }
  void cleanup() {
    QCOMPARE(prompts_->unexpected, 0);
    form_.reset();
  }

  // The order matters: the queue accepts, then refuses, then is gone.
  void printsOnePageOnTheQueue() {
    QVERIFY(!QPrinterInfo::defaultPrinter().isNull());
    const qint64 handOff = clickTisk();
    qInfo("Tisk handed the job over in %lld ms (target < 100 ms)", static_cast<long long>(handOff));
    QCOMPARE(prompts_->shown, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!out().entryList(QDir::Files).isEmpty(), 20000);
    const QString job = out().filePath(out().entryList(QDir::Files).first());
    QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                                            QStringLiteral("-o"), QStringLiteral("pdfq")})
                                 .contains(QStringLiteral("pdfq-")),
                             20000);
    const QString info = run(QStringLiteral("pdfinfo"), {job});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))), qPrintable(info));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList());  // no PDF beside the protocols
  }

  void aQueueThatRefusesJobsIsNamedAndThePdfOffered() {
    run(QStringLiteral("cupsreject"),
        {QStringLiteral("-r"), QStringLiteral("došel papír"), QStringLiteral("pdfq")});
    const int jobs = out().entryList(QDir::Files).size();
    prompts_->answers << true;
    clickTisk();
    QVERIFY2(!prompts_->shown.isEmpty() && prompts_->shown.first().startsWith(QStringLiteral(
                                               "Tiskárna „pdfq“ nepřijímá tiskové úlohy (došel papír)")),
             qPrintable(prompts_->shown.join(u'|')));
    QVERIFY(prompts_->shown.first().endsWith(
        QStringLiteral("Uložit protokol místo toho jako PDF vedle protokolů?")));
    QVERIFY(QFile::exists(QDir(dir_->path()).filePath(QStringLiteral("201801_000.pdf"))));
    QTest::qWait(500);
    QCOMPARE(out().entryList(QDir::Files).size(), jobs);  // nothing was sent
    run(QStringLiteral("cupsaccept"), {QStringLiteral("pdfq")});
  }

  void withoutAQueueThePageGoesToAPdf() {
    run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("pdfq")});
    QTRY_VERIFY(QPrinterInfo::defaultPrinter().isNull());
    clickTisk();
    QCOMPARE(prompts_->errors, QStringList());
    QVERIFY(prompts_->shown.last().startsWith(QStringLiteral("Není nainstalována žádná tiskárna")));
    QVERIFY(QFile::exists(QDir(dir_->path()).filePath(QStringLiteral("201801_000.pdf"))));
  }
};

QTEST_MAIN(PrintServer)
#include "print_server_test.moc"
