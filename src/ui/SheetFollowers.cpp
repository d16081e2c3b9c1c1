#include "ui/SheetFollowers.h"

#include "files/ProtocolFile.h"
#include "sheet/WholeNumber.h"
#include "stats/MonthSeries.h"
#include "ui/ChartWindow.h"
#include "ui/CheckWindow.h"

void SheetFollowers::setCheckWindow(CheckWindow *window) {
  check_ = window;
}

CheckWindow *SheetFollowers::checkWindow() const {
  return check_;
}

void SheetFollowers::addChart(ChartWindow *window) {
  charts_ << window;
}

void SheetFollowers::push(const sheet::ProtocolSheet &current, int days,
                          const std::vector<checks::Warning> &warnings) {
  if (check_) check_->setWarnings(warnings);
  charts_.removeAll(nullptr);
  if (charts_.isEmpty()) return;
  const std::optional<int> month = sheet::TryParseWholeNumber(current.header(sheet::kMonth));
  const std::optional<int> year = sheet::TryParseWholeNumber(current.header(sheet::kYear));
  const stats::MonthFigures figures =
      stats::ComputeMonthFigures(current, days, month.value_or(0), year.value_or(0), warnings);
  const QString picture = files::ProtocolPictureName(current);
  for (const QPointer<ChartWindow> &window : charts_)
    window->setFigures(figures, current, plot::ChartTitle(current), picture);
}
