#include "cli/CommandLine.h"

#include "cli/ArchiveCommand.h"
#include "cli/CheckCommand.h"
#include "cli/EphemerisCommand.h"
#include "cli/GroupsCommand.h"
#include "cli/KCommand.h"
#include "cli/SeriesCommand.h"
#include "cli/SilsoCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace cli {

namespace {

// The commands: each with the options it takes and whether it takes files.
struct CommandEntry {
  Command command;
  const char16_t *flag;
  QStringList options;  // further options the command takes
  bool takesFiles;
  bool draws;
};

const std::vector<CommandEntry> &Commands() {
  static const std::vector<CommandEntry> commands = {
      {Command::Check, u"check", {}, true, false},
      {Command::Chart, u"chart", {QStringLiteral("output"), QStringLiteral("size")}, false, true},
      {Command::Archive, u"archive", {QStringLiteral("output")}, false, false},
      {Command::K, u"k", {QStringLiteral("silso")}, true, false},
      {Command::Series,
       u"series",
       {QStringLiteral("output"), QStringLiteral("reference"), QStringLiteral("coefficients")},
       false,
       false},
      {Command::Ephemeris, u"ephemeris", {QStringLiteral("point")}, false, false},
      {Command::Groups, u"groups", {}, false, false},
      {Command::Butterfly, u"butterfly", {QStringLiteral("output"), QStringLiteral("size")}, false, true},
      {Command::Booklet, u"booklet", {QStringLiteral("output")}, false, true},
  };
  return commands;
}

const QStringList kOptions = {QStringLiteral("output"),       QStringLiteral("size"),
                              QStringLiteral("silso"),        QStringLiteral("reference"),
                              QStringLiteral("coefficients"), QStringLiteral("point")};

// The parser with every option, its texts in Czech.
std::unique_ptr<QCommandLineParser> MakeParser() {
  auto parser = std::make_unique<QCommandLineParser>();
  parser->setApplicationDescription(
      QStringLiteral("Protokol o zakreslování slunečních skvrn. Bez argumentů otevře okno programu, s "
                     "jedním souborem protokolu jej otevře k opravě; s příkazem pracuje bez okna a na nic se "
                     "neptá.\n"
                     "Návratový kód: 0 hotovo bez nálezů, 1 hotovo s nálezy nebo přeskočenými soubory, "
                     "2 nelze provést (chybné použití, nečitelný vstup, nezapisovatelný výstup)."));
  parser->addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Vypíše tuto nápovědu.")});
  parser->addOption(
      {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Vypíše verzi programu.")});
  parser->addOption(
      {QStringLiteral("check"),
       QStringLiteral("Zkontroluje zadané protokoly podle pravidel počítání skvrn a každou "
                      "nesrovnalost vypíše na řádek SOUBOR:DEN:SLOUPEC: zpráva (den 0 je hlavička).")});
  parser->addOption(
      {QStringLiteral("chart"),
       QStringLiteral("Nakreslí graf měsíce z protokolu SOUBOR (jako okno Graf) do souboru --output "
                      "(.png nebo .pdf); velikost PNG dává --size."),
       QStringLiteral("SOUBOR")});
  parser->addOption(
      {QStringLiteral("archive"),
       QStringLiteral("Přečte všechny protokoly ve SLOŽCE a zapíše jejich tabulku (stanice, měsíc, dny, "
                      "průměry) do souboru --output VÝSTUP.csv (CSV, Windows-1250, středníky). "
                      "Soubory, které nešlo použít, vypíše na standardní chybový výstup."),
       QStringLiteral("SLOŽKA")});
  parser->addOption(
      {QStringLiteral("series"),
       QStringLiteral("Spočítá ze všech protokolů ve SLOŽCE řadu sítě (metoda Švanda a kol. 2022: každý "
                      "pozorovatel s aspoň 100 dny přepočten na stabilního pozorovatele) a zapíše ji do "
                      "--output VÝSTUP.csv (datum;g;f;R;sigma_g;sigma_f;sigma_R). Dny a soubory, které "
                      "nešlo použít, a dny, kam žádné okno nedosáhlo, vypíše na standardní chybový výstup "
                      "a skončí kódem 1."),
       QStringLiteral("SLOŽKA")});
  parser->addOption(
      {QStringLiteral("ephemeris"),
       QStringLiteral("Vypíše polohový úhel osy P, heliografickou šířku B0 a délku L0 středu disku a "
                      "číslo Carringtonovy otočky v okamžiku RRRR-MM-DDTHH:MM (světový čas), "
                      "například „P=26,27 B0=5,99 L0=238,63 CR=1861“ (Meeus, Astronomical Algorithms)."),
       QStringLiteral("OKAMŽIK")});
  parser->addOption(
      {QStringLiteral("groups"),
       QStringLiteral("Z tabulky skupin RRRRMM_ččč_kresby/skupiny.csv spočítá pro každý den se skupinami "
                      "„DEN: g=… f=… r=… gc=… fc=… rc=… rS=… rJ=…“ (šířku a zónu znovu z bodu a času) a "
                      "porovná je s protokolem RRRRMM_ččč.csv vedle složky; rozdíly vypíše na standardní "
                      "chybový výstup."),
       QStringLiteral("TABULKA")});
  parser->addOption(
      {QStringLiteral("butterfly"),
       QStringLiteral("Nakreslí motýlí diagram všech tabulek skupin RRRRMM_ččč_kresby/skupiny.csv ve SLOŽCE "
                      "(skupina jako značka v datu a heliografické šířce, sever nahoře) do --output "
                      "(.png nebo .pdf); velikost PNG dává --size."),
       QStringLiteral("SLOŽKA")});
  parser->addOption(
      {QStringLiteral("booklet"),
       QStringLiteral("Zapíše knihu kreseb měsíce do --output VÝSTUP.pdf: stranu protokolu SOUBOR a za ní "
                      "stranu každé kresby ze složky RRRRMM_ččč_kresby vedle něj (sken s heliografickou "
                      "sítí okamžiku pozorování a skupinami, tabulka skupin a počty dne). Skeny, které "
                      "nešlo přečíst, vypíše na standardní chybový výstup."),
       QStringLiteral("SOUBOR")});
  parser->addOption(
      {QStringLiteral("point"),
       QStringLiteral("Pro --ephemeris bod kresby X,Y (X k západu, Y k severu, v poloměrech disku, "
                      "desetinná tečka): přidá jeho šířku B, délku L, vzdálenost od centrálního "
                      "meridiánu CMD (západ kladně), polokouli S/J a zda leží v centrální zóně."),
       QStringLiteral("X,Y")});
  parser->addOption({QStringLiteral("reference"),
                     QStringLiteral("Pro --series pozorovatel, jehož řadou výpočet začíná (výchozí: ten s "
                                    "nejvíce dny pozorování)."),
                     QStringLiteral("PŘÍJMENÍ JMÉNO")});
  parser->addOption(
      {QStringLiteral("coefficients"),
       QStringLiteral("Pro --series zapíše také koeficienty pozorovatelů v každém okně do souboru .csv "
                      "(datum;pozorovatel;k_f;k_g;průchod;směr;chyba_k_f;n_f;chyba_k_g;n_g: koeficienty, "
                      "průchod 1, 2, … dopředu nebo zpět, střední chyba každého koeficientu a počet "
                      "dvojic, z nichž je)."),
       QStringLiteral("KOEFICIENTY.csv")});
  parser->addOption(
      {QStringLiteral("k"),
       QStringLiteral(
           "Použití: protocol --k PROTOKOL... --silso DENNÍ_SOUBOR. Spočítá osobní koeficient k "
           "pozorovatele ze zadaných protokolů (dny všech dohromady) proti dennímu mezinárodnímu číslu "
           "SN a vypíše „k=… n=… sigma=… kLS=…“: k je průměr denních poměrů SN/r po vyřazení poměrů "
           "vzdálených od průměru víc než jednu směrodatnou odchylku, n počet ponechaných dnů, sigma "
           "jejich směrodatná odchylka a kLS koeficient metody nejmenších čtverců přes všechny "
           "společné dny. Soubor zadaný dvakrát se počítá jednou.")});
  parser->addOption(
      {QStringLiteral("silso"),
       QStringLiteral("Soubor WDC-SILSO: pro --k denní (SN_d_tot_V2.0.csv nebo .txt); samotné "
                      "--silso SOUBOR vypíše, co soubor obsahuje (druh, první a poslední datum, počet "
                      "hodnot, prozatímní hodnoty). Zdroj: WDC-SILSO, Royal Observatory of Belgium, "
                      "Brussels."),
       QStringLiteral("SOUBOR")});
  parser->addOption(
      {QStringLiteral("output"),
       QStringLiteral("Výstupní soubor: pro --chart a --butterfly obrázek .png nebo dokument .pdf (jedna "
                      "strana), pro --booklet dokument .pdf, pro --archive a --series tabulka .csv. Nikdy "
                      "nepřepíše žádný ze vstupních souborů."),
       QStringLiteral("VÝSTUP")});
  parser->addOption({QStringLiteral("size"),
                     QStringLiteral("Rozměr obrázku PNG pro --chart v pixelech, ŠxV (výchozí 1600x1000)."),
                     QStringLiteral("ŠxV")});
  parser->addPositionalArgument(QStringLiteral("SOUBOR"),
                                QStringLiteral("Protokoly (.csv) pro --check a --k."),
                                QStringLiteral("[SOUBOR...]"));
  return parser;
}

Invocation UsageError(const QString &message) {
  Invocation invocation;
  invocation.usageError = message;
  return invocation;
}

}  // namespace

bool AsksForCommand(const QStringList &arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-h") ||
        argument == QLatin1String("-v") || argument == QLatin1String("-k"))
      return true;
  }
  return false;
}

