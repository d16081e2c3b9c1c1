#pragma once
// protocol --chart: the Graf picture of one protocol, written without a window. It paints
// with QPainter, so it needs a QGuiApplication, which the program starts for this command.

#include "sheet/ProtocolSheet.h"

#include <QSize>
#include <QString>
#include <QTextStream>
#include <optional>

namespace cli {

// Reads the protocol as the program's features do and writes its picture to `output` (.png
// of `size` pixels, "ŠxV", or a one-page .pdf). Returns 0, or 2 with a Czech message on
// `err` for an unreadable protocol, a bad size, another extension, an output that is the
// protocol itself, or an output that cannot be written (nothing is then left half-written).
int RunChart(const QString &protocol, const QString &output, const QString &size, QTextStream &err);

// The sizes a PNG may have: the page needs 640 x 400 to hold its chart, calendar and texts.
constexpr QSize kMinimumPictureSize(640, 400), kMaximumPictureSize(10000, 10000);

// "1600x1000" as a size; nothing for anything else, or for a size outside the two above.
std::optional<QSize> ParseSize(const QString &text);
// The same, throwing sheet::ProtocolError with the Czech message naming the sizes allowed.
QSize PictureSize(const QString &text);

// The protocol named on the command line, read as the program's features read it; throws
// sheet::ProtocolError with the path before the reason.
sheet::ProtocolSheet ReadProtocolArgument(const QString &path);

// How many pixels of the PNG one unit of the page takes: 1 up to 800 x 500, up to 2 beyond.
double PictureScale(QSize pixels);

}  // namespace cli
