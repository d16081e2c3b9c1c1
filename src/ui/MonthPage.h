#pragma once
// The picture of one month (the chart of daily r with rS, rJ and rc when chosen and its mean,
// the calendar of observed and spotless days, the hemispheres), which the Graf window shows
// and saves as a PNG or a PDF.

#include "plot/Charts.h"
#include "silso/SilsoReader.h"
#include "stats/MonthSeries.h"
#include "ui/PictureView.h"

class MonthPage : public PictureView {
  Q_OBJECT
 public:
  explicit MonthPage(QWidget *parent = nullptr);

  using Extras = plot::MonthExtras;
  // Further series without any point are left out. With a daily SILSO series the
  // international number of the month's days is drawn too (provisional values hollow), and
  // with a hemispheric one its north and south beside rS and rJ; the source is then credited.
  void setFigures(const stats::MonthFigures &figures, Extras extras, const silso::Series *daily = nullptr,
                  const silso::Series *hemispheric = nullptr);
  void setTitle(const QString &title);

 private:
  void relayout();

  stats::MonthFigures figures_;
  Extras extras_;
  plot::MonthInternational international_;
  QString title_;
};
