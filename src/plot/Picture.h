#pragma once
// A chart laid out in the core as placed items, like the printed page: filled boxes, lines,
// point markers and texts in the picture's own units (one unit is one pixel of the window
// at its normal size). One painter draws it for the window, a PNG and a PDF, so all three
// carry the same items. Painted in this order: boxes, lines, markers, texts.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace plot {

using Rgb = unsigned;  // 0xRRGGBB
constexpr Rgb kBlack = 0x000000, kWhite = 0xffffff;

enum class Stroke { Solid, Dashed };

struct Box {
  QRectF rect;
  Rgb fill = kWhite;
  bool edged = false;  // a thin grey edge around it
};

struct Line {
  std::vector<QPointF> points;  // joined in order
  Rgb colour = kBlack;
  double width = 1;
  Stroke stroke = Stroke::Solid;
};

struct Marker {
  QPointF at;
  double diameter = 8;
  Rgb colour = kBlack;
  bool hollow = false;  // white inside: a value in doubt or provisional
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct Text {
  QPointF at;  // the point the alignment refers to
  QString text;
  double size = 13;  // the height of the letters' em, in picture units
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  bool bold = false;
  bool upright = false;  // turned a quarter to the left, read from bottom to top
  Rgb colour = kBlack;
};

struct Picture {
  double width = 0, height = 0;
  std::vector<Box> boxes;
  std::vector<Line> lines;
  std::vector<Marker> markers;
  std::vector<Text> texts;

  QStringList allTexts() const;
  void addText(const Text &text) { texts.push_back(text); }
};

// The width a text takes in the sans face, estimated from its length: enough to place
// legends and labels side by side without measuring a font.
double TextWidth(const QString &text, double size);

}  // namespace plot
