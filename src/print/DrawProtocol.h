#pragma once
// The printed protocol: every text of the protocol at a fixed place of a layout page
// 4800 units wide, scaled to the page of the device. Only text is drawn.

#include "sheet/ProtocolSheet.h"

#include <QString>

namespace print {

// What the page is drawn on: a printer or PDF page, or a recording in tests.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int pageWidth() const = 0;   // device pixels
  virtual int pageHeight() const = 0;  // device pixels
  virtual void setFont(const QString &face, int points) = 0;
  // Draws text with its top-left corner at (x, y) in device pixels.
  virtual void drawText(int x, int y, const QString &text) = 0;
};

inline const QString kPrintFace = QStringLiteral("MS sans serif");
constexpr int kLayoutWidth = 4800;

// Device pixels per layout unit, in single precision.
float PrintScale(int pageWidth);

// v layout units in device pixels: rounded to the nearest integer, a tie to the even one.
int Scaled(float printScale, int v);

// The first and second lines of observers as printed.
QString FirstObserversLine(const sheet::ProtocolSheet &sheet);
QString SecondObserversLine(const sheet::ProtocolSheet &sheet);

// Computes the summary into the sheet, then draws the page. When the summary fails, it
// throws ProtocolError before anything is drawn.
void DrawProtocol(Canvas &canvas, sheet::ProtocolSheet &sheet);

}  // namespace print
