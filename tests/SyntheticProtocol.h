#pragma once
// Bytes of a made-up protocol file for tests of the readers and the window: empty grid
// rows, with only the month and year in the header (the 20th field of lines 5 and 6).

#include <QByteArray>

// `lines` lines ended by CR LF, each of 17 ";", the first `firstLineFields` wide instead.
inline QByteArray SyntheticProtocol(const QByteArray &month, const QByteArray &year, int lines = 37,
                                    int firstLineFields = 17) {
  QByteArray bytes;
  for (int line = 1; line <= lines; ++line) {
    bytes += QByteArray(line == 1 ? firstLineFields : 17, ';');
    if (line == 5)
      bytes += QByteArray(
                   ";Za m\xec"
                   "s\xed"
                   "c:;") +
               month + ';';  // Windows-1250
    if (line == 6) bytes += QByteArray(";Rok:;") + year + ';';
    bytes += "\r\n";
  }
  return bytes;
}
