#pragma once
// Reading a whole number from a cell or header text, the way the protocol has always
// read them: leading blanks skipped, an optional sign, decimal digits or hexadecimal
// after "$" or "0x". Anything else throws ProtocolError with
// "'<text>' is not a valid integer value".

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace sheet {

// The value, or nothing when the text is not a whole number. Never throws.
std::optional<std::int32_t> TryParseWholeNumber(QStringView text);

// The same read straight from a file's bytes: every character of a whole number is ASCII,
// so bytes of Windows-1250 and of UTF-8 give what their decoded text gives.
std::optional<std::int32_t> TryParseWholeNumberBytes(QByteArrayView bytes);
// The same into `value`, false when the bytes are no whole number (`value` then unchanged).
// Nearly every cell of a protocol is a few plain digits: those are read here, inline, as a
// large folder's reading spends much of its time on them. The value comes back through a
// reference, not an optional: a caller storing the optional's halves and loading them as
// one word stalled on every cell.
inline bool ReadWholeNumber(QByteArrayView bytes, std::int32_t &value) {
  const qsizetype n = bytes.size();
  if (n > 0 && n <= 9) {
    std::uint32_t digits = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
      const unsigned digit = static_cast<unsigned char>(bytes.data()[i]) - unsigned('0');
      if (digit > 9) break;
      digits = digits * 10 + digit;
    }
    if (i == n) {
      value = static_cast<std::int32_t>(digits);
      return true;
    }
  }
  const std::optional<std::int32_t> read = TryParseWholeNumberBytes(bytes);
  if (read) value = *read;
  return read.has_value();
}
inline std::optional<std::int32_t> TryParseWholeNumber(QByteArrayView bytes) {
  std::int32_t value = 0;
  if (ReadWholeNumber(bytes, value)) return value;
  return std::nullopt;
}

// The value; throws ProtocolError when the text is not a whole number.
std::int32_t ParseWholeNumber(const QString &text);

}  // namespace sheet
