#include "ui/PrinterAccess.h"

#include "paint/PrinterJob.h"

namespace printing {

bool DefaultPrinterAvailable() {
  return DefaultPrinterExists();
}

void PrintOnDefaultPrinter(sheet::ProtocolSheet &sheet) {
  ::PrintOnDefaultPrinter(sheet);
}

bool PrintWithDialog(QWidget *parent, sheet::ProtocolSheet &sheet) {
  return ::PrintWithDialog(sheet, parent);
}

}  // namespace printing
