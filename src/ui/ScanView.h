#pragma once
// The Kresba window's view of the day's scan.

#include "drawing/DiskFit.h"
#include "drawing/DrawingFolder.h"
#include "drawing/Ephemeris.h"
#include "drawing/GroupTable.h"

#include <QImage>
#include <QWidget>

#include <vector>

// The scan with the disk, the grid, the zone and the groups painted over it; reports clicks in
// the scan's pixels, and drags: inside the disk it moves, at its rim it grows or shrinks, at the
// letter S (north) it turns.
class ScanView : public QWidget {
  Q_OBJECT
 public:
  explicit ScanView(QWidget *parent = nullptr);
  void setContent(const QImage *scan, const drawing::DayDrawing *drawing, const drawing::Ephemeris *ephemeris,
                  const std::vector<drawing::Group> *groups, const std::vector<QPointF> *rim, int selected);
  // The drawn spots of the groups proposed, in the scan's pixels, marked until they are decided.
  void setProposed(std::vector<QPointF> spots);
  // The scan's pixel under a point of the view.
  QPointF scanPoint(QPointF viewPoint) const;
  QPointF viewPoint(QPointF scanPoint) const;

 signals:
  void clicked(QPointF scanPixel);
  void diskDragged(drawing::Circle disk);
  // North dragged to this direction on the scan, degrees clockwise from up.
  void northDragged(double angle);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  double scale() const;
  QPointF offset() const;

  const QImage *scan_ = nullptr;
  const drawing::DayDrawing *drawing_ = nullptr;
  const drawing::Ephemeris *ephemeris_ = nullptr;
  const std::vector<drawing::Group> *groups_ = nullptr;
  const std::vector<QPointF> *rim_ = nullptr;
  int selected_ = -1;
  std::vector<QPointF> proposed_;
  // A press of the left button, until it is released: a click, or once it moves, a drag.
  enum class Drag { None, Pressed, Move, Rim, North };
  Drag drag_ = Drag::None;
  QPointF pressed_;              // where, in the view
  drawing::Circle pressedDisk_;  // the disk as it was then
};
