#pragma once
// protocol --butterfly: the butterfly diagram of a folder's group tables, without a window.

#include <QString>
#include <QTextStream>

namespace cli {

// Writes the diagram of every group table under `folder` to `output` (.png of `size`, or
// .pdf). Tables that could not be used go to `err`. Returns 0, 1 when tables were skipped,
// 2 with a Czech message for a folder that cannot be read or an output that cannot be written.
int RunButterfly(const QString &folder, const QString &output, const QString &size, QTextStream &err);

}  // namespace cli
