#include "files/Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace files {

std::optional<QByteArray> EncodeCp1250(const QString &text, QString *bad) {
  QStringEncoder encoder("windows-1250");
  QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError()) return bytes;
  if (bad) {
    // Find the first character that does not encode on its own (a surrogate pair counts as one).
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      QStringEncoder single("windows-1250");
      const QByteArray encoded = single.encode(text.mid(i, length));  // encodes only when converted
      Q_UNUSED(encoded);
      if (single.hasError()) {
        *bad = text.mid(i, length);
        break;
      }
      i += length - 1;
    }
  }
  return std::nullopt;
}

QString DecodeCp1250(const QByteArray &bytes) {
  QStringDecoder decoder("windows-1250");
  return decoder.decode(bytes);
}

}  // namespace files
