// Fuzzes the readers of a month's drawing tables (kresby.csv and skupiny.csv): any bytes either
// read, and then what is written from them reads back and writes the same bytes again, or are
// refused with a message that names a line.

#include "drawing/DrawingFolder.h"
#include "drawing/GroupTable.h"
#include "sheet/ProtocolError.h"

#include <cstdlib>

namespace {

void ExpectNamedLine(const sheet::ProtocolError &error) {
  if (!error.message().startsWith(QStringLiteral("Řádek "))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  try {
    const QByteArray written = drawing::DrawingsCsv(drawing::ReadDrawings(bytes));
    try {
      if (drawing::DrawingsCsv(drawing::ReadDrawings(written)) != written) std::abort();
    } catch (const sheet::ProtocolError &) {
      std::abort();  // written, but does not read back
    }
  } catch (const sheet::ProtocolError &error) {
    ExpectNamedLine(error);
  }
  try {
    const QByteArray written = drawing::GroupTableCsv(drawing::ReadGroupTable(bytes, 2024, 2));
    try {
      if (drawing::GroupTableCsv(drawing::ReadGroupTable(written, 2024, 2)) != written) std::abort();
    } catch (const sheet::ProtocolError &) {
      std::abort();
    }
  } catch (const sheet::ProtocolError &error) {
    ExpectNamedLine(error);
  }
  return 0;
}
