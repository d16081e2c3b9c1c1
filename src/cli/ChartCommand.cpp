#include "cli/ChartCommand.h"

#include "cli/ExitStatus.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "paint/PicturePainter.h"
#include "plot/Charts.h"
#include "sheet/ProtocolError.h"
#include "stats/MonthSeries.h"

#include <QRegularExpression>

#include <algorithm>

namespace cli {

std::optional<QSize> ParseSize(const QString &text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[x×](\\d{1,5})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
  if (size.width() < kMinimumPictureSize.width() || size.height() < kMinimumPictureSize.height() ||
      size.width() > kMaximumPictureSize.width() || size.height() > kMaximumPictureSize.height())
    return std::nullopt;
  return size;
}

QSize PictureSize(const QString &text) {
  const std::optional<QSize> size = ParseSize(text);
  if (!size)
    throw sheet::ProtocolError(
        QStringLiteral("Neplatný rozměr „%1“: zadejte ŠxV od %2x%3 do %4x%5, např. 1600x1000.")
            .arg(text)
            .arg(kMinimumPictureSize.width())
            .arg(kMinimumPictureSize.height())
            .arg(kMaximumPictureSize.width())
            .arg(kMaximumPictureSize.height()));
  return *size;
}

double PictureScale(QSize pixels) {
  // The page is laid out at 800 x 500 or more; a larger picture is drawn up to twice as
  // large, so its letters stay legible rather than small.
  return std::clamp(std::min(pixels.width() / 800.0, pixels.height() / 500.0), 1.0, 2.0);
}

sheet::ProtocolSheet ReadProtocolArgument(const QString &path) {
  sheet::ProtocolSheet sheet;
  try {
    files::ReadProtocolForUse(path, sheet);
  } catch (const sheet::ProtocolError &error) {
    throw sheet::ProtocolError(QStringLiteral("%1: %2").arg(path, error.message()));
  }
  return sheet;
}

int RunChart(const QString &protocol, const QString &output, const QString &sizeText, QTextStream &err) {
  return Guarded(err, [&] {
    const QSize pixels = PictureSize(sizeText);
    if (!IsPictureExtension(output))
      throw sheet::ProtocolError(
          QStringLiteral("Výstup „%1“: přípona musí být .png nebo .pdf; nic nebylo uloženo.").arg(output));
    if (files::SameFile(output, protocol)) throw sheet::ProtocolError(files::OutputIsInputMessage());
    sheet::ProtocolSheet sheet = ReadProtocolArgument(protocol);
    // Every further series the protocol has, as if all its check boxes were ticked.
    const stats::MonthFigures figures = stats::ComputeMonthFigures(sheet);
    const QString title = plot::ChartTitle(sheet);
    const double scale = PictureScale(pixels);
    SavePictureFile(
        [&](QSizeF size) {
          return plot::MonthPicture(figures, {true, true, true}, {}, title, size);
        },
        QSizeF(pixels.width() / scale, pixels.height() / scale), scale, output, plot::kMonthPictureTitle);
    return kDone;
  });
}

}  // namespace cli
