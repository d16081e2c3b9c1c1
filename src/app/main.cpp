// The program: the Czech application, its main window and the message loop.

#include "ui/Prompts.h"
#include "ui/prazd.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Protokol"));

  // Czech whatever the system locale says: standard buttons read "Ano" and "Ne".
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  QTranslator qtTranslator;
  if (qtTranslator.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);

  QtPrompts prompts;
  auto *window = new TForm1(QDir::currentPath(), prompts);
  window->setAttribute(Qt::WA_DeleteOnClose);  // closing it frees it and ends the program
  return QApplication::exec();
}