bool Draws(Command command) {
  for (const CommandEntry &entry : Commands())
    if (entry.command == command) return entry.draws;
  return false;
}

QString HelpText() {
  // The parser shows a one-letter option as "-k"; it is typed, and shown, as "--k".
  return MakeParser()->helpText().replace(QStringLiteral("\n  -k "), QStringLiteral("\n  --k"));
}

Invocation Parse(const QStringList &arguments) {
  const std::unique_ptr<QCommandLineParser> parser = MakeParser();
  if (!parser->parse(arguments)) {
    Invocation refused = UsageError(parser->errorText());
    refused.refused = arguments;
    return refused;
  }
  Invocation invocation;
  invocation.files = parser->positionalArguments();
  for (const QString &option : kOptions) {
    if (!parser->isSet(option)) continue;
    if (parser->values(option).size() > 1)
      return UsageError(QStringLiteral("Volba --%1 je zadána víckrát.").arg(option));
  }
  invocation.output = parser->value(QStringLiteral("output"));
  invocation.size = parser->value(QStringLiteral("size"));
  invocation.silso = parser->value(QStringLiteral("silso"));
  invocation.reference = parser->value(QStringLiteral("reference"));
  invocation.coefficients = parser->value(QStringLiteral("coefficients"));
  invocation.point = parser->value(QStringLiteral("point"));

  const CommandEntry *chosen = nullptr;
  for (const CommandEntry &entry : Commands()) {
    if (!parser->isSet(QString::fromUtf16(entry.flag))) continue;
    if (chosen)
      return UsageError(QStringLiteral("Zadejte jen jeden příkaz: --%1 a --%2 nelze spojit.")
                            .arg(QString::fromUtf16(chosen->flag), QString::fromUtf16(entry.flag)));
    chosen = &entry;
  }
  if (parser->isSet(QStringLiteral("help"))) {
    invocation.command = Command::Help;
    return invocation;
  }
  if (parser->isSet(QStringLiteral("version"))) {
    invocation.command = Command::Version;
    return invocation;
  }
  if (!chosen) {
    // --silso alone describes the file.
    if (parser->isSet(QStringLiteral("silso"))) {
      for (const QString &option : {QStringLiteral("output"), QStringLiteral("size")})
        if (parser->isSet(option))
          return UsageError(QStringLiteral("Volba --%1 nepatří k samotnému --silso.").arg(option));
      if (!invocation.files.isEmpty())
        return UsageError(
            QStringLiteral("Samotné --silso nebere další soubory („%1“).").arg(invocation.files.first()));
      invocation.command = Command::Silso;
      invocation.value = invocation.silso;
      return invocation;
    }
    if (!invocation.files.isEmpty())
      return UsageError(QStringLiteral("Chybí příkaz: soubory „%1“ bez příkazu (například --check nebo --k).")
                            .arg(invocation.files.join(QStringLiteral("“, „"))));
    return UsageError(
        QStringLiteral("Chybí příkaz (například --check, --chart, --archive, --series, --k nebo --silso)."));
  }
  const QString flag = QString::fromUtf16(chosen->flag);
  for (const QString &option : kOptions)
    if (parser->isSet(option) && !chosen->options.contains(option))
      return UsageError(QStringLiteral("Volba --%1 nepatří k příkazu --%2.").arg(option, flag));
  if (!chosen->takesFiles && !invocation.files.isEmpty())
    return UsageError(
        QStringLiteral("Příkaz --%1 nebere další soubory („%2“).").arg(flag, invocation.files.first()));
  invocation.command = chosen->command;
  switch (chosen->command) {
    case Command::Check:
      if (invocation.files.isEmpty())
        return UsageError(QStringLiteral("--check potřebuje aspoň jeden soubor protokolu."));
      break;
    case Command::Chart:
    case Command::Butterfly:
      invocation.value = parser->value(flag);
      if (invocation.output.isEmpty())
        return UsageError(QStringLiteral("--%1 potřebuje --output VÝSTUP.png nebo .pdf.").arg(flag));
      if (invocation.size.isEmpty()) invocation.size = QStringLiteral("1600x1000");
      break;
    case Command::Archive:
      invocation.value = parser->value(flag);
      if (invocation.output.isEmpty())
        return UsageError(QStringLiteral("--archive potřebuje --output VÝSTUP.csv."));
      if (QFileInfo(invocation.output).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
        return UsageError(
            QStringLiteral(
                "Výstup --archive je tabulka CSV: zadejte --output s příponou .csv („%1“ ji nemá).")
                .arg(invocation.output));
      break;
    case Command::Series: {
      invocation.value = parser->value(flag);
      if (invocation.output.isEmpty())
        return UsageError(QStringLiteral("--series potřebuje --output VÝSTUP.csv."));
      const auto isCsv = [](const QString &path) {
        return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
      };
      for (const QString &path : {invocation.output, invocation.coefficients})
        if (!path.isEmpty() && !isCsv(path))
          return UsageError(
              QStringLiteral(
                  "Výstupy --series jsou tabulky CSV: zadejte soubor s příponou .csv („%1“ ji nemá).")
                  .arg(path));
      if (parser->isSet(QStringLiteral("reference")) && invocation.reference.trimmed().isEmpty())
        return UsageError(QStringLiteral("--reference potřebuje jméno pozorovatele."));
      break;
    }
    case Command::Booklet:
      invocation.value = parser->value(flag);
      if (invocation.output.isEmpty())
        return UsageError(QStringLiteral("--booklet potřebuje --output VÝSTUP.pdf."));
      if (QFileInfo(invocation.output).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return UsageError(
            QStringLiteral(
                "Výstup --booklet je dokument PDF: zadejte --output s příponou .pdf („%1“ ji nemá).")
                .arg(invocation.output));
      break;
    case Command::Ephemeris:
    case Command::Groups:
      invocation.value = parser->value(flag);
      break;
    case Command::K:
      if (invocation.silso.isEmpty())
        return UsageError(QStringLiteral("--k potřebuje --silso DENNÍ_SOUBOR."));
      if (invocation.files.isEmpty())
        return UsageError(QStringLiteral("--k potřebuje aspoň jeden protokol."));
      break;
    default:
      break;
  }
  return invocation;
}

int Run(const Invocation &invocation, QTextStream &out, QTextStream &err, const DrawingRunner &chart) {
  int status = kFailed;
  switch (invocation.command) {
    case Command::None:
      if (!invocation.refused.isEmpty()) {
        const std::unique_ptr<QCommandLineParser> parser = MakeParser();
        parser->parse(invocation.refused);
        err << parser->errorText() << u'\n' << QStringLiteral("Nápověda: protocol --help") << u'\n';
        break;
      }
      err << invocation.usageError << u'\n' << QStringLiteral("Nápověda: protocol --help") << u'\n';
      break;
    case Command::Help:
      out << HelpText();
      status = kDone;
      break;
    case Command::Version:
      out << QStringLiteral("protocol %1\n").arg(QCoreApplication::applicationVersion());
      status = kDone;
      break;
    case Command::Check:
      status = RunCheck(invocation.files, out, err);
      break;
    case Command::Chart:
    case Command::Butterfly:
    case Command::Booklet:
      if (chart) {
        status = chart(invocation.value, invocation.output, invocation.size, err);
      } else {
        err << QStringLiteral("Tato sestava programu neumí kreslit grafy.") << u'\n';
      }
      break;
    case Command::Archive:
      status = RunArchive(invocation.value, invocation.output, err);
      break;
    case Command::K:
      status = RunK(invocation.files, invocation.silso, out, err);
      break;
    case Command::Silso:
      status = RunSilso(invocation.value, out, err);
      break;
    case Command::Ephemeris:
      status = RunEphemeris(invocation.value, invocation.point, out, err);
      break;
    case Command::Groups:
      status = RunGroups(invocation.value, out, err);
      break;
    case Command::Series:
      status =
          RunSeries(invocation.value, invocation.output, invocation.coefficients, invocation.reference, err);
      break;
  }
  out.flush();
  err.flush();
  return status;
}

}  // namespace cli
