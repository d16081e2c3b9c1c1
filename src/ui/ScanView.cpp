#include "ui/ScanView.h"

#include "drawing/Angles.h"
#include "paint/PicturePainter.h"
#include "plot/DrawingPicture.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace drawing;

ScanView::ScanView(QWidget *parent) : QWidget(parent) {
  setMinimumSize(480, 480);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScanView::setContent(const QImage *scan, const DayDrawing *drawing, const Ephemeris *ephemeris,
                          const std::vector<Group> *groups, const std::vector<QPointF> *rim, int selected) {
  scan_ = scan;
  drawing_ = drawing;
  ephemeris_ = ephemeris;
  groups_ = groups;
  rim_ = rim;
  selected_ = selected;
  update();
}

void ScanView::setProposed(std::vector<QPointF> spots) {
  proposed_ = std::move(spots);
  update();
}

double ScanView::scale() const {
  if (!scan_ || scan_->isNull()) return 1;
  return std::min(width() / double(scan_->width()), height() / double(scan_->height()));
}

QPointF ScanView::offset() const {
  if (!scan_ || scan_->isNull()) return {};
  return {(width() - scan_->width() * scale()) / 2, (height() - scan_->height() * scale()) / 2};
}

QPointF ScanView::scanPoint(QPointF viewPoint) const {
  return (viewPoint - offset()) / scale();
}

QPointF ScanView::viewPoint(QPointF scanPoint) const {
  return scanPoint * scale() + offset();
}

void ScanView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(120, 120, 120));
  if (!scan_ || scan_->isNull() || !drawing_) {
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter,
                     QStringLiteral("Načtěte sken kresby tlačítkem „Načíst sken…“."));
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(offset(), QSizeF(scan_->size()) * scale()), *scan_);
  const auto at = [&](QPointF xy) { return viewPoint(DiskToScan(*drawing_, xy)); };
  PaintPicture(painter, plot::DrawingOverlay(ephemeris_, groups_ ? *groups_ : std::vector<Group>(), at, {},
                                             selected_));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 120, 0), 2));
  for (const QPointF &p : proposed_) painter.drawEllipse(viewPoint(p), 7, 7);
  if (rim_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 255));
    for (const QPointF &p : *rim_) painter.drawEllipse(viewPoint(p), 4, 4);
  }
}

void ScanView::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !scan_ || scan_->isNull() || !drawing_) return;
  drag_ = Drag::Pressed;
  pressed_ = event->position();
  pressedDisk_ = drawing_->disk;
}

void ScanView::mouseMoveEvent(QMouseEvent *event) {
  if (drag_ == Drag::None || !drawing_) return;
  const QPointF now = event->position();
  if (drag_ == Drag::Pressed) {
    if (QLineF(pressed_, now).length() < QApplication::startDragDistance()) return;
    // What the press was on: the letter S, the rim, or the disk's inside.
    const QPointF north = viewPoint(DiskToScan(*drawing_, {0, 1.09}));
    const QPointF centre = viewPoint({pressedDisk_.x, pressedDisk_.y});
    const double fromCentre = QLineF(centre, pressed_).length(), radius = pressedDisk_.r * scale();
    if (QLineF(north, pressed_).length() < 16)
      drag_ = Drag::North;
    else if (std::abs(fromCentre - radius) < 10)
      drag_ = Drag::Rim;
    else if (fromCentre < radius)
      drag_ = Drag::Move;
    else {
      drag_ = Drag::None;  // outside the disk: nothing to drag
      return;
    }
  }
  const QPointF at = scanPoint(now);
  switch (drag_) {
    case Drag::North:
      emit northDragged(std::atan2(at.x() - pressedDisk_.x, pressedDisk_.y - at.y()) / kDegree);
      break;
    case Drag::Rim:
      if (const double r = QLineF(QPointF(pressedDisk_.x, pressedDisk_.y), at).length(); r >= 10)
        emit diskDragged({pressedDisk_.x, pressedDisk_.y, r});
      break;
    case Drag::Move: {
      const QPointF shift = at - scanPoint(pressed_);
      emit diskDragged({pressedDisk_.x + shift.x(), pressedDisk_.y + shift.y(), pressedDisk_.r});
      break;
    }
    default:
      break;
  }
}

void ScanView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = drag_ == Drag::Pressed;
  drag_ = Drag::None;
  if (click && scan_ && !scan_->isNull()) emit clicked(scanPoint(pressed_));
}
