#include "ui/PictureView.h"

#include <QPainter>

PictureView::PictureView(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::setLayoutFunction(PictureLayout layout) {
  layout_ = std::move(layout);
  update();
}

plot::Picture PictureView::picture() const {
  return layout_ ? layout_(QSizeF(size())) : plot::Picture{};
}

void PictureView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintPicture(painter, picture());
}
