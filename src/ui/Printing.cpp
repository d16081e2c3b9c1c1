#include "ui/Printing.h"

#include "files/Messages.h"
#include "files/ProtocolFile.h"
#include "sheet/MonthlySummary.h"
#include "sheet/ProtocolError.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef PROTOCOL_HAVE_CUPS
#include <cups/cups.h>
#endif

using sheet::ProtocolError;

void PainterCanvas::setFont(const QString &face, int points) {
  QFont font;
  font.setFamilies(QStringList{face} + SansFamilies());
  font.setPointSize(std::max(1, points));
  painter_.setFont(font);
}

void PainterCanvas::drawText(int x, int y, const QString &text) {
  // QPainter places text by its baseline; the layout gives the top-left corner.
  painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

std::optional<QString> QueueRefusal(const QString &printerName) {
#ifdef PROTOCOL_HAVE_CUPS
  const QByteArray name = printerName.toLocal8Bit();
  cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
  if (!dest) return std::nullopt;
  const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const char *reason = cupsGetOption("printer-state-message", dest->num_options, dest->options);
  std::optional<QString> refusal;
  if (accepting && std::strcmp(accepting, "false") == 0)
    refusal = reason && *reason ? QString::fromUtf8(reason) : QStringLiteral("fronta nepřijímá úlohy");
  cupsFreeDests(1, dest);
  return refusal;
#else
  (void)printerName;
  return std::nullopt;
#endif
}

void PrintProtocol(sheet::ProtocolSheet &sheet, const QPrinterInfo &info) {
  sheet::ComputeMonthlySummary(sheet);  // a failure opens no job
  const QString name = info.printerName();
  if (const std::optional<QString> refusal = QueueRefusal(name))
    throw PrinterRefused(
        QStringLiteral("Tiskárna „%1“ nepřijímá tiskové úlohy (%2); protokol nebyl vytištěn.")
            .arg(name, *refusal));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(sheet::kTitle.trimmed());
  printer.setResolution(kPrintResolution);
  QPainter painter;
  if (!painter.begin(&printer))
    throw PrinterRefused(QStringLiteral("Tiskárnu „%1“ nelze použít; protokol nebyl vytištěn.").arg(name));
  try {
    PainterCanvas canvas(painter, printer.width(), printer.height());
    print::DrawProtocol(canvas, sheet);
  } catch (...) {
    printer.abort();  // the next print starts afresh
    painter.end();
    throw;
  }
  const bool ended = painter.end();
  QString reason;
  if (!ended || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
    reason = QStringLiteral("tisk se nepodařil");
#ifdef PROTOCOL_HAVE_CUPS
  // The job is handed to CUPS as the painter ends; CUPS keeps that call's outcome here.
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) reason = QString::fromUtf8(cupsLastErrorString());
#endif
  if (!reason.isEmpty())
    throw PrinterRefused(
        QStringLiteral("Tiskárna „%1“ úlohu nepřijala (%2); protokol nebyl vytištěn.").arg(name, reason));
}

void SaveProtocolPdf(sheet::ProtocolSheet &sheet, const QString &path) {
  sheet::ComputeMonthlySummary(sheet);
  files::RefuseNonRegularTarget(path);
  const bool existed = QFileInfo::exists(path);
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly))
    throw ProtocolError(files::SaveFailedMessage(path, files::SystemReason(file, errno), existed));
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(kPrintResolution);
    writer.setTitle(sheet::kTitle.trimmed());
    writer.setCreator(QStringLiteral("Protokol"));
    QPainter painter;
    if (!painter.begin(&writer))
      throw ProtocolError(files::SaveFailedMessage(path, QStringLiteral("PDF nelze vytvořit"), existed));
    PainterCanvas canvas(painter, writer.width(), writer.height());
    print::DrawProtocol(canvas, sheet);
    painter.end();
  }
  errno = 0;
  if (!file.flush() || !file.commit())
    throw ProtocolError(files::SaveFailedMessage(path, files::SystemReason(file, errno), existed));
}
