#pragma once
// protocol --chart: the Graf picture of one protocol, written without a window. It needs
// the window layer's page and an application object on Qt's offscreen platform, which the
// program starts for this command.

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

// "1600x1000" as a size; nothing for anything else, or for less than 200 x 150 or more
// than 10000 x 10000 pixels.
std::optional<QSize> ParseSize(const QString &text);

}  // namespace cli
