// Memory of the "Oprava" file dialog: opens it 200 times through the program's prompts,
// cancelling each at once, and prints the resident memory after 20 and after 200 openings.
// With "static" it does the same through a new dialog each time, and with "empty" shows an
// empty dialog instead, for comparison. Run under X (Xvfb): dialog_memory [static|empty]

#include "ui/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

namespace {

double ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

// OPENINGS in the environment sets another count.
static const int kOpenings = qEnvironmentVariableIntValue("OPENINGS") > 0
                                 ? qEnvironmentVariableIntValue("OPENINGS")
                                 : 200;

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  const bool fresh = mode == "static", empty = mode == "empty";
  QTemporaryDir dir;
  for (int i = 0; i < 50; ++i) {
    QFile file(dir.filePath(QStringLiteral("2020%1_042.csv").arg(i, 2, 10, QChar(u'0'))));
    if (file.open(QIODevice::WriteOnly)) file.write("x");
  }
  QWidget window;
  window.show();
  QtPrompts prompts;
  double after20 = 0;
  for (int i = 1; i <= kOpenings; ++i) {
    // Cancel the dialog once it has listed the folder and painted, as a user pressing Escape.
    QTimer::singleShot(40, [] {
      if (QWidget *modal = QApplication::activeModalWidget()) static_cast<QDialog *>(modal)->reject();
    });
    if (empty) {
      QDialog dialog(&window);
      dialog.exec();
    } else if (fresh)
      QFileDialog::getOpenFileName(&window, QString(), dir.path(), QStringLiteral("Soubory CSV (*.csv)"));
    else
      prompts.openFileName(&window, dir.path(), QStringLiteral("Soubory CSV (*.csv)"));
    QCoreApplication::processEvents();
    if (i == 20) after20 = ResidentMiB();
  }
  const double after200 = ResidentMiB();
  std::printf(
      "file dialog %s: resident memory after 20 openings %.1f MiB, after %d %.1f MiB, growth %.0f kB per "
      "opening (target: flat)\n",
      fresh   ? "made anew each time"
      : empty ? "replaced by an empty dialog"
              : "of the program",
      after20, kOpenings, after200, (after200 - after20) * 1024.0 / (kOpenings - 20));
  return 0;
}
