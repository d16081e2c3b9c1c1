#pragma once
// TForm2, the legend window: six usage notes, and under them the definitions behind the
// program's computed figures (the network's series). Each "Legenda" click opens another one;
// it is owned by the main window, frees itself when closed and goes with the main window.

#include <QStringList>
#include <QWidget>

class QLabel;
class QTextBrowser;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(QWidget *owner);

  // The six notes, in order.
  static const QStringList &LegendLines();
  // The definitions, as rich text.
  static QString DefinitionsHtml();

  QLabel *Label1;             // the notes
  QTextBrowser *Definitions;  // the definitions, under the notes

 private:
  void FormCreate();
};
