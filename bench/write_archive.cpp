// Writes a network's archive for the benchmarks (WriteNetworkArchive) into an empty folder,
// so bench/figures.py can run whole processes on it.
// Usage: write_archive FOLDER

#include "FullMonth.h"
#include "files/ProtocolFile.h"
#include "sheet/ProtocolError.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_archive FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 2;
  try {
    WriteNetworkArchive(folder);
  } catch (const sheet::ProtocolError &error) {
    std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    return 1;
  }
  return 0;
}
