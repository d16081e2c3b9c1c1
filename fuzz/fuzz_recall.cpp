// Fuzzes the header recall of start-up: any bytes as the newest protocol file. For each
// line the value is what follows the 19th ";" with the first ";" after it removed.

#include "files/ProtocolReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto header = files::RecallHeader(bytes);
  for (const QString &value : header)
    if (value.size() > bytes.size() + 1) std::abort();  // a value is never longer than its file
  // The rule on one line: a line of 20 fields gives back its 20th.
  const QString line = QString::fromLatin1(bytes.left(64)).remove(u';').remove(u'\r').remove(u'\n');
  if (files::RecallValue(QString(19, u';') + line + u';') != line) std::abort();
  return 0;
}
