#pragma once
// TForm2, the legend window: six usage notes. Each "Legenda" click opens another one;
// it is owned by the main window, frees itself when closed and goes with the main window.

#include <QStringList>
#include <QWidget>

class QLabel;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(QWidget *owner);

  // The six notes, in order.
  static const QStringList &LegendLines();

  QLabel *Label1;  // the notes

 private:
  void FormCreate();
};
