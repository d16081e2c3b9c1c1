// Figures of the protocol files: the start-up recall among 10,000 protocols against a
// plain listing with stat of the same directory, and a full month's summary, writing,
// saving and reopening. Prints each figure, then the ratios to their floors.

#include "FullMonth.h"
#include "checks/DayChecks.h"
#include "cli/CheckCommand.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "sheet/MonthlySummary.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>

using namespace sheet;

namespace {

QTemporaryDir &ManyProtocols() {
  static QTemporaryDir dir;
  static const bool filled = [] {
    ProtocolSheet s = FullMonth();
    ComputeMonthlySummary(s);
    const QByteArray bytes = files::WriteProtocol(s);
    for (int i = 0; i < 10000; ++i) {
      QFile file(dir.filePath(QStringLiteral("%1_%2.csv").arg(2000 + i / 12).arg(i, 5, 10, QChar(u'0'))));
      if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    return true;
  }();
  (void)filled;
  return dir;
}

void Recall10000(benchmark::State &state) {
  const QString dir = ManyProtocols().path();
  for (auto _ : state) {
    benchmark::DoNotOptimize(files::RecallNewestHeader(dir));
  }
}
BENCHMARK(Recall10000)->Unit(benchmark::kMillisecond);

// The floor: every entry of the directory listed and stat'ed, nothing else.
void ListingWithStat10000(benchmark::State &state) {
  const QByteArray dir = QFile::encodeName(ManyProtocols().path());
  for (auto _ : state) {
    DIR *d = opendir(dir.constData());
    long long total = 0;
    while (const dirent *entry = readdir(d)) {
      struct stat info {};
      if (fstatat(dirfd(d), entry->d_name, &info, 0) == 0) total += info.st_mtim.tv_nsec;
    }
    closedir(d);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(ListingWithStat10000)->Unit(benchmark::kMillisecond);

void SummaryOfAMonth(benchmark::State &state) {
  const ProtocolSheet month = FullMonth();
  for (auto _ : state) {
    ProtocolSheet s = month;
    benchmark::DoNotOptimize(ComputeMonthlySummary(s));
  }
}
BENCHMARK(SummaryOfAMonth)->Unit(benchmark::kMicrosecond);

void SaveAMonth(benchmark::State &state) {
  QTemporaryDir dir;
  ProtocolSheet s = FullMonth();
  for (auto _ : state) {
    ComputeMonthlySummary(s);
    files::SaveProtocolFile(dir.path(), files::ProtocolFileName(s), files::WriteProtocol(s));
  }
}
BENCHMARK(SaveAMonth)->Unit(benchmark::kMicrosecond);

void ReopenAMonth(benchmark::State &state) {
  QTemporaryDir dir;
  ProtocolSheet s = FullMonth();
  ComputeMonthlySummary(s);
  const QString name = files::ProtocolFileName(s);
  files::SaveProtocolFile(dir.path(), name, files::WriteProtocol(s));
  for (auto _ : state) {
    const files::FieldTable table(files::ReadProtocolFile(dir.filePath(name)));
    benchmark::DoNotOptimize(files::CheckReopened(table));
  }
}
BENCHMARK(ReopenAMonth)->Unit(benchmark::kMicrosecond);

// Kontrola after each cell change, over a month whose every cell is filled: the worst
// case, where nearly every rule warns on every day, and a careful month.
void CheckAMonth(benchmark::State &state) {
  const ProtocolSheet month = FullMonth();
  for (auto _ : state) benchmark::DoNotOptimize(checks::CheckProtocol(month, 31));
}
BENCHMARK(CheckAMonth)->Unit(benchmark::kMicrosecond);

void CheckACarefulMonth(benchmark::State &state) {
  const ProtocolSheet month = CarefulMonth();
  // Day 15's slip breaks r = 10g + f and rS + rJ = r.
  if (checks::CheckProtocol(month, 31).size() != 2)
    state.SkipWithError("the careful month should warn twice");
  for (auto _ : state) benchmark::DoNotOptimize(checks::CheckProtocol(month, 31));
}
BENCHMARK(CheckACarefulMonth)->Unit(benchmark::kMicrosecond);

// 10,000 protocols of careful months, one slip each.
QTemporaryDir &ManyCarefulProtocols() {
  static QTemporaryDir dir;
  static const bool filled = [] {
    ProtocolSheet s = CarefulMonth();
    ComputeMonthlySummary(s);
    const QByteArray bytes = files::WriteProtocol(s);
    for (int i = 0; i < 10000; ++i) {
      QFile file(dir.filePath(QStringLiteral("%1_%2.csv").arg(2000 + i / 12).arg(i, 5, 10, QChar(u'0'))));
      if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    return true;
  }();
  (void)filled;
  return dir;
}

QStringList ManyProtocolPaths() {
  QStringList paths;
  const QDir dir(ManyCarefulProtocols().path());
  for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) paths << dir.filePath(name);
  return paths;
}

// The floor of protocol --check: each of 10,000 protocols read as "Oprava" reads it.
void ReadEach10000(benchmark::State &state) {
  const QStringList paths = ManyProtocolPaths();
  for (auto _ : state)
    for (const QString &path : paths)
      benchmark::DoNotOptimize(files::CheckReopened(files::FieldTable(files::ReadProtocolFile(path))));
}
BENCHMARK(ReadEach10000)->Unit(benchmark::kMillisecond);

void CheckCommand10000(benchmark::State &state) {
  const QStringList paths = ManyProtocolPaths();
  for (auto _ : state) {
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    benchmark::DoNotOptimize(cli::RunCheck(paths, outStream, errStream));
  }
}
BENCHMARK(CheckCommand10000)->Unit(benchmark::kMillisecond);

// Collects the median of each benchmark while printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> median;  // milliseconds
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs)
      if (run.aggregate_name == "median")
        median[run.run_name.function_name] =
            run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-3);
  }
};

}  // namespace

int main(int argc, char **argv) {
  std::vector<char *> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.push_back(repetitions.data());
  args.push_back(aggregates.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto &m = reporter.median;
  if (m.count("Recall10000") && m.count("ListingWithStat10000"))
    std::printf(
        "\nrecall among 10,000 files: %.2f ms, listing with stat: %.2f ms, ratio %.2f (target <= 1.5)\n",
        m.at("Recall10000"), m.at("ListingWithStat10000"),
        m.at("Recall10000") / m.at("ListingWithStat10000"));
  for (const char *name : {"SummaryOfAMonth", "SaveAMonth", "ReopenAMonth"})
    if (m.count(name)) std::printf("%s: median %.3f ms (target < 16 ms)\n", name, m.at(name));
  for (const char *name : {"CheckAMonth", "CheckACarefulMonth"})
    if (m.count(name)) std::printf("%s: median %.3f ms (target < 1 ms)\n", name, m.at(name));
  if (m.count("CheckCommand10000") && m.count("ReadEach10000"))
    std::printf(
        "protocol --check over 10,000 careful protocols: %.1f ms, reading them alone: %.1f ms, ratio %.2f "
        "(target <= 1.5)\n",
        m.at("CheckCommand10000"), m.at("ReadEach10000"), m.at("CheckCommand10000") / m.at("ReadEach10000"));
  return 0;
}
