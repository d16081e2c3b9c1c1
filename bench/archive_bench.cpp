// A network's archive: 151 stations × 10 years × 12 months (18,120 protocols) in one
// folder. Prints the time of reading and aggregating it in the core (median of 5, on the
// machine's cores; bench/figures.py compares the whole command with its Python peer) and
// the longest stall of the Archiv window's event loop while it reads the folder and fills its
// tables.
// Usage: archive_bench   (run offscreen: QT_QPA_PLATFORM=offscreen)

#include "FullMonth.h"
#include "files/ProtocolFile.h"
#include "sheet/MonthlySummary.h"
#include "stats/Archive.h"
#include "ui/ArchiveWindow.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  WriteNetworkArchive(dir.path());

  // On one thread and on one per core: how the reading scales.
  for (const int threads : {1, 0}) {
    std::vector<double> core;
    size_t records = 0;
    for (int run = 0; run < 5; ++run) {
      QElapsedTimer timer;
      timer.start();
      const stats::Archive archive = stats::ReadArchive(dir.path(), nullptr, threads);
      const stats::YearTable table = stats::YearTableOf(archive, 2015);
      const QByteArray csv = stats::ArchiveCsv(archive);
      core.push_back(timer.nsecsElapsed() / 1e6);
      records = archive.records.size() + (table.stations.empty() || csv.isEmpty() ? 1 : 0);
    }
    std::sort(core.begin(), core.end());
    std::printf(
        "archive of 18,120 protocols in the core, in process, %s: %zu records, %.0f ms (median of 5)\n",
        threads == 1 ? "one thread" : "a thread per core", records, core[core.size() / 2]);
  }

  // The window reading the same folder: the longest gap between two turns of its event loop.
  QtPrompts prompts;
  QWidget owner;
  auto *window = new ArchiveWindow(&owner, prompts, dir.path(), [](const QString &) {});
  window->show();
  QElapsedTimer gap, total;
  gap.start();
  total.start();
  qint64 longest = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, gap.restart()); });
  tick.start();
  // Until the tables are filled, which goes on a while after the files are read.
  bool filled = false;
  QObject::connect(window, &ArchiveWindow::folderRead, [&] { filled = true; });
  while (!filled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QCoreApplication::processEvents();
  longest = std::max(longest, gap.elapsed());
  std::printf(
      "Archiv window reading it: %.0f ms in all, longest event-loop stall %lld ms (target <= 50 ms)\n",
      total.nsecsElapsed() / 1e6, static_cast<long long>(longest));
  return 0;
}
