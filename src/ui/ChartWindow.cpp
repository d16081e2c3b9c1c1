#include "ui/ChartWindow.h"

#include "ui/Fonts.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChartWindow::ChartWindow(QWidget *owner, Prompts &prompts, const QString &dataDirectory)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      prompts_(prompts),
      dataDirectory_(dataDirectory) {
  setObjectName(QStringLiteral("ChartWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(SansFont(14));
  resize(1000, 760);
  Page = new MonthPage(this);
  ShowRS = new QCheckBox(QStringLiteral("rS"), this);
  ShowRJ = new QCheckBox(QStringLiteral("rJ"), this);
  ShowRc = new QCheckBox(QStringLiteral("rc"), this);
  SavePicture = new QPushButton(QStringLiteral("Uložit obrázek…"), this);
  ShowRS->setObjectName(QStringLiteral("ShowRS"));
  ShowRJ->setObjectName(QStringLiteral("ShowRJ"));
  ShowRc->setObjectName(QStringLiteral("ShowRc"));
  SavePicture->setObjectName(QStringLiteral("SavePicture"));

  auto *strip = new QHBoxLayout;
  strip->addWidget(new QLabel(QStringLiteral("Přidat řady:"), this));
  strip->addWidget(ShowRS);
  strip->addWidget(ShowRJ);
  strip->addWidget(ShowRc);
  strip->addStretch(1);
  strip->addWidget(SavePicture);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(strip);
  layout->addWidget(Page, 1);

  for (QCheckBox *box : {ShowRS, ShowRJ, ShowRc})
    connect(box, &QCheckBox::toggled, this, &ChartWindow::redraw);
  connect(SavePicture, &QPushButton::clicked, this, &ChartWindow::SavePictureClick);
}

void ChartWindow::setFigures(const stats::MonthFigures &figures, const QString &title,
                             const QString &pictureName) {
  figures_ = figures;
  pictureName_ = pictureName;
  setWindowTitle(title);
  Page->setTitle(title);
  redraw();
}

void ChartWindow::redraw() {
  Page->setFigures(figures_, {ShowRS->isChecked(), ShowRJ->isChecked(), ShowRc->isChecked()});
}

void ChartWindow::SavePictureClick() {
  Guarded(prompts_, this, [&] {
    const QString path = prompts_.saveFileName(this, QDir(dataDirectory_).filePath(pictureName_),
                                               QStringLiteral("Obrázek PNG (*.png);;Dokument PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (IsPictureExtension(path) && QFileInfo::exists(path) &&
        !prompts_.askYesNo(this, QStringLiteral("Soubor  ") + QFileInfo(path).fileName() +
                                     QStringLiteral("  již existuje.   Přepsat ? ")))
      return;
    SaveMonthPicture(*Page, path);
  });
}
