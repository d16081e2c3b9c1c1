#include "sheet/WholeNumber.h"

#include "sheet/ProtocolError.h"

namespace sheet {

namespace {

template <typename Unit>
int HexDigit(Unit c) {
  const auto u = static_cast<unsigned>(c);
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// One reading for UTF-16 code units and bytes alike.
template <typename Unit>
std::optional<std::int32_t> ParseUnits(const Unit *text, qsizetype n) {
  qsizetype i = 0;
  while (i < n && (text[i] == Unit(' ') || text[i] == Unit('\t'))) ++i;

  bool negative = false;
  if (i < n && (text[i] == Unit('+') || text[i] == Unit('-'))) {
    negative = text[i] == Unit('-');
    ++i;
  }

  bool hex = false;
  if (i < n && text[i] == Unit('$')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == Unit('0') && (text[i + 1] == Unit('x') || text[i + 1] == Unit('X'))) {
    hex = true;
    i += 2;
  }
  if (i == n) return std::nullopt;

  // Hexadecimal is a 32-bit pattern ($FFFFFFFF is -1); decimal must fit the signed range.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  std::uint64_t value = 0;
  for (; i < n; ++i) {
    int digit = -1;
    if (hex)
      digit = HexDigit(text[i]);
    else if (text[i] >= Unit('0') && text[i] <= Unit('9'))
      digit = int(text[i] - Unit('0'));
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }

  if (hex) {
    const auto pattern = static_cast<std::uint32_t>(value);
    const auto bits = static_cast<std::int32_t>(pattern);
    // Negating the most negative pattern wraps; do it in unsigned arithmetic.
    return negative ? static_cast<std::int32_t>(0u - pattern) : bits;
  }
  const auto signedValue = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(negative ? -signedValue : signedValue);
}

}  // namespace

std::optional<std::int32_t> TryParseWholeNumber(QStringView text) {
  return ParseUnits(text.utf16(), text.size());
}

std::optional<std::int32_t> TryParseWholeNumberBytes(QByteArrayView bytes) {
  return ParseUnits(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

std::int32_t ParseWholeNumber(const QString &text) {
  if (auto value = TryParseWholeNumber(text)) return *value;
  throw ProtocolError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace sheet
