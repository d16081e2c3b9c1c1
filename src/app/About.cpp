#include "app/About.h"

#include "silso/SilsoReader.h"

QString AboutText(const QString &version) {
  const QString title =
      version.isEmpty() ? QStringLiteral("Protokol o zakreslování slunečních skvrn")
                        : QStringLiteral("Protokol o zakreslování slunečních skvrn, verze %1").arg(version);
  return title +
         QStringLiteral(
             "\n\n"
             "Svobodný software: můžete jej šířit a upravovat podle GNU General Public License verze 3 "
             "nebo (podle své volby) kterékoli pozdější (GPL-3.0-or-later). Je šířen v naději, že bude "
             "užitečný, ale BEZ JAKÉKOLI ZÁRUKY.\n\n"
             "Mezinárodní číslo slunečních skvrn: %1 (licence CC BY-NC 4.0).")
             .arg(silso::kCredit);
}
