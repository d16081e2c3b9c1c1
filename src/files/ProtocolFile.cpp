#include "files/ProtocolFile.h"

#include "files/Cp1250.h"
#include "files/Messages.h"
#include "sheet/Calendar.h"
#include "sheet/ProtocolError.h"
#include "sheet/WholeNumber.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>

#include <memory>

using namespace sheet;

namespace files {

namespace {

// How a value is named in a message: its caption, the observer's number, or its cell.
QString FieldName(int field) {
  if (field >= kFirstObserver) return QStringLiteral("Pozorovatel č.%1").arg(field - kFirstObserver + 1);
  return ProtocolSheet::caption(field).trimmed();
}

QString CellName(int column, int row) {
  const QString heading = ColumnHeading(column);
  const QString rowName = row >= kFirstDayRow && row <= kLastDayRow ? QStringLiteral("den %1").arg(row - 1)
                                                                    : QStringLiteral("řádek %1").arg(row);
  return QStringLiteral("Tabulka, %1, sloupec %2").arg(rowName, heading);
}

// A character as a message shows it: an invisible one (a byte-order mark from a UTF-8 file,
// a zero-width or other special space, a control character) by its code point, which the
// user could not find in the value otherwise; a visible one as itself and its code point.
QString ShownCharacter(const QString &character) {
  const char32_t code =
      character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
  switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return QStringLiteral("neviditelný znak U+%1")
          .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
    default:
      // With its code point too: a font without the character (an emoji) shows only a box.
      return QStringLiteral("znak „%1“ (U+%2)")
          .arg(character, QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
  }
}

// The field's text in Windows-1250, after making sure the file can hold it.
// `where` names the value for a message; it is only asked for when one is needed.
template <class Where>
QByteArray Encoded(const QString &text, Where where) {
  // A ";" would shift the fields of its line, a line break would split the line.
  const QString separator = text.contains(u';')                            ? QStringLiteral("středník")
                            : text.contains(u'\r') || text.contains(u'\n') ? QStringLiteral("konec řádku")
                                                                           : QString();
  if (!separator.isEmpty())
    throw ProtocolError(QStringLiteral("%1: hodnota „%2“ obsahuje %3, který soubor protokolu neumí "
                                       "uložit. Opravte ji, prosím; nic nebylo uloženo.")
                            .arg(where(), text, separator));
  QString bad;
  if (auto bytes = EncodeCp1250(text, &bad)) return *bytes;
  throw ProtocolError(QStringLiteral("%1: %2 nelze uložit v kódování Windows-1250. "
                                     "Opravte hodnotu „%3“, prosím; nic nebylo uloženo.")
                          .arg(where(), ShownCharacter(bad), text));
}

}  // namespace

bool FileCanHold(const QString &value) {
  try {
    Encoded(value, [] { return QString(); });
    return true;
  } catch (const ProtocolError &) {
    return false;
  }
}

QString ProtocolFileName(const ProtocolSheet &sheet) {
  const int month = ReadMonth(sheet.header(kMonth));
  for (int field : {kYear, kStationNumber}) {
    const QString &value = sheet.header(field);
    if (value.contains(u'/') || value.contains(QChar(0)))
      throw ProtocolError(QStringLiteral("%1 „%2“ nesmí obsahovat znak „/“ ani znak NUL: soubor by se "
                                         "uložil mimo složku s protokoly. Nic nebylo uloženo.")
                              .arg(FieldName(field), value));
  }
  return sheet.header(kYear) + QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')) + u'_' +
         sheet.header(kStationNumber) + QStringLiteral(".csv");
}

QByteArray WriteProtocol(const ProtocolSheet &sheet) {
  static const QByteArray kObservers = EncodeCp1250(kObserversCaption).value();
  QByteArray out;
  out.reserve(4096);
  for (int line = 1; line <= kFileLines; ++line) {
    const int row = line - 1;
    for (int column = 0; column < kColumns; ++column) {
      if (row < kRows) out += Encoded(sheet.cell(column, row), [&] { return CellName(column, row); });
      out += ';';
    }
    if (line <= kHeaderLines) {
      out += ';';
      const int field = line - 1;
      if (field < kFirstObserver) {
        out += Encoded(ProtocolSheet::caption(field), [&] { return FieldName(field); }) + ';';
        out += Encoded(sheet.header(field), [&] { return FieldName(field); }) + ';';
      } else if (field < kHeaderFields) {
        out += (field == kFirstObserver ? kObservers : QByteArray()) + ';';
        out += Encoded(sheet.header(field), [&] { return FieldName(field); }) + ';';
      } else {
        out += ';';
      }
    }
    out += "\r\n";
  }
  return out;
}

QString ProtocolPdfName(const ProtocolSheet &sheet) {
  QString name = ProtocolFileName(sheet);
  name.chop(4);  // ".csv"
  return name + QStringLiteral(".pdf");
}

QString ProtocolPictureName(const ProtocolSheet &sheet) {
  try {
    return ProtocolFileName(sheet).chopped(4) + QStringLiteral(".png");
  } catch (const ProtocolError &) {
    return QStringLiteral("graf.png");  // a header that names no protocol file yet
  }
}

void RefuseNonRegularTarget(const QString &path) {
  QString what;
  switch (KindOf(path)) {
    case EntryKind::Missing:
    case EntryKind::Regular:
      return;
    case EntryKind::Directory:
      what = QStringLiteral("je to složka");
      break;
    case EntryKind::Broken:
      what = QStringLiteral("je to odkaz, který nikam nevede");
      break;
    case EntryKind::Other:
      what = QStringLiteral("není to obyčejný soubor, ale roura nebo zařízení");
      break;
  }
  throw ProtocolError(QStringLiteral("Do „%1“ nelze uložit: %2. Nic nebylo uloženo.")
                          .arg(QDir::toNativeSeparators(path), what));
}

QString OutputIsInputMessage() {
  return QStringLiteral("Výstup je jedním ze vstupních souborů; nic nebylo uloženo.");
}

void SaveProtocolFile(const QString &directory, const QString &fileName, const QByteArray &bytes,
                      const std::optional<FileStamp> &expected) {
  SaveFilesTogether({{directory, fileName, bytes, expected}});
}

namespace {

// A save killed as its new file took the old one's place can leave the new file under its
// temporary name: the saved name, a dot and six letters or digits. Those of the program's own
// files (protocols, the drawing tables, the files of this save) that are older than a minute
// (so never a save running in another window) are removed from the folder.
void RemoveLeftovers(const QString &directory, const QStringList &saving) {
  static const QRegularExpression own(
      QStringLiteral("^(\\d{6}_\\d{3}\\.csv|kresby\\.csv|skupiny\\.csv)\\.[A-Za-z0-9]{6}$"));
  const std::optional<QStringList> names = RegularFileNames(directory);
  if (!names) return;
  const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);
  for (const QString &name : *names) {
    const bool leftover =
        own.match(name).hasMatch() || std::any_of(saving.begin(), saving.end(), [&](const QString &saved) {
          return name.size() == saved.size() + 7 && name.startsWith(saved + u'.') &&
                 std::all_of(name.end() - 6, name.end(),
                             [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
        });
    if (!leftover) continue;
    const QFileInfo info(QDir(directory).filePath(name));
    if (info.isFile() && !info.isSymLink() && info.lastModified().toUTC() < old)
      QFile::remove(info.filePath());
  }
}

}  // namespace

void SaveFilesTogether(const std::vector<FileToSave> &files) {
  struct Writing {
    QString path;
    bool existed = false;
    std::unique_ptr<QSaveFile> file;
  };
  std::vector<Writing> writing;
  for (const FileToSave &f : files) {
    const QString path = QDir(f.directory).filePath(f.fileName);
    // A name without "/" cannot leave the directory; this guards the rule in one place.
    if (QFileInfo(path).absolutePath() != QFileInfo(f.directory).absoluteFilePath())
      throw ProtocolError(
          QStringLiteral("Soubor „%1“ by se uložil mimo složku s protokoly. Nic nebylo uloženo.")
              .arg(f.fileName));
    RefuseNonRegularTarget(path);
  }
  std::map<QString, QStringList> saving;  // by folder
  for (const FileToSave &f : files) saving[f.directory] << f.fileName;
  for (const auto &[directory, names] : saving) RemoveLeftovers(directory, names);
  // Everything written and checked before any file takes its place; an exception here drops
  // the temporary files and leaves the old ones.
  for (const FileToSave &f : files) {
    Writing w;
    w.path = QDir(f.directory).filePath(f.fileName);
    w.existed = QFileInfo::exists(w.path);
    w.file = std::make_unique<QSaveFile>(w.path);
    ClearSystemError();
    // flush() is checked on its own: a write error it meets is not seen by commit().
    if (!w.file->open(QIODevice::WriteOnly) || w.file->write(f.bytes) != f.bytes.size() || !w.file->flush())
      throw ProtocolError(SaveFailedMessage(w.path, SystemReason(*w.file, LastSystemError()), w.existed));
    writing.push_back(std::move(w));
  }
  // The last look before the new files take the old ones' places.
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i].expected && StampOf(writing[i].path) != *files[i].expected)
      throw ProtocolError(
          QStringLiteral("Soubor „%1“ mezitím %2 jiný program nebo jiné okno; nic nebylo uloženo. "
                         "Uložte znovu, program se zeptá, zda jej přepsat.")
              .arg(QDir::toNativeSeparators(writing[i].path),
                   files[i].expected->exists ? QStringLiteral("změnil") : QStringLiteral("vytvořil")));
  QStringList saved;
  for (Writing &w : writing) {
    ClearSystemError();
    if (!w.file->commit()) {
      QString message = SaveFailedMessage(w.path, SystemReason(*w.file, LastSystemError()), w.existed);
      if (!saved.isEmpty())  // the line of what stayed would say too little
        message = message.section(u'\n', 0, 0) +
                  QStringLiteral("\nUloženo už bylo: %1.").arg(saved.join(QStringLiteral(", ")));
      throw ProtocolError(message);
    }
    saved << QDir::toNativeSeparators(w.path);
  }
}

}  // namespace files
