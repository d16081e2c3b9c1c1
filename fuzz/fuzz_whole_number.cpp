// Fuzzes whole-number reading against a plain reference: blanks, a sign, then decimal
// digits (or "$"/"0x" and hexadecimal digits) that fit 32 bits. The input is read both as
// Latin-1 and as UTF-8: text beyond ASCII (other scripts' digits, full-width signs) is
// never a number. The reading straight from the bytes must agree with the text's.

#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"

#include <cstdlib>
#include <string>

namespace {

bool Reference(const std::string &s, long long *out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == s.size()) return false;
  unsigned long long value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : -1;
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return false;
    value = value * base + d;
    if (value > 0xFFFFFFFFull) return false;
  }
  if (base == 10 && value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
  long long v =
      base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(value)) : static_cast<long long>(value);
  if (negative) v = base == 16 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : -v;
  *out = v;
  return true;
}

}  // namespace

namespace {

void Check(const QString &text) {
  long long expected = 0;
  bool ascii = true;
  for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
  const bool valid = ascii && Reference(text.toStdString(), &expected);
  const auto value = sheet::TryParseWholeNumber(text);
  if (valid != value.has_value() || (valid && *value != expected)) std::abort();
  try {
    sheet::ParseWholeNumber(text);
    if (!valid) std::abort();
  } catch (const sheet::ProtocolError &) {
    if (valid) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  Check(QString::fromLatin1(text, static_cast<qsizetype>(size)));
  Check(QString::fromUtf8(text, static_cast<qsizetype>(size)));
  // Straight from the bytes, as the archive reads its cells: what the text gives.
  const QByteArrayView bytes(text, static_cast<qsizetype>(size));
  if (sheet::TryParseWholeNumber(bytes) !=
      sheet::TryParseWholeNumber(QString::fromLatin1(text, bytes.size())))
    std::abort();
  return 0;
}
