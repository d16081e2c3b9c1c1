#include "files/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace files {

QString CzechReason(const QString &systemText, Access access) {
  // One row per reason: the system's text (glibc's, which Qt also shows, and the English
  // texts of Windows; a Czech Windows gives its reasons in Czech already), then the Czech
  // wording for reading and for writing.
  static const struct {
    const char *system;
    const char16_t *reading, *writing;
  } kReasons[] = {
      {"Read-only file system", u"systém souborů je jen pro čtení", u"systém souborů je jen pro čtení"},
      {"No space left on device", u"na disku není volné místo", u"na disku není volné místo"},
      {"Disk quota exceeded", u"je vyčerpána kvóta disku", u"je vyčerpána kvóta disku"},
      {"Permission denied", u"nemáte oprávnění soubor číst", u"přístup odepřen"},
      {"Operation not permitted", u"nemáte oprávnění soubor číst", u"přístup odepřen"},
      {"File too large", u"soubor je příliš velký", u"soubor by překročil povolenou velikost"},
      {"File name too long", u"název souboru je příliš dlouhý", u"název souboru je příliš dlouhý"},
      {"No such file or directory", u"soubor neexistuje", u"složka neexistuje"},
      {"Is a directory", u"je to složka", u"je to složka"},
      {"Not a directory", u"část cesty není složka", u"část cesty není složka"},
      {"Too many levels of symbolic links", u"odkaz vede v kruhu sám na sebe",
       u"odkaz vede v kruhu sám na sebe"},
      {"Input/output error", u"chyba čtení z disku", u"chyba zápisu na disk"},
      {"No such device or address", u"zařízení není připojeno", u"zařízení není připojeno"},
      {"Device or resource busy", u"soubor používá jiný program", u"soubor používá jiný program"},
      {"Text file busy", u"soubor používá jiný program", u"soubor používá jiný program"},
      {"Stale file handle", u"síťový disk soubor ztratil", u"síťový disk soubor ztratil"},
      {"Access is denied", u"nemáte oprávnění soubor číst", u"přístup odepřen"},
      {"used by another process", u"soubor používá jiný program", u"soubor používá jiný program"},
      {"locked a portion of the file", u"soubor používá jiný program", u"soubor používá jiný program"},
      {"not enough space on the disk", u"na disku není volné místo", u"na disku není volné místo"},
      {"cannot find the file specified", u"soubor neexistuje", u"složka neexistuje"},
      {"cannot find the path specified", u"složka neexistuje", u"složka neexistuje"},
      {"media is write protected", u"disk je chráněn proti zápisu", u"disk je chráněn proti zápisu"},
      {"syntax is incorrect", u"název obsahuje znaky, které Windows nedovolí",
       u"název obsahuje znaky, které Windows nedovolí"},
  };
  for (const auto &reason : kReasons)
    if (systemText.contains(QLatin1String(reason.system), Qt::CaseInsensitive))
      return QString::fromUtf16(access == Access::Read ? reason.reading : reason.writing);
  return systemText;
}

QString SystemReason(const QFileDevice &file, int errorNumber) {
  const QString text = file.errorString();
  // Qt's "Unknown error", in English or as translated for the program.
  const bool unknown = text.isEmpty() || text == QLatin1String("Unknown error") ||
                       text == QCoreApplication::translate("QIODevice", "Unknown error");
  if (errorNumber != 0 && unknown) return QString::fromLocal8Bit(std::strerror(errorNumber));
  return text;
}

QString ReadFailure(const FileRead &read) {
  switch (read.outcome) {
    case ReadOutcome::Read:
      return {};
    case ReadOutcome::Missing:
      return QStringLiteral("soubor neexistuje");
    case ReadOutcome::Directory:
      return QStringLiteral("je to složka");
    case ReadOutcome::NotRegular:  // a pipe or a device could block or never end
      return QStringLiteral("není to obyčejný soubor");
    case ReadOutcome::Failed:
      break;
  }
  return read.systemText.isEmpty() ? QStringLiteral("neznámá chyba")
                                   : CzechReason(read.systemText, Access::Read);
}

QString SaveFailedMessage(const QString &path, const QString &systemText, bool fileExisted) {
  const QFileInfo info(path);
  const QString shown = QDir::toNativeSeparators(path);
  const QFileInfo folder(info.absolutePath());
  QString message;
  if (folder.isDir() && !folder.isWritable())
    message = QStringLiteral("Soubor „%1“ nelze uložit: do složky „%2“ nelze zapisovat (je jen pro čtení).")
                  .arg(info.fileName(), QDir::toNativeSeparators(folder.absoluteFilePath()));
  else
    message =
        QStringLiteral("Soubor „%1“ nelze uložit: %2.").arg(shown, CzechReason(systemText, Access::Write));
  return message + (fileExisted ? QStringLiteral("\nPůvodní soubor zůstal beze změny.")
                                : QStringLiteral("\nNic nebylo uloženo."));
}

QString WithBreaks(const QString &text) {
  constexpr QChar kBreak(0x200B);
  QString out;
  out.reserve(text.size() + text.size() / 16);
  int run = 0;  // characters since the last space or break
  for (QChar ch : text) {
    if (run >= 30 && !ch.isSpace()) {
      out += kBreak;
      run = 0;
    }
    out += ch;
    run = ch.isSpace() ? 0 : run + 1;
    if (ch == u'/' || ch == u'\\') {
      out += kBreak;
      run = 0;
    }
  }
  return out;
}

}  // namespace files
