#include "sheet/CzechOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

using sheet::CompareByCzechAlphabet;
using sheet::CzechOrder;

namespace {

// Names of a network as a Czech reader orders them.
const QStringList kOrdered = {
    QStringLiteral("Adam Petr"),    QStringLiteral("Ádám Petr"),
    QStringLiteral("Cibulka"),      QStringLiteral("Czerny"),
    QStringLiteral("Čech"),         QStringLiteral("ČERMÁKOVÁ JITKA"),
    QStringLiteral("Ďurica"),       QStringLiteral("Dvořák"),
    QStringLiteral("Hrubý"),        QStringLiteral("Hz"),
    QStringLiteral("Chalupa"),      QStringLiteral("Ivan"),
    QStringLiteral("Novák"),        QStringLiteral("NOVÁK"),
    QStringLiteral("Nováková"),     QStringLiteral("Rys"),
    QStringLiteral("Řezník"),       QStringLiteral("Sýkora"),
    QStringLiteral("Šťastný Petr"), QStringLiteral("Ťápal"),
    QStringLiteral("Tuček"),        QStringLiteral("Uher"),
    QStringLiteral("Úlehla"),       QStringLiteral("Zloch František"),
    QStringLiteral("ŽĎÁRSKÁ"),      QStringLiteral("ŽĎÁRSKÁ LUDMILA"),
};

}  // namespace

TEST(CzechOrder, NamesFollowTheCzechAlphabet) {
  const CzechOrder order;
#ifdef Q_OS_LINUX
  EXPECT_TRUE(order.usesCollator()) << "Debian's Qt collates with ICU";
#endif
  QStringList shuffled = kOrdered;
  std::reverse(shuffled.begin(), shuffled.end());
  std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
  QStringList byOrder = shuffled;
  std::sort(byOrder.begin(), byOrder.end(), order);
  EXPECT_EQ(byOrder.join(u'|').toStdString(), kOrdered.join(u'|').toStdString());
  // The program's own alphabet (the Windows build's) agrees with the collation.
  QStringList byAlphabet = shuffled;
  std::sort(byAlphabet.begin(), byAlphabet.end(),
            [](const QString &a, const QString &b) { return CompareByCzechAlphabet(a, b) < 0; });
  EXPECT_EQ(byAlphabet.join(u'|').toStdString(), kOrdered.join(u'|').toStdString());
  for (const QString &name : kOrdered) {
    EXPECT_EQ(order.compare(name, name), 0);
    EXPECT_EQ(CompareByCzechAlphabet(name, name), 0);
  }
}
