// The drawing's figures: the Sun's orientation at a moment, the disk found on a 3,000 × 3,000
// scan, and the Kresba view painted again with its grid and groups over such a scan.
#include "drawing/DiskFit.h"
#include "drawing/Ephemeris.h"
#include "ui/DrawingWindow.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A 3,000-pixel sheet: the pencil disk, spots, a light printed grid, paper grain.
QImage Sheet() {
  QImage image(3000, 3000, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(170, 170, 170), 2));
    for (int i = 0; i < 3000; i += 250) {
      painter.drawLine(i, 0, i, 3000);
      painter.drawLine(0, i, 3000, i);
    }
    painter.setPen(QPen(QColor(50, 50, 50), 3.3));
    painter.drawEllipse(QPointF(1512.3, 1478.6), 1180.4, 1180.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 40; ++i) {
      const double a = unit(random) * 2 * kPi, d = 1000 * std::sqrt(unit(random));
      painter.drawEllipse(QPointF(1512 + d * std::cos(a), 1478 + d * std::sin(a)), 6, 6);
    }
  }
  return image.convertToFormat(QImage::Format_Grayscale8);
}

void Ephemeris(benchmark::State &state) {
  double jde = 2456383.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawing::EphemerisAt(jde));
    jde += 0.01;
  }
}
BENCHMARK(Ephemeris);

void FindDiskOnA3000PixelScan(benchmark::State &state) {
  const QImage sheet = Sheet();
  for (auto _ : state) {
    const std::optional<drawing::FoundDisk> disk =
        drawing::FindDisk({sheet.constBits(), sheet.width(), sheet.height(), int(sheet.bytesPerLine())});
    if (!disk || std::abs(disk->circle.r - 1180.4) > 1) state.SkipWithError("disk not found");
  }
}
BENCHMARK(FindDiskOnA3000PixelScan)->Unit(benchmark::kMillisecond);

void RedrawTheGridAndGroups(benchmark::State &state) {
  const QImage scan = Sheet().convertToFormat(QImage::Format_RGB32);
  drawing::DayDrawing drawing;
  drawing.disk = {1512.3, 1478.6, 1180.4};
  const drawing::Ephemeris ephemeris = drawing::EphemerisAt(2456383.5);
  std::vector<drawing::Group> groups;
  for (int i = 0; i < 15; ++i)
    groups.push_back({1, 9, 30, i + 1, 0.05 * i - 0.35, 0.3 - 0.04 * i, 3, QString()});
  const std::vector<QPointF> rim;
  ScanView view;
  view.resize(900, 800);
  view.setContent(&scan, &drawing, &ephemeris, &groups, &rim, 2);
  QImage target(view.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    view.render(&target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RedrawTheGridAndGroups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
