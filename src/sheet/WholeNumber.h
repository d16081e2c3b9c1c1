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
std::optional<std::int32_t> TryParseWholeNumber(QByteArrayView bytes);

// The value; throws ProtocolError when the text is not a whole number.
std::int32_t ParseWholeNumber(const QString &text);

}  // namespace sheet
