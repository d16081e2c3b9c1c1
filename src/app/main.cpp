// The program: with no arguments the Czech application, its main window and the message
// loop; with arguments a command of the command line, which never opens a window.

#include "cli/ArchiveCommand.h"
#include "cli/ChartCommand.h"
#include "cli/CheckCommand.h"
#include "cli/KCommand.h"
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
#include <memory>

namespace {

// Czech whatever the system locale says: standard buttons read "Ano" and "Ne".
void UseCzech(QTranslator &translator) {
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  if (translator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&translator);
}

int RunCommandLine(int argc, char *argv[]) {
  // Drawing a chart needs a GUI application; it draws offscreen, never on a display.
  bool drawing = false;
  for (int i = 1; i < argc; ++i) drawing = drawing || QByteArray(argv[i]) == "--chart";
  if (drawing) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app =
      drawing ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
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
  const QCommandLineOption chart(
      QStringLiteral("chart"),
      QStringLiteral("Nakreslí graf měsíce z protokolu SOUBOR (jako okno Graf) do souboru "
                     "--output."),
      QStringLiteral("SOUBOR"));
  const QCommandLineOption output(
      QStringLiteral("output"),
      QStringLiteral("Výstupní soubor: obrázek .png nebo dokument .pdf (jedna strana)."),
      QStringLiteral("VÝSTUP"));
  const QCommandLineOption size(QStringLiteral("size"),
                                QStringLiteral("Rozměr obrázku PNG v pixelech, ŠxV (výchozí 1600x1000)."),
                                QStringLiteral("ŠxV"), QStringLiteral("1600x1000"));
  const QCommandLineOption archive(
      QStringLiteral("archive"),
      QStringLiteral("Přečte všechny protokoly ve SLOŽCE a zapíše jejich tabulku (stanice, "
                     "měsíc, dny, průměry) do souboru --output jako CSV (Windows-1250, "
                     "středníky)."),
      QStringLiteral("SLOŽKA"));
  const QCommandLineOption k(
      QStringLiteral("k"),
      QStringLiteral("Spočítá osobní koeficient k pozorovatele ze zadaných protokolů (dny všech "
                     "dohromady) proti dennímu mezinárodnímu číslu ze souboru --silso."));
  const QCommandLineOption silsoFile(
      QStringLiteral("silso"),
      QStringLiteral("Denní soubor WDC-SILSO (SN_d_tot_V2.0.csv nebo .txt) pro --k. "
                     "Zdroj: WDC-SILSO, Royal Observatory of Belgium, Brussels."),
      QStringLiteral("SOUBOR"));
  parser.addOptions({help, version, check, chart, archive, k, silsoFile, output, size});
  parser.addPositionalArgument(QStringLiteral("SOUBOR"),
                               QStringLiteral("Protokoly (.csv) pro --check a --k."),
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
  if (parser.isSet(chart)) {
    if (!parser.isSet(output))
      return usageError(QStringLiteral("--chart potřebuje --output VÝSTUP.png nebo .pdf."));
    const std::optional<QSize> pixels = cli::ParseSize(parser.value(size));
    if (!pixels)
      return usageError(
          QStringLiteral("Neplatný rozměr „%1“: zadejte ŠxV, např. 1600x1000.").arg(parser.value(size)));
    if (!parser.positionalArguments().isEmpty())
      return usageError(QStringLiteral("--chart bere jediný protokol."));
    return cli::RunChart(parser.value(chart), parser.value(output), *pixels, err);
  }
  if (parser.isSet(k)) {
    if (!parser.isSet(silsoFile)) return usageError(QStringLiteral("--k potřebuje --silso DENNÍ_SOUBOR."));
    if (parser.positionalArguments().isEmpty())
      return usageError(QStringLiteral("--k potřebuje aspoň jeden protokol."));
    return cli::RunK(parser.positionalArguments(), parser.value(silsoFile), out, err);
  }
  if (parser.isSet(archive)) {
    if (!parser.isSet(output)) return usageError(QStringLiteral("--archive potřebuje --output VÝSTUP.csv."));
    return cli::RunArchive(parser.value(archive), parser.value(output), err);
  }
  return usageError(QStringLiteral("Chybí příkaz (například --check, --chart, --archive nebo --k)."));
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
