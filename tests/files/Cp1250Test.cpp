#include "files/Cp1250.h"

#include <gtest/gtest.h>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace files;

// The built-in tables give exactly what Qt's own codec gives, where Qt has one (a Qt with
// ICU; the Windows build has none).
TEST(Cp1250, AgreesWithTheCodecForEveryByteAndCharacter) {
  if (!QStringDecoder("windows-1250").isValid()) GTEST_SKIP() << "this Qt has no Windows-1250 codec";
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

// Without any codec: the Czech letters, the euro and the quotes of the code page, both ways.
TEST(Cp1250, BuiltInTable) {
  const QByteArray bytes("\x80\x84\x8a\x8d\x8e\x9a\x9d\x9e\xc8\xcf\xd8\xd9\xe8\xec\xef\xf2\xf8\xf9\xa0", 19);
  const QString text = QStringLiteral("€„ŠŤŽšťžČĎŘŮčěďňřů\u00a0");
  EXPECT_EQ(DecodeCp1250(bytes), text);
  EXPECT_EQ(EncodeCp1250(text), bytes);
  EXPECT_EQ(DecodeCp1250(QByteArray("Den;g;f", 7)), QStringLiteral("Den;g;f"));
  EXPECT_FALSE(
      EncodeCp1250(QStringLiteral("\ufffd")).has_value());  // no replacement character in the code page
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
