#pragma once
// The Graf window: the picture of the month as the main window's sheet stands, with check
// boxes for the further series, "Uložit obrázek…", the import of the international sunspot
// number files (WDC-SILSO) and the observer's personal k for the month, the year or a range
// of months. One opens per click; each is owned by the main window, frees itself when
// closed and goes with the main window. The main window hands it the sheet whenever it
// changes.

#include "silso/SilsoReader.h"
#include "stats/PersonalK.h"
#include "ui/MonthPage.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class Prompts;

class ChartWindow : public QWidget {
  Q_OBJECT
 public:
  // Imported SILSO files are kept in storeDirectory (the program's data folder).
  ChartWindow(QWidget *owner, Prompts &prompts, const QString &dataDirectory, const QString &storeDirectory);

  // The figures to draw, the sheet they come from, the window's title ("Graf – 03/2018,
  // stanice 042") and the name the picture is offered under (the protocol's with ".png").
  void setFigures(const stats::MonthFigures &figures, const sheet::ProtocolSheet &sheet, const QString &title,
                  const QString &pictureName);

  MonthPage *Page;           // the chart, the calendar and the hemispheres
  QCheckBox *ShowRS;         // "rS"
  QCheckBox *ShowRJ;         // "rJ"
  QCheckBox *ShowRc;         // "rc"
  QPushButton *SavePicture;  // "Uložit obrázek…"
  QPushButton *LoadSilso;    // "Načíst data SILSO…"
  QLabel *SilsoStatus;       // what is imported, with the source's credit
  QComboBox *KPeriod;        // the month shown, its year, or the months from..to
  QDateEdit *KFrom, *KTo;    // the range of months
  QLabel *KResult;           // "k=0,800 n=10 sigma=0,000 kLS=0,800"
  PictureView *KScatter;     // SN against r with the line SN = k·r

 private:
  void redraw();
  void updateK();
  void SavePictureClick();
  void LoadSilsoClick();

  Prompts &prompts_;
  const QString dataDirectory_, storeDirectory_;
  stats::MonthFigures figures_;
  sheet::ProtocolSheet sheet_;
  QString pictureName_;
  std::optional<silso::Series> daily_, hemispheric_;
  stats::StationProtocols protocols_;  // the station's protocols, read again only when changed
};
