#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

QString SansFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char *candidate : {"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"})
      if (installed.contains(QLatin1String(candidate), Qt::CaseInsensitive))
        return QString::fromLatin1(candidate);
    return QStringLiteral("Sans Serif");
  }();
  return family;
}

QFont SansFont(int pixelHeight) {
  QFont font(SansFamily());
  font.setPixelSize(pixelHeight);
  return font;
}
