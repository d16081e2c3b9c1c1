#pragma once
// A widget that shows one of the core's pictures: it lays its picture out for its own size
// whenever it is painted.

#include "paint/PicturePainter.h"
#include "plot/Picture.h"

#include <QWidget>

class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget *parent = nullptr);
  void setLayoutFunction(PictureLayout layout);
  const PictureLayout &layoutFunction() const { return layout_; }
  // The picture as it is shown at the widget's present size.
  plot::Picture picture() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  PictureLayout layout_;
};
