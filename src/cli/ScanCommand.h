#pragma once
// protocol --scan: what Kresba would propose on a scan, for scripts and for checking a batch
// of scans. Decodes the scan with Qt Gui, so it runs in the drawing part of the program.

#include "cli/Command.h"

#include <QTextStream>

namespace cli {

// Prints "disk: x=… y=… r=…", a line per proposed group and "celkem: g=… f=… r=…" (with the
// zone's and hemispheres' counts when the moment is known). Returns 0; 1 with the reason on
// `err` when the disk is doubtful; 2 when the scan cannot be read or no disk is found on it.
int RunScan(const Invocation &invocation, QTextStream &out, QTextStream &err);

}  // namespace cli
