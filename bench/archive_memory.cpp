// The Archiv window opened on a large network's folder and closed again, four times in one
// process: the process's resident memory before, with the window open, and after each close.
// Closing the window should leave the process near where it started, however often it is
// opened. Usage: archive_memory [STATIONS]   (offscreen; 834 stations make 100,080 protocols)

#include "FullMonth.h"
#include "files/Platform.h"
#include "ui/ArchiveWindow.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

// The careful month of every station for ten years, as WriteNetworkArchive writes it, but
// written plainly: the program's own save makes each file safe on the disk, which for
// 100,000 files takes many minutes.
void WriteLargeNetwork(const QString &folder, int stations) {
  ForEachNetworkMonth(stations, [&](const sheet::ProtocolSheet &month) {
    QFile file(QDir(folder).filePath(files::ProtocolFileName(month)));
    if (!file.open(QIODevice::WriteOnly) || file.write(files::WriteProtocol(month)) < 0) std::exit(2);
  });
}

// Resident memory in MB, from /proc/self/statm.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  files::BoundMemoryPools(ArchiveWindow::kReaders);  // as the program does
  const int stations = argc > 1 ? std::atoi(argv[1]) : 834;
  QTemporaryDir dir;
  WriteLargeNetwork(dir.path(), stations);
  QtPrompts prompts;
  QWidget owner;
  QCoreApplication::processEvents();
  const double before = ResidentMb();
  std::printf("Archiv on %d protocols, resident memory: before %.0f MB", stations * 120, before);
  double last = before;
  for (int round = 0; round < 4; ++round) {
    QElapsedTimer timer;
    timer.start();
    auto *window = new ArchiveWindow(&owner, prompts, dir.path(), [](const QString &) {});
    window->show();
    bool filled = false;
    QObject::connect(window, &ArchiveWindow::folderRead, [&] { filled = true; });
    while (!filled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    const double open = ResidentMb();
    const double seconds = timer.nsecsElapsed() / 1e9;
    window->close();
    delete window;
    QCoreApplication::processEvents();
    last = ResidentMb();
    std::printf(", open %.0f (read in %.1f s), closed %.0f", open, seconds, last);
  }
  std::printf(" (goal: every close near the first)\n");
  return 0;
}
