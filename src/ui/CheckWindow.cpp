#include "ui/CheckWindow.h"

#include "drawing/DrawingFolder.h"
#include "paint/Fonts.h"
#include "ui/ScreenFit.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Where a finding is: its day, the header, or the month's drawings.
QString Place(const checks::Warning &w) {
  if (w.day > 0) return QString::number(w.day);
  if (w.headerField < 0 && w.column == drawing::kGroupTableName) return QStringLiteral("kresby");
  return QStringLiteral("hlavička");
}

}  // namespace

CheckWindow::CheckWindow(QWidget *owner) : QWidget(owner, kOwnedWindowFlags) {
  setObjectName(QStringLiteral("CheckWindow"));
  setWindowTitle(QStringLiteral("Kontrola"));
  setFont(SansFont(14));
  resize(760, 360);
  auto *layout = new QVBoxLayout(this);
  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("Summary"));
  Summary->setWordWrap(true);
  List = new QTreeWidget(this);
  List->setObjectName(QStringLiteral("List"));
  List->setRootIsDecorated(false);
  List->setUniformRowHeights(true);
  List->setColumnCount(3);
  List->setHeaderLabels({QStringLiteral("Den"), QStringLiteral("Sloupec"), QStringLiteral("Zpráva")});
  List->header()->setStretchLastSection(true);
  List->setColumnWidth(0, 60);
  List->setColumnWidth(1, 140);
  List->setWordWrap(true);
  layout->addWidget(Summary);
  layout->addWidget(List);
  connect(List, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem *item) { emit warningChosen(List->indexOfTopLevelItem(item)); });
}

void CheckWindow::setWarnings(const std::vector<checks::Warning> &warnings) {
  const int current = List->currentIndex().row();
  List->clear();
  QList<QTreeWidgetItem *> items;
  for (const checks::Warning &w : warnings) {
    auto *item = new QTreeWidgetItem({Place(w), w.column, w.message});
    item->setToolTip(2, w.message);
    items << item;
  }
  List->addTopLevelItems(items);
  if (current >= 0 && current < List->topLevelItemCount()) List->setCurrentItem(List->topLevelItem(current));
  List->setVisible(!warnings.empty());
  Summary->setText(warnings.empty() ? QStringLiteral("Kontrola nenašla žádnou nesrovnalost.")
                                    : checks::FindingsCount(int(warnings.size())) + u':');
}
