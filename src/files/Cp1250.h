#pragma once
// Windows-1250, the code page of protocol files. Used only where bytes meet the disk.

#include <QByteArray>
#include <QString>
#include <optional>

namespace files {

// The bytes of the text, or nothing when a character has no Windows-1250 code (it is
// never replaced by a substitute). *bad receives the first such character.
std::optional<QByteArray> EncodeCp1250(const QString &text, QString *bad = nullptr);

// Every byte has a meaning, so decoding never fails.
QString DecodeCp1250(const QByteArray &bytes);

// Appends a field of a CSV for a spreadsheet: ASCII as it is, other text in Windows-1250,
// where a character the code page cannot hold becomes "?" so that the line keeps its fields.
void AppendCsvField(QByteArray &line, const QString &field);

}  // namespace files
