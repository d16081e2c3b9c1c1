#pragma once
// The protocol of one station and month: 36 rows x 17 columns of cell texts and the
// twenty header values, plus the fixed tables that describe columns and header fields.
// Every value is text; nothing here validates or converts.

#include <QString>
#include <array>

namespace sheet {

constexpr int kColumns = 17;
constexpr int kRows = 36;
constexpr int kHeaderFields = 20;

constexpr int kFirstDayRow = 2;  // day 1
constexpr int kLastDayRow = 32;  // day 31
constexpr int kSpacerRow = 33;
constexpr int kSumRow = 34;      // "Suma"
constexpr int kAverageRow = 35;  // "Prům."
// The columns of the day table, by their headings: "Den", "U" (hour), "T" (minute), g, f, r,
// gc, fc, rc, "F", rS, rJ, "Oc", "Obr.", Q, "Č.Poz." (the observer's number in the header)
// and "Poznámka". A filled hour makes the row an observed day.
enum Column : int {
  kDay,
  kHour,
  kMinute,
  kG,
  kF,
  kR,
  kGc,
  kFc,
  kRc,
  kCapitalF,
  kRS,
  kRJ,
  kOc,
  kImage,
  kQ,
  kObserver,
  kNote,
};
constexpr int kFirstSummedColumn = kG;
constexpr int kLastSummedColumn = kQ;

inline const QString kSumLabel = QStringLiteral("Suma");
inline const QString kAverageLabel = QStringLiteral("Prům.");

// One column of the day table.
struct ColumnInfo {
  const char16_t *row0;  // heading in row 0, empty for none
  const char16_t *row1;  // heading in row 1, empty for none
  bool numeric;          // the key filter lets only digits and "." in
  int width;             // on-screen width in pixels
};
extern const std::array<ColumnInfo, kColumns> ColumnTable;

// One header value: its caption (stored in the file and printed beside it) and its
// value in a new protocol.
struct HeaderField {
  const char16_t *caption;  // empty where the field has no caption
  const char16_t *initial;
};
extern const std::array<HeaderField, kHeaderFields> HeaderFieldTable;

// Header field numbers (0-based index into HeaderFieldTable).
enum HeaderIndex {
  kStationName = 0,
  kStationNumber = 1,
  kAddress = 2,
  kContacts = 3,
  kMonth = 4,
  kYear = 5,
  kInstrument = 6,
  kAperture = 7,
  kFocalLength = 8,
  kEyepiece = 9,
  kMethod = 10,
  kFirstObserver = 11,  // observers 1 to 9 follow in order
};

// The protocol's title, shown above the header and printed at the top of the page.
inline const QString kTitle = QStringLiteral("Protokol o zakreslování slunečních skvrn ");

// Caption before the observers' list; it has no control of its own.
inline const QString kObserversCaption = QStringLiteral("Pozorovatelé:");

// A column's heading as the grid shows it: row 0's text, or row 1's where row 0 has none
// ("r", "rS", "Č.Poz.").
QString ColumnHeading(int column);

class ProtocolSheet {
 public:
  // A new protocol: heading texts, day numbers 1 to 31, "Suma", "Prům." and the
  // header's initial values.
  ProtocolSheet();

  const QString &cell(int column, int row) const;
  void setCell(int column, int row, const QString &text);
  // The same, copying the text into the cell's own storage, which is kept: reading many
  // files into one sheet then allocates nothing for a cell whose text fits.
  void assignCell(int column, int row, QStringView text);
  // Empties every cell with firstColumn <= column <= lastColumn, firstRow <= row <= lastRow.
  void clear(int firstColumn, int firstRow, int lastColumn, int lastRow);

  const QString &header(int field) const { return header_.at(field); }
  void setHeader(int field, const QString &value) { header_.at(field) = value; }
  void assignHeader(int field, QStringView value);
  static QString caption(int field) { return QString::fromUtf16(HeaderFieldTable.at(field).caption); }

  // Whether the two hold the same typed entries: the header and the day rows' cells
  // (columns 1 to 16 of days 1 to 31). The day numbers and the summary rows, which the
  // program writes itself, do not count.
  bool sameEntries(const ProtocolSheet &other) const;

  bool operator==(const ProtocolSheet &other) const {
    return cells_ == other.cells_ && header_ == other.header_;
  }

 private:
  std::array<std::array<QString, kRows>, kColumns> cells_;
  std::array<QString, kHeaderFields> header_;
};

}  // namespace sheet
