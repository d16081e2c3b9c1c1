// The program's faces where a face of the same name is drawn from bitmaps, as "MS Sans
// Serif" is on every Windows PC: the fixture is such a face, with two letters.

#include "paint/Fonts.h"
#include "print/DrawProtocol.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

TEST(Fonts, AFaceDrawnFromBitmapsIsNeverUsed) {
  const bool systemFonts = !QFontDatabase::families().isEmpty();
  // Windows loads no bitmap face from memory: there the system's own (Wine's, in the tests)
  // is the one asked for.
  const QString bitmapFace = QStringLiteral("MS Sans Serif");
  if (QFontDatabase::addApplicationFont(QStringLiteral(TEST_DATA_DIR "/fonts/bitmap-ms-sans-serif.bdf")) <
          0 &&
      !QFontDatabase::families().contains(bitmapFace))
    GTEST_SKIP() << "no face named MS Sans Serif here";
  if (!systemFonts) GTEST_SKIP() << "no fonts on this platform to fall back on";
  // The form's captions and heading, and the printed page at the sizes it asks for.
  for (const int pixels : {11, 13, 16, 23, 32}) {
    const QFontInfo info(SansFont(pixels));
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family())) << pixels;
    EXPECT_EQ(info.pixelSize(), pixels);
  }
  QFont printed;
  printed.setFamilies(FamiliesFor(print::kPrintFace));
  for (const int pixels : {17, 25, 50}) {
    printed.setPixelSize(pixels);
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QFontInfo(printed).family())) << pixels;
    EXPECT_EQ(QFontInfo(printed).pixelSize(), pixels);
  }
}
