// Opening Graf on a full month: the time from the click on "Graf" to the chart's first
// paint in the new window, under a real X server (Xvfb). Prints the first opening (which
// loads the charting library) and the median of the next ten.

#include "FullMonth.h"
#include "ui/ChartWindow.h"
#include "ui/Prompts.h"
#include "ui/StringGrid.h"
#include "ui/prazd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

// Notes when the watched widget has been painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QtPrompts prompts;
  TForm1 form(dir.path(), dir.filePath(QStringLiteral("silso")), prompts);
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  const sheet::ProtocolSheet month = FullMonth();
  QAbstractItemModel *model = form.StringGrid1->model();
  for (int r = 2; r <= 32; ++r)
    for (int c = 1; c < sheet::kColumns; ++c) model->setData(model->index(r, c), month.cell(c, r));

  std::vector<double> times;
  for (int i = 0; i < 11; ++i) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(form.Graf, Qt::LeftButton);
    ChartWindow *window = form.findChildren<ChartWindow *>().last();
    PaintWatch watch;
    QWidget *view = window->Page;
    view->installEventFilter(&watch);
    while (!watch.painted && timer.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    times.push_back(timer.nsecsElapsed() / 1e6);
    view->removeEventFilter(&watch);
    window->close();
    QCoreApplication::processEvents();
  }
  const double first = times.front();
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  std::printf(
      "opening Graf on a full month, click to painted chart: first %.1f ms, median of the next %zu %.1f ms "
      "(target < 100 ms)\n",
      first, rest.size(), rest[rest.size() / 2]);
  return 0;
}
