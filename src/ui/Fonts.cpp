#include "ui/Fonts.h"

#include <QGuiApplication>

QStringList SansFamilies() {
  // Resolved when text is first measured; asking the font database here would only load
  // it earlier.
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
}

void UseSansApplicationFont() {
  QFont font = QGuiApplication::font();
  font.setFamilies(SansFamilies());
  QGuiApplication::setFont(font);
}

QFont ChartFont(int pixelHeight) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Arimo"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelHeight);
  return font;
}

QFont SansFont(int pixelHeight) {
  QFont font;
  font.setFamilies(SansFamilies());
  font.setPixelSize(pixelHeight);
  return font;
}
