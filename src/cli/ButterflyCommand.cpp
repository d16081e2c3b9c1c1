#include "cli/ButterflyCommand.h"

#include "cli/ChartCommand.h"
#include "cli/ExitStatus.h"
#include "drawing/Butterfly.h"
#include "paint/PicturePainter.h"
#include "plot/Charts.h"
#include "sheet/ProtocolError.h"

namespace cli {

int RunButterfly(const QString &folder, const QString &output, const QString &sizeText, QTextStream &err) {
  return Guarded(err, [&] {
    const QSize pixels = PictureSize(sizeText);
    if (!IsPictureExtension(output))
      throw sheet::ProtocolError(
          QStringLiteral("Výstup „%1“: přípona musí být .png nebo .pdf; nic nebylo uloženo.").arg(output));
    const drawing::Butterfly butterfly = drawing::ButterflyOf(folder);
    const double scale = PictureScale(pixels);
    SavePictureFile([&](QSizeF size) { return plot::ButterflyPicture(butterfly, size); },
                    QSizeF(pixels.width() / scale, pixels.height() / scale), scale, output,
                    plot::kButterflyTitle);
    for (const auto &[table, why] : butterfly.skipped) err << table << ": " << why << '\n';
    err.flush();
    return butterfly.skipped.empty() ? kDone : kFindings;
  });
}

}  // namespace cli
