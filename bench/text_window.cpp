// A second floor for start-up figures: the bare window with one label and one edit field,
// so the cost of loading fonts and the style, which any form with text pays, shows apart.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Text"));
  window.resize(1115, 900);
  (new QLabel(QStringLiteral("Rok:"), &window))->move(10, 10);
  (new QLineEdit(QStringLiteral("2018"), &window))->move(60, 10);
  window.show();
  return QApplication::exec();
}
