#include "files/Cp1250.h"

#include <gtest/gtest.h>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace files;

// The lookup tables give exactly what Qt's own codec gives.
TEST(Cp1250, AgreesWithTheCodecForEveryByteAndCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    QStringDecoder decoder("windows-1250");
    EXPECT_EQ(DecodeCp1250(QByteArray(1, char(byte))), decoder.decode(QByteArray(1, char(byte))));
  }
  for (char32_t code = 0; code < 0x10000; ++code) {
    if (QChar::isSurrogate(code)) continue;
    const QString text = QString(QChar(char16_t(code)));
    QStringEncoder encoder("windows-1250");
    const QByteArray expected = encoder.encode(text);
    const std::optional<QByteArray> encoded = EncodeCp1250(text);
    ASSERT_EQ(encoded.has_value(), !encoder.hasError()) << "U+" << std::hex << unsigned(code);
    if (encoded) {
      ASSERT_EQ(*encoded, expected) << "U+" << std::hex << unsigned(code);
    }
  }
}

TEST(Cp1250, NamesTheFirstCharacterItCannotHold) {
  QString bad;
  EXPECT_EQ(EncodeCp1250(QStringLiteral("Žluťoučký kůň"), &bad),
            QByteArray("\x8elu\x9dou\xe8k\xfd k\xf9\xf2"));
  EXPECT_FALSE(EncodeCp1250(QStringLiteral("a中b😀"), &bad).has_value());
  EXPECT_EQ(bad, QStringLiteral("中"));
  EXPECT_FALSE(EncodeCp1250(QStringLiteral("slunce 😀"), &bad).has_value());
  EXPECT_EQ(bad, QStringLiteral("😀"));
}
