#include "sheet/WholeNumber.h"

#include "sheet/ProtocolError.h"

namespace sheet {

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> TryParseWholeNumber(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;

  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  bool hex = false;
  if (i < n && text[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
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
    else if (text[i] >= u'0' && text[i] <= u'9')
      digit = text[i].unicode() - '0';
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

std::int32_t ParseWholeNumber(const QString &text) {
  if (auto value = TryParseWholeNumber(text)) return *value;
  throw ProtocolError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace sheet
