#include "app/Czech.h"

#include "app/Process.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>

void UseCzech(QTranslator &translator) {
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  // Qt's own texts from the system's Qt, or from the program itself where Qt is built in
  // (the Windows program).
  if (translator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      translator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QStringLiteral(":/translations")))
    QCoreApplication::installTranslator(&translator);
}

int RunCommandInCzech(const cli::Invocation &invocation, const cli::DrawingRunner &chart) {
  QCoreApplication::setApplicationName(QStringLiteral("protocol"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROTOCOL_VERSION));
  QTranslator translator;
  UseCzech(translator);
  app::StandardStream outStream(stdout), errStream(stderr);
  QTextStream out(&outStream), err(&errStream);
  return cli::Run(invocation, out, err, chart);
}
