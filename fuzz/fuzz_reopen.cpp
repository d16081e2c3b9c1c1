// Fuzzes the reading behind "Oprava": any bytes as a protocol file. Besides never crashing
// or hanging, the reading keeps its promises:
// - all or nothing: a refused file leaves the sheet it was to be read into unchanged;
// - round trip: an accepted file, once saved, reopens to the same sheet and recalls the
//   same header, and saving that gives the same bytes again;
// - a file read as UTF-8 may hold characters Windows-1250 cannot; saving then refuses with
//   a message, never writes a substitute. Anything read as Windows-1250 can be saved.

#include "files/Cp1250.h"
#include "files/ProtocolFile.h"
#include "files/ProtocolReader.h"
#include "sheet/ProtocolError.h"

#include <cstdlib>

namespace {

// A sheet as a user left it before "Oprava": something in every editable cell.
const sheet::ProtocolSheet &TypedSheet() {
  static const sheet::ProtocolSheet typed = [] {
    sheet::ProtocolSheet s;
    for (int r = 2; r < sheet::kRows; ++r)
      for (int c = 1; c < sheet::kColumns; ++c) s.setCell(c, r, QString::number(c * 100 + r));
    s.setHeader(sheet::kStationName, QStringLiteral("moje stanice"));
    return s;
  }();
  return typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  sheet::ProtocolSheet reopened = TypedSheet();
  int days = 0;
  try {
    days = files::ApplyReopened(files::FieldTable(bytes), reopened);
  } catch (const sheet::ProtocolError &error) {
    if (error.message().isEmpty() || !(reopened == TypedSheet())) std::abort();
    return 0;
  }
  if (days < 28 || days > 31) std::abort();

  QByteArray saved;
  try {
    saved = files::WriteProtocol(reopened);
  } catch (const sheet::ProtocolError &error) {
    if (error.message().isEmpty() || files::DecodeProtocolText(bytes) == files::DecodeCp1250(bytes))
      std::abort();
    return 0;
  }
  sheet::ProtocolSheet again;
  if (files::ApplyReopened(files::FieldTable(saved), again) != days || !(again == reopened)) std::abort();
  const auto header = files::RecallHeader(saved);
  for (int f = 0; f < sheet::kHeaderFields; ++f)
    if (header[f] != reopened.header(f)) std::abort();
  if (files::WriteProtocol(again) != saved) std::abort();
  return 0;
}
