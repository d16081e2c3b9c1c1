#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

QStringList SansFamilies() {
  // Only the installed faces of the list are asked for: a face that is not installed costs
  // the font system a search for a substitute each time a size of it is first used, and
  // the first installed face is the one shown either way. Where none of them is installed,
  // the whole list lets the font system choose.
  static const QStringList families = [] {
    const QStringList preferred = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans"),
                                   QStringLiteral("Sans Serif")};
    const QStringList installed = QFontDatabase::families();
    QStringList available;
    for (const QString &family : preferred)
      if (installed.contains(family, Qt::CaseInsensitive)) available << family;
    return available.isEmpty() ? preferred : available;
  }();
  return families;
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
