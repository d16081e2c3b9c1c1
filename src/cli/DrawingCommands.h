#pragma once
// The commands that draw (--chart, --butterfly, --booklet) as the command line's registry lists
// them: parsed and checked with Qt Core alone, run by the drawing part of the program, which
// holds what runs each (app/DrawMain.cpp).

#include "cli/Command.h"

#include <QDateTime>

#include <optional>

namespace cli {

const Command &ChartCommand();
const Command &ButterflyCommand();
const Command &BookletCommand();
const Command &ScanCommand();

// The drawing --scan describes: its orientation from --mirror, --north and --angle, and the
// moment from --moment (none when not given). The values were checked when parsed.
struct ScanSettings {
  int quarterTurns = 0;
  double fineAngle = 0;
  bool mirrored = false;
  std::optional<QDateTime> moment;
};
ScanSettings ScanSettingsOf(const Invocation &invocation);

}  // namespace cli
