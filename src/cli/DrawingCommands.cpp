#include "cli/DrawingCommands.h"

#include <QFileInfo>

namespace cli {

namespace {

QString CheckPicture(Invocation &invocation) {
  if (invocation.output.isEmpty())
    return QStringLiteral("--%1 potřebuje --output VÝSTUP.png nebo .pdf.").arg(invocation.command->flag);
  if (invocation.size.isEmpty()) invocation.size = QStringLiteral("1600x1000");
  return {};
}

QString CheckBooklet(Invocation &invocation) {
  if (invocation.output.isEmpty()) return QStringLiteral("--booklet potřebuje --output VÝSTUP.pdf.");
  if (QFileInfo(invocation.output).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
    return QStringLiteral(
               "Výstup --booklet je dokument PDF: zadejte --output s příponou .pdf („%1“ ji nemá).")
        .arg(invocation.output);
  return {};
}

}  // namespace

const CommandSpec &ChartSpec() {
  static const CommandSpec spec{
      QStringLiteral("chart"),
      QStringLiteral("SOUBOR"),
      QStringLiteral("Nakreslí graf měsíce z protokolu SOUBOR (jako okno Graf) do souboru --output "
                     "(.png nebo .pdf); velikost PNG dává --size."),
      {QStringLiteral("output"), QStringLiteral("size")},
      false,
      true,
      CheckPicture,
      nullptr};
  return spec;
}

const CommandSpec &ButterflySpec() {
  static const CommandSpec spec{
      QStringLiteral("butterfly"),
      QStringLiteral("SLOŽKA"),
      QStringLiteral("Nakreslí motýlí diagram všech tabulek skupin RRRRMM_ččč_kresby/skupiny.csv ve "
                     "SLOŽCE (skupina jako značka v datu a heliografické šířce, sever nahoře) do "
                     "--output (.png nebo .pdf); velikost PNG dává --size."),
      {QStringLiteral("output"), QStringLiteral("size")},
      false,
      true,
      CheckPicture,
      nullptr};
  return spec;
}

const CommandSpec &BookletSpec() {
  static const CommandSpec spec{
      QStringLiteral("booklet"),
      QStringLiteral("SOUBOR"),
      QStringLiteral("Zapíše knihu kreseb měsíce do --output VÝSTUP.pdf: stranu protokolu SOUBOR a za "
                     "ní stranu každé kresby ze složky RRRRMM_ččč_kresby vedle něj (sken s "
                     "heliografickou sítí okamžiku pozorování a skupinami, tabulka skupin a počty "
                     "dne). Skeny, které nešlo přečíst, vypíše na standardní chybový výstup."),
      {QStringLiteral("output")},
      false,
      true,
      CheckBooklet,
      nullptr};
  return spec;
}

}  // namespace cli
