// The program: with no arguments the Czech application, its main window and the message
// loop; with arguments a command of the command line, which never opens a window.

#include "cli/CheckCommand.h"
#include "files/Platform.h"
#include "ui/Prompts.h"
#include "ui/prazd.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Czech whatever the system locale says: standard buttons read "Ano" and "Ne".
void UseCzech(QTranslator &translator) {
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  if (translator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

int RunCommandLine(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("protocol"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROTOCOL_VERSION));
  QTranslator translator;
  UseCzech(translator);
  QTextStream out(stdout), err(stderr);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Protokol o zakreslování slunečních skvrn. Bez argumentů otevře okno programu; "
                     "s příkazem pracuje bez okna a na nic se neptá.\n"
                     "Návratový kód: 0 hotovo bez nálezů, 1 hotovo s nálezy nebo přeskočenými soubory, "
                     "2 nelze provést (chybné použití, nečitelný vstup, nezapisovatelný výstup)."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Vypíše tuto nápovědu."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Vypíše verzi programu."));
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral("Zkontroluje zadané protokoly podle pravidel počítání skvrn a každou "
                     "nesrovnalost vypíše na řádek SOUBOR:DEN:SLOUPEC: zpráva."));
  parser.addOptions({help, version, check});
  parser.addPositionalArgument(QStringLiteral("SOUBOR"), QStringLiteral("Protokoly (.csv) pro --check."),
                               QStringLiteral("[SOUBOR...]"));

  const auto usageError = [&](const QString &message) {
    err << message << u'\n' << parser.helpText();
    err.flush();
    return cli::kFailed;
  };
  if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText());
  if (parser.isSet(help)) {
    out << parser.helpText();
    return cli::kDone;
  }
  if (parser.isSet(version)) {
    out << QStringLiteral("protocol %1\n").arg(QCoreApplication::applicationVersion());
    return cli::kDone;
  }
  if (parser.isSet(check)) {
    if (parser.positionalArguments().isEmpty())
      return usageError(QStringLiteral("--check potřebuje aspoň jeden soubor protokolu."));
    return cli::RunCheck(parser.positionalArguments(), out, err);
  }
  return usageError(QStringLiteral("Chybí příkaz (například --check)."));
}

}  // namespace

int main(int argc, char *argv[]) {
  files::IgnoreFileSizeLimitSignal();  // a full disk fails a save, never ends the program
  if (argc > 1) return RunCommandLine(argc, argv);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Protokol"));
  QTranslator translator;
  UseCzech(translator);

  QtPrompts prompts;
  auto *window = new TForm1(QDir::currentPath(), prompts);
  window->setAttribute(Qt::WA_DeleteOnClose);  // closing it frees it and ends the program
  return QApplication::exec();
}
