#include "files/Cp1250.h"

#include <array>
#include <memory>

namespace files {

namespace {

// The upper half of Windows-1250 (bytes 0x80 to 0xFF) as published by Microsoft; the lower
// half is ASCII. Built in, so that the program reads and writes protocols the same way on
// every system, with or without a codec library in Qt. The five bytes the code page leaves
// unassigned (0x81, 0x83, 0x88, 0x90, 0x98) pass through as the C1 controls of the same
// number, as Windows itself decodes them; none of them is ever in a protocol.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The two tables, made once, so every conversion is a lookup.
struct Tables {
  std::array<QChar, 256> toUnicode;
  std::array<qint16, 0x10000> fromUnicode;  // the byte, or -1 where the code page has none
};

const Tables &Cp1250() {
  static const std::unique_ptr<Tables> tables = [] {
    auto t = std::make_unique<Tables>();
    t->fromUnicode.fill(-1);
    for (int byte = 0; byte < 256; ++byte) {
      const QChar ch = byte < 0x80 ? QChar(byte) : QChar(kUpperHalf[byte - 0x80]);
      t->toUnicode[byte] = ch;
      if (t->fromUnicode[ch.unicode()] < 0) t->fromUnicode[ch.unicode()] = qint16(byte);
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

void AppendCsvField(QByteArray &line, const QString &field) {
  // Nearly every field is ASCII: copied straight into the line's room, each character its
  // byte; the first other character leaves the field to the encoder.
  const qsizetype at = line.size();
  line.resize(at + field.size());
  char *out = line.data() + at;
  bool ascii = true;
  for (QChar ch : field) {
    if (ch.unicode() >= 0x80) {
      ascii = false;
      break;
    }
    *out++ = char(ch.unicode());
  }
  if (ascii) return;
  line.truncate(at);
  if (const std::optional<QByteArray> encoded = EncodeCp1250(field)) {
    line += *encoded;
  } else {
    for (QChar ch : field) line += EncodeCp1250(QString(ch)).value_or(QByteArrayLiteral("?"));
  }
}

}  // namespace files
