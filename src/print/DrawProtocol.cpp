#include "print/DrawProtocol.h"

#include "sheet/MonthlySummary.h"

#include <QStringList>

#include <cmath>

using namespace sheet;

namespace print {

namespace {

// Where a text of the page comes from.
enum class Source { Title, Caption, Value, Fixed, FirstObservers, SecondObservers };

struct Placed {
  int y, x;
  Source source;
  int field;              // header field for Caption and Value
  const char16_t *fixed;  // the text for Fixed
  int size;               // nominal font size
};

// The header part of the page, in drawing order; sizes change in this order too.
constexpr Placed kHeaderLayout[] = {
    {200, 800, Source::Title, 0, nullptr, 20},
    {500, 200, Source::Caption, kStationName, nullptr, 12},
    {500, 1200, Source::Value, kStationName, nullptr, 12},
    {500, 3200, Source::Caption, kStationNumber, nullptr, 12},
    {500, 3800, Source::Value, kStationNumber, nullptr, 12},
    {680, 200, Source::Caption, kAddress, nullptr, 12},
    {680, 1200, Source::Value, kAddress, nullptr, 12},
    {860, 200, Source::Caption, kContacts, nullptr, 12},
    {860, 1200, Source::Value, kContacts, nullptr, 12},
    {1040, 200, Source::Caption, kMonth, nullptr, 12},
    {1040, 2200, Source::Caption, kYear, nullptr, 12},
    {1020, 1200, Source::Value, kMonth, nullptr, 16},
    {1020, 2800, Source::Value, kYear, nullptr, 16},
    {1280, 200, Source::Caption, kInstrument, nullptr, 12},
    {1280, 600, Source::Value, kInstrument, nullptr, 12},
    {1280, 1300, Source::Caption, kAperture, nullptr, 12},
    {1280, 1700, Source::Value, kAperture, nullptr, 12},
    {1280, 2100, Source::Caption, kFocalLength, nullptr, 12},
    {1280, 2750, Source::Value, kFocalLength, nullptr, 12},
    {1280, 3100, Source::Caption, kEyepiece, nullptr, 12},
    {1280, 3700, Source::Value, kEyepiece, nullptr, 12},
    {1430, 200, Source::Caption, kMethod, nullptr, 12},
    {1430, 600, Source::Value, kMethod, nullptr, 12},
    {1600, 200, Source::Fixed, 0, u"Pozorovatelé: ", 12},
    {1600, 800, Source::FirstObservers, 0, nullptr, 12},
    {1720, 800, Source::SecondObservers, 0, nullptr, 10},
};
constexpr int kGridSize = 10;

QString Observer(const ProtocolSheet &sheet, int number) {
  return sheet.header(kFirstObserver + number - 1);
}

}  // namespace

float PrintScale(int pageWidth) {
  return static_cast<float>(pageWidth) / kLayoutWidth;
}

int Scaled(float printScale, int v) {
  // The product is exact in double; nearbyint rounds a tie to even.
  return static_cast<int>(std::nearbyint(static_cast<double>(v) * static_cast<double>(printScale)));
}

QString FirstObserversLine(const ProtocolSheet &sheet) {
  return Observer(sheet, 1) + QStringLiteral(" , ") + Observer(sheet, 2) + QStringLiteral(" , ") +
         Observer(sheet, 3) + QStringLiteral(" , ") + Observer(sheet, 4) + QStringLiteral(" ,");
}

QString SecondObserversLine(const ProtocolSheet &sheet) {
  QStringList observers;
  for (int number = 5; number <= 9; ++number) observers << Observer(sheet, number);
  return observers.join(QStringLiteral(" , "));
}

void DrawProtocol(Canvas &canvas, ProtocolSheet &sheet) {
  const float scale = PrintScale(canvas.pageWidth());
  ComputeMonthlySummary(sheet);  // throws before anything is drawn

  int size = -1;
  auto font = [&](int nominal) {
    if (nominal == size) return;
    size = nominal;
    canvas.setFont(kPrintFace, Scaled(scale, nominal));
  };
  auto text = [&](int x, int y, const QString &value) {
    if (!value.isEmpty()) canvas.drawText(Scaled(scale, x), Scaled(scale, y), value);
  };

  for (const Placed &placed : kHeaderLayout) {
    font(placed.size);
    switch (placed.source) {
      case Source::Title:
        text(placed.x, placed.y, kTitle);
        break;
      case Source::Caption:
        text(placed.x, placed.y, ProtocolSheet::caption(placed.field));
        break;
      case Source::Value:
        text(placed.x, placed.y, sheet.header(placed.field));
        break;
      case Source::Fixed:
        text(placed.x, placed.y, QString::fromUtf16(placed.fixed));
        break;
      case Source::FirstObservers:
        text(placed.x, placed.y, FirstObserversLine(sheet));
        break;
      case Source::SecondObservers: {
        // Printed only when observer 5 is filled: its first "," then stands third or later.
        const QString line = SecondObserversLine(sheet);
        if (line.indexOf(u',') >= 2) text(placed.x, placed.y, line);
        break;
      }
    }
  }

  font(kGridSize);
  for (int r = 0; r < kRows; ++r) {
    // The summary rows close the gap of the spacer row, a little further left.
    const bool summary = r >= kSumRow;
    const int y = summary ? 1875 + 125 * r : 2000 + 125 * r;
    for (int c = 0; c < kColumns; ++c) {
      const int x = c == kNote ? (summary ? 3980 : 3930) : (summary ? 170 : 200) + 230 * c;
      text(x, y, sheet.cell(c, r));
    }
  }
}

}  // namespace print
