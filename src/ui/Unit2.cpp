#include "ui/Unit2.h"

#include "ui/Fonts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TForm2::TForm2(QWidget *owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);  // closing it frees it
  setWindowTitle(QStringLiteral("Legenda"));
  setFont(SansFont(11));
  resize(806, 336);
  const QRect desktop = (owner ? owner->screen() : QGuiApplication::primaryScreen())->geometry();
  move(desktop.center() - rect().center());
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(SansFont(23));
  Label1->move(48, 40);
  FormCreate();
}

const QStringList &TForm2::LegendLines() {
  static const QStringList lines = {
      QStringLiteral("Při prvním spuštění  bude hlavička protokolu prázdná ."),
      QStringLiteral("Po druhé se již hlavička vyplní podle posledního uložení."),
      QStringLiteral("Kliknutím na stanici nebo čislo otevře se výběr stanice ze seznamu."),
      QStringLiteral("Sumace dat se provede kliknutím na řádku suma."),
      QStringLiteral("Data budou uložena jako CSV do adresáře kde je aplikace ."),
      QStringLiteral("Pozorvatele vyplňte ve formátu přijmení a jméno "),
  };
  return lines;
}

void TForm2::FormCreate() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(220, 220, 255));
  palette.setColor(QPalette::WindowText, Qt::black);  // readable on the fixed colour under any theme
  setPalette(palette);
  setAutoFillBackground(true);
  Label1->setText(LegendLines().join(u'\n'));
  Label1->adjustSize();
}
