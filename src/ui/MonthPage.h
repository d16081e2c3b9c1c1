#pragma once
// The picture of one month: the chart of daily r (with rS, rJ and rc when chosen) and its
// mean, the calendar of observed and spotless days, and the hemispheres. It only draws
// the figures the core computed. The Graf window shows it; the same page is saved as a
// PNG or a PDF, from the window or from the command line.

#include "silso/SilsoReader.h"
#include "stats/MonthSeries.h"

#include <QSize>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;

// The calendar of the month in weeks from Monday, each day marked observed, spotless or
// not observed.
class CalendarView : public QWidget {
  Q_OBJECT
 public:
  explicit CalendarView(QWidget *parent = nullptr);
  void setFigures(const stats::MonthFigures &figures);
  QSize sizeHint() const override { return {238, 170}; }

  static const QColor kObserved, kSpotless, kNotObserved;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  stats::MonthFigures figures_;
};

class MonthPage : public QWidget {
  Q_OBJECT
 public:
  explicit MonthPage(QWidget *parent = nullptr);

  // Which of the further series the chart shows beside r.
  struct Extras {
    bool rS = false, rJ = false, rc = false;
  };
  // Further series without any point are left out. With a daily SILSO series the
  // international number of the month's days is drawn too (provisional values hollow), and
  // with a hemispheric one its north and south beside rS and rJ; the source is then credited.
  void setFigures(const stats::MonthFigures &figures, Extras extras, const silso::Series *daily = nullptr,
                  const silso::Series *hemispheric = nullptr);
  void setTitle(const QString &title);

  QChart *chart() const { return chart_; }

 private:
  QLabel *title_;
  QChart *chart_;
  QChartView *view_;
  CalendarView *calendar_;
  QLabel *calendarText_;
  QLabel *hemispheres_;
  QLabel *credit_;
};

// Removes every series and axis of a chart, to draw it anew.
void ClearChart(QChart *chart);

// "Graf – 03/2018, stanice 042": the month as two digits when it is one, else as typed.
QString ChartTitle(const sheet::ProtocolSheet &sheet);

// Saves the page as one PNG (at twice its pixels, so it stays sharp on a fine screen or a
// web page) or as a one-page PDF, chosen by the file's extension (.png, .pdf in any case).
// Written through a temporary file: never half. Throws ProtocolError with a Czech message
// for another extension or a file that cannot be written.
void SaveMonthPicture(MonthPage &page, const QString &path);

// Whether the path's extension is one SaveMonthPicture writes.
bool IsPictureExtension(const QString &path);
