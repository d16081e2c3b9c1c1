// Fuzzes the header recall of start-up: any bytes as the newest protocol file, checked
// against a small reference of the rule written here: the text is UTF-8 after a byte-order
// mark (only that first mark taken off: another is text) or when the bytes are valid UTF-8
// beyond ASCII, Windows-1250 otherwise; the file's
// first 20 lines (ended by CR LF, LF or a lone CR); of each, the text after its 19th ";"
// with the first ";" after that removed, or, on a line with fewer ";", the text after its
// last one.

#include "files/Cp1250.h"
#include "files/ProtocolReader.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

QString Utf8(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

QString ReferenceText(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return Utf8(bytes.mid(3));
  const QString utf8 = Utf8(bytes);
  const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return beyondAscii && utf8.toUtf8() == bytes ? utf8 : files::DecodeCp1250(bytes);
}

QStringList ReferenceLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  if (text.endsWith(u'\n') || text.isEmpty()) lines.removeLast();  // an ended last line adds none
  return lines.mid(0, sheet::kHeaderFields);
}

QString ReferenceValue(const QString &line) {
  const QStringList parts = line.split(u';');
  if (parts.size() <= 20) return parts.last();
  return parts[19] + parts[20] +
         (parts.size() > 21 ? QStringList(parts.mid(21)).join(u';').prepend(u';') : QString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto header = files::RecallHeader(bytes);
  const QStringList lines = ReferenceLines(ReferenceText(bytes));
  for (int f = 0; f < sheet::kHeaderFields; ++f) {
    const QString expected = f < lines.size() ? ReferenceValue(lines[f]) : QString();
    if (header[f] != expected) std::abort();
  }
  return 0;
}
