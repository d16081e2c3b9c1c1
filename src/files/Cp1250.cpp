#include "files/Cp1250.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace files {

namespace {

// Windows-1250 is one byte a character: its two tables are read once from Qt's codec, so
// every later conversion is a lookup instead of a converter opened for each field.
struct Tables {
  std::array<QChar, 256> toUnicode;
  std::array<qint16, 0x10000> fromUnicode;  // the byte, or -1 where the code page has none
};

const Tables &Cp1250() {
  static const std::unique_ptr<Tables> tables = [] {
    auto t = std::make_unique<Tables>();
    t->fromUnicode.fill(-1);
    for (int byte = 0; byte < 256; ++byte) {
      QStringDecoder decoder("windows-1250");
      const QString decoded = decoder.decode(QByteArray(1, char(byte)));
      const QChar ch = decoded.size() == 1 ? decoded[0] : QChar(QChar::ReplacementCharacter);
      t->toUnicode[byte] = ch;
      if (ch != QChar(QChar::ReplacementCharacter) && !decoder.hasError() && t->fromUnicode[ch.unicode()] < 0)
        t->fromUnicode[ch.unicode()] = qint16(byte);
    }
    return t;
  }();
  return *tables;
}

}  // namespace

std::optional<QByteArray> EncodeCp1250(const QString &text, QString *bad) {
  const Tables &tables = Cp1250();
  QByteArray bytes(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qint16 byte = tables.fromUnicode[text[i].unicode()];
    if (byte < 0 || text[i].isSurrogate()) {
      // A surrogate pair is one character: name it whole.
      if (bad) *bad = text.mid(i, text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
      return std::nullopt;
    }
    bytes[i] = char(byte);
  }
  return bytes;
}

QString DecodeCp1250(const QByteArray &bytes) {
  const Tables &tables = Cp1250();
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = tables.toUnicode[uchar(bytes[i])];
  return text;
}

}  // namespace files
