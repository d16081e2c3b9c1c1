#pragma once
// The windows that follow the main window's sheet: Kontrola's list and every open Graf.
// The main window tells it each change of the sheet once; it passes the change on to
// whichever of them are still open. It owns none of them.

#include "checks/DayChecks.h"
#include "sheet/ProtocolSheet.h"

#include <QList>
#include <QPointer>
#include <vector>

class ChartWindow;
class CheckWindow;

class SheetFollowers {
 public:
  void setCheckWindow(CheckWindow *window);
  CheckWindow *checkWindow() const;
  void addChart(ChartWindow *window);

  // The sheet as it stands (header from the controls), its month's days and Kontrola's
  // warnings about it.
  void push(const sheet::ProtocolSheet &current, int days, const std::vector<checks::Warning> &warnings);

 private:
  QPointer<CheckWindow> check_;
  QList<QPointer<ChartWindow>> charts_;
};
