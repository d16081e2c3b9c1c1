#pragma once
// The Graf window: the picture of the month as the main window's sheet stands, with check
// boxes for the further series and "Uložit obrázek…". One opens per click; each is owned
// by the main window, frees itself when closed and goes with the main window. The main
// window hands it new figures whenever the sheet changes.

#include "ui/MonthPage.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class Prompts;

class ChartWindow : public QWidget {
  Q_OBJECT
 public:
  ChartWindow(QWidget *owner, Prompts &prompts, const QString &dataDirectory);

  // The figures to draw, the window's title ("Graf – 03/2018, stanice 042") and the name
  // the picture is offered under (the protocol's name with ".png").
  void setFigures(const stats::MonthFigures &figures, const QString &title, const QString &pictureName);

  MonthPage *Page;           // the chart, the calendar and the hemispheres
  QCheckBox *ShowRS;         // "rS"
  QCheckBox *ShowRJ;         // "rJ"
  QCheckBox *ShowRc;         // "rc"
  QPushButton *SavePicture;  // "Uložit obrázek…"

 private:
  void redraw();
  void SavePictureClick();

  Prompts &prompts_;
  const QString dataDirectory_;
  stats::MonthFigures figures_;
  QString pictureName_;
};
