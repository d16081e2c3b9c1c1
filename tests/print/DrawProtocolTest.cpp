#include "print/DrawProtocol.h"
#include "sheet/ProtocolError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace print;
using namespace sheet;

namespace {

// Records what is drawn: every text with its place and the font size in force.
class RecordingCanvas : public Canvas {
 public:
  struct Text {
    int x, y, size;
    QString text;
  };
  explicit RecordingCanvas(int width) : width_(width) {}
  int pageWidth() const override { return width_; }
  int pageHeight() const override { return width_ * 297 / 210; }
  void setFont(const QString &face, int points) override {
    faces.push_back(face);
    sizes.push_back(points);
  }
  void drawText(int x, int y, const QString &text) override { texts.push_back({x, y, sizes.back(), text}); }

  const Text *find(const QString &text) const {
    for (const Text &t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  const Text *at(int x, int y) const {
    for (const Text &t : texts)
      if (t.x == x && t.y == y) return &t;
    return nullptr;
  }

  std::vector<QString> faces;
  std::vector<int> sizes;
  std::vector<Text> texts;

 private:
  int width_;
};

ProtocolSheet Filled() {
  ProtocolSheet s;
  s.setHeader(kStationName, QStringLiteral("Hvězdárna - Úpice"));
  s.setHeader(kEyepiece, QStringLiteral("25"));
  s.setHeader(kFirstObserver, QStringLiteral("pozorovatel A"));
  s.setCell(1, 2, QStringLiteral("8"));
  s.setCell(3, 2, QStringLiteral("4"));
  s.setCell(16, 2, QStringLiteral("jasno"));
  return s;
}

}  // namespace

TEST(DrawProtocol, FullSizePageUsesTheLayoutUnchanged) {
  ProtocolSheet sheet = Filled();
  RecordingCanvas canvas(4800);
  DrawProtocol(canvas, sheet);

  const struct {
    int x, y, size;
    QString text;
  } expected[] = {
      {800, 200, 20, kTitle},
      {200, 500, 12, QStringLiteral("Hvězdárna (stanice)  ")},
      {1200, 500, 12, QStringLiteral("Hvězdárna - Úpice")},
      {3800, 500, 12, QStringLiteral("000")},
      {2200, 1040, 12, QStringLiteral("Rok:")},
      {1200, 1020, 16, QStringLiteral("1")},
      {2800, 1020, 16, QStringLiteral("2018")},
      {3100, 1280, 12, QStringLiteral("Okulár v mm:")},
      {3700, 1280, 12, QStringLiteral("25")},
      {600, 1430, 12, QStringLiteral("Projekcí na")},
      {200, 1600, 12, QStringLiteral("Pozorovatelé: ")},
      {800, 1600, 12, QStringLiteral("pozorovatel A ,  ,  ,  ,")},
      {200, 2000, 10, QStringLiteral("Den")},
      {200 + 230 * 10, 2125, 10, QStringLiteral("rS")},
      {200, 2250, 10, QStringLiteral("1")},
      {430, 2250, 10, QStringLiteral("8")},
      {3930, 2250, 10, QStringLiteral("jasno")},
      {200, 2000 + 125 * 32, 10, QStringLiteral("31")},
      {170, 6125, 10, QStringLiteral("Suma")},
      {170 + 230 * 3, 6125, 10, QStringLiteral("4")},
      {3980, 6125, 10, QStringLiteral("N=1")},
      {170, 6250, 10, QStringLiteral("Prům.")},
      {170 + 230 * 3, 6250, 10, QStringLiteral("4,0")},
      {3980, 6250, 10, QStringLiteral("3,2%")},
  };
  for (const auto &e : expected) {
    SCOPED_TRACE(e.text.toStdString());
    const RecordingCanvas::Text *drawn = canvas.at(e.x, e.y);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->text, e.text);
    EXPECT_EQ(drawn->size, e.size);
  }
  // Sizes change in the order of the layout, always in the one face.
  EXPECT_EQ(canvas.sizes, (std::vector<int>{20, 12, 16, 12, 10}));
  EXPECT_EQ(canvas.faces, std::vector<QString>(5, QStringLiteral("MS sans serif")));
  // Empty cells print nothing: headings, day numbers, the filled cells, two summary rows.
  int gridTexts = 0;
  for (const auto &t : canvas.texts) gridTexts += t.y >= 2000;
  EXPECT_EQ(gridTexts, 17 - 2 + 4 + 31 + 3 + 2 * 14);
}

TEST(DrawProtocol, HalfSizePageRoundsTiesToEven) {
  EXPECT_EQ(PrintScale(2400), 0.5f);
  EXPECT_EQ(Scaled(0.5f, 12), 6);
  EXPECT_EQ(Scaled(0.5f, 2125), 1062);  // 1062.5
  EXPECT_EQ(Scaled(0.5f, 2375), 1188);  // 1187.5
  EXPECT_EQ(Scaled(PrintScale(4960), 4800), 4960);

  ProtocolSheet sheet = Filled();
  RecordingCanvas canvas(2400);
  DrawProtocol(canvas, sheet);
  EXPECT_EQ(canvas.sizes, (std::vector<int>{10, 6, 8, 6, 5}));
  ASSERT_NE(canvas.find(QStringLiteral("rS")), nullptr);
  EXPECT_EQ(canvas.find(QStringLiteral("rS"))->y, 1062);
  EXPECT_EQ(canvas.find(QStringLiteral("rS"))->x, 1250);
  EXPECT_EQ(canvas.find(QStringLiteral("Suma"))->y, 3062);  // 3062.5
  EXPECT_EQ(canvas.find(QStringLiteral("Prům."))->x, 85);
}

TEST(DrawProtocol, SecondObserversLineOnlyWithObserverFive) {
  ProtocolSheet sheet = Filled();
  for (int n = 6; n <= 9; ++n) sheet.setHeader(kFirstObserver + n - 1, QStringLiteral("p%1").arg(n));
  RecordingCanvas without(4800);
  DrawProtocol(without, sheet);
  EXPECT_EQ(without.at(800, 1720), nullptr);

  sheet.setHeader(kFirstObserver + 4, QStringLiteral("p5"));
  RecordingCanvas with(4800);
  DrawProtocol(with, sheet);
  ASSERT_NE(with.at(800, 1720), nullptr);
  EXPECT_EQ(with.at(800, 1720)->text, QStringLiteral("p5 , p6 , p7 , p8 , p9"));
  EXPECT_EQ(with.at(800, 1720)->size, 10);
}

TEST(DrawProtocol, FailingSummaryDrawsNothing) {
  ProtocolSheet sheet = Filled();
  sheet.setCell(4, 2, QStringLiteral("1.5"));
  RecordingCanvas canvas(4800);
  EXPECT_THROW(DrawProtocol(canvas, sheet), ProtocolError);
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_TRUE(canvas.sizes.empty());
}
