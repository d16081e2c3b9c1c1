#include "paint/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

QStringList ScalableFamilies(const QStringList &preferred) {
  // Only the installed faces of the list are asked for: a face that is not installed costs
  // the font system a search for a substitute each time a size of it is first used, and
  // the first installed face is the one shown either way. A face drawn from bitmaps (the
  // "MS Sans Serif" of every Windows PC) is never asked for: it has a few sizes only, so
  // texts come out at the nearest of them, and its missing letters from a substitute.
  const QStringList installed = QFontDatabase::families();
  QStringList available;
  for (const QString &family : preferred)
    if (installed.contains(family, Qt::CaseInsensitive) && QFontDatabase::isSmoothlyScalable(family))
      available << family;
  return available;
}

QStringList SansFamilies() {
  // Where none of them is installed and scales, the list lets the font system choose, without
  // the face that comes from bitmaps where it is installed at all.
  static const QStringList families = [] {
    const QStringList preferred = {QStringLiteral("MS Sans Serif"),   QStringLiteral("Microsoft Sans Serif"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("Arimo"),           QStringLiteral("DejaVu Sans"),
                                   QStringLiteral("Sans Serif")};
    const QStringList available = ScalableFamilies(preferred);
    return available.isEmpty() ? preferred.mid(1) : available;
  }();
  return families;
}

QStringList FamiliesFor(const QString &face) {
  return ScalableFamilies({face}) + SansFamilies();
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
