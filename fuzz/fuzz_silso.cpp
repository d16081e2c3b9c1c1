// Fuzzes the readers of the international sunspot number files: any bytes either read as
// one of the six layouts, every value with a real date and a number of at least -1, or are
// refused with a message that names a line.

#include "sheet/ProtocolError.h"
#include "silso/SilsoReader.h"

#include <QDate>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  try {
    const silso::Series series = silso::ReadSilso(bytes);
    if (series.values.empty()) std::abort();
    for (const silso::Value &v : series.values) {
      if (v.year < 1700 || v.year > 2100 || v.month < 1 || v.month > 12 || v.total < -1) std::abort();
      if (silso::IsDaily(series.kind) && !QDate(v.year, v.month, v.day).isValid()) std::abort();
    }
  } catch (const sheet::ProtocolError &error) {
    if (!error.message().startsWith(QStringLiteral("Řádek ")) &&
        !error.message().startsWith(QStringLiteral("Soubor ")))
      std::abort();
  }
  return 0;
}
