#pragma once
// The list of Kontrola's warnings: one non-modal window, owned by the main window, that
// shows the warnings it is given in their order (day, column, message) and says so in one
// line when there are none. Activating a row (double-click or Enter) asks the owner to
// show that cell.

#include "checks/DayChecks.h"

#include <QWidget>
#include <vector>

class QLabel;
class QTreeWidget;

class CheckWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CheckWindow(QWidget *owner);

  void setWarnings(const std::vector<checks::Warning> &warnings);

  QLabel *Summary;    // the count of warnings, or that there are none
  QTreeWidget *List;  // one row per warning

 signals:
  // The row of the warning at this position in the last list given was activated.
  void warningChosen(int position);
};
