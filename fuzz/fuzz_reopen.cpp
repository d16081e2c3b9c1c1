// Fuzzes the reading behind "Oprava": any bytes as a protocol file. The reader must
// neither crash nor hang, and either accept the file (a month of 28 to 31 days with a
// row of cells for each) or refuse it with a message.

#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const files::FieldTable table(bytes);
  try {
    const files::ReopenedProtocol protocol = files::CheckReopened(table);
    if (protocol.days < 28 || protocol.days > 31 || protocol.cells.size() != size_t(protocol.days))
      std::abort();
  } catch (const ProtocolError &error) {
    if (error.message().isEmpty()) std::abort();
  }
  return 0;
}
