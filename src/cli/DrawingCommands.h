#pragma once
// The commands that draw (--chart, --butterfly, --booklet) as the command line's registry lists
// them: parsed and checked with Qt Core alone, run by the drawing part of the program, which
// holds what runs each (app/DrawMain.cpp).

#include "cli/CommandSpec.h"

namespace cli {

const CommandSpec &ChartSpec();
const CommandSpec &ButterflySpec();
const CommandSpec &BookletSpec();

}  // namespace cli
