#include "ui/MonthPage.h"

#include "sheet/WholeNumber.h"

#include <optional>

#include <QPainter>

MonthPage::MonthPage(QWidget *parent) : PictureView(parent) {
  setObjectName(QStringLiteral("MonthPage"));
  setMinimumSize(640, 480);
  relayout();
}

void MonthPage::setFigures(const stats::MonthFigures &figures, Extras extras, const silso::Series *daily,
                           const silso::Series *hemispheric) {
  figures_ = figures;
  extras_ = extras;
  international_ = plot::InternationalOfMonth(figures, daily, hemispheric);
  relayout();
}

void MonthPage::setTitle(const QString &title) {
  title_ = title;
  relayout();
}

void MonthPage::relayout() {
  // The layout holds its own copy of the figures, so a saved picture is the one shown.
  setLayoutFunction(
      [figures = figures_, extras = extras_, international = international_, title = title_](QSizeF size) {
        return plot::MonthPicture(figures, extras, international, title, size);
      });
}
