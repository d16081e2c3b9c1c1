// The part that prints (protocol-print.so): Qt Print Support and CUPS, loaded by the window
// at its first print. Errors cross as codes and texts, not as exceptions.

#include "paint/PrinterJob.h"
#include "paint/Printing.h"
#include "sheet/ProtocolError.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT bool ProtocolDefaultPrinterAvailable() {
  return DefaultPrinterExists();
}

// 0 printed; 1 the printer refused the job, 2 another failure, each with its message.
extern "C" Q_DECL_EXPORT int ProtocolPrintOnDefaultPrinter(sheet::ProtocolSheet *sheet, QString *message) {
  try {
    PrintOnDefaultPrinter(*sheet);
    return 0;
  } catch (const PrinterRefused &refused) {
    *message = refused.message();
    return 1;
  } catch (const sheet::ProtocolError &error) {
    *message = error.message();
    return 2;
  }
}

// 0 printed, 1 the printer refused the job, 2 another failure (each with its message), 3 the
// dialog was closed.
extern "C" Q_DECL_EXPORT int ProtocolPrintWithDialog(sheet::ProtocolSheet *sheet, QWidget *parent,
                                                     QString *message) {
  try {
    return PrintWithDialog(*sheet, parent) ? 0 : 3;
  } catch (const PrinterRefused &refused) {
    *message = refused.message();
    return 1;
  } catch (const sheet::ProtocolError &error) {
    *message = error.message();
    return 2;
  }
}
