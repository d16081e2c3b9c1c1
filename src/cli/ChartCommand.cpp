#include "cli/ChartCommand.h"

#include "cli/CheckCommand.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"
#include "stats/MonthSeries.h"
#include "ui/MonthPage.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace cli {

std::optional<QSize> ParseSize(const QString &text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[x×](\\d{1,5})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  if (size.width() < 200 || size.height() < 150 || size.width() > 10000 || size.height() > 10000)
    return std::nullopt;
  return size;
}

int RunChart(const QString &protocol, const QString &output, const QString &sizeText, QTextStream &err) {
  try {
    const std::optional<QSize> pixels = ParseSize(sizeText);
    if (!pixels)
      throw sheet::ProtocolError(
          QStringLiteral("Neplatný rozměr „%1“: zadejte ŠxV od 200x150 do 10000x10000, např. 1600x1000.")
              .arg(sizeText));
    const QSize size = *pixels;
    if (!IsPictureExtension(output))
      throw sheet::ProtocolError(
          QStringLiteral("Výstup „%1“: přípona musí být .png nebo .pdf; nic nebylo uloženo.").arg(output));
    if (files::SameFile(output, protocol)) throw sheet::ProtocolError(files::OutputIsInputMessage());
    sheet::ProtocolSheet sheet;
    try {
      files::ReadProtocolForUse(protocol, sheet);
    } catch (const sheet::ProtocolError &error) {
      throw sheet::ProtocolError(QStringLiteral("%1: %2").arg(protocol, error.message()));
    }
    MonthPage page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    // The PNG has twice the page's pixels: the page is laid out at half the size asked for.
    page.resize(size / 2);
    // Every further series the protocol has, as if all its check boxes were ticked.
    page.setTitle(ChartTitle(sheet));
    page.setFigures(stats::ComputeMonthFigures(sheet), {true, true, true});
    page.show();                        // lays the page out; nothing reaches a screen
    QCoreApplication::processEvents();  // the chart places its axes and series
    SaveMonthPicture(page, output);
  } catch (const sheet::ProtocolError &error) {
    err << error.message() << Qt::endl;
    return kFailed;
  }
  return kDone;
}

}  // namespace cli
