// Time to lay out the printed protocol and render it to a PDF page, with the same code
// "Tisk" uses when there is no printer; and the layout alone on a recording canvas.

#include "FullMonth.h"
#include "paint/Printing.h"
#include "print/DrawProtocol.h"
#include "sheet/MonthlySummary.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

using namespace sheet;

namespace {

class CountingCanvas : public print::Canvas {
 public:
  int pageWidth() const override { return 4800; }
  int pageHeight() const override { return 6800; }
  void setFont(const QString &, int) override {}
  void drawText(int x, int y, const QString &text) override { sum += x + y + text.size(); }
  long long sum = 0;
};

void LayoutPage(benchmark::State &state) {
  ProtocolSheet s = FullMonth();
  for (auto _ : state) {
    CountingCanvas canvas;
    print::DrawProtocol(canvas, s);
    benchmark::DoNotOptimize(canvas.sum);
  }
}
BENCHMARK(LayoutPage)->Unit(benchmark::kMicrosecond);

void RenderPagePdf(benchmark::State &state) {
  QTemporaryDir dir;
  ProtocolSheet s = FullMonth();
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  for (auto _ : state) SaveProtocolPdf(s, path);
}
BENCHMARK(RenderPagePdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // fonts for the PDF
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
