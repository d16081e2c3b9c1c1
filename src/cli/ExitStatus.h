#pragma once
// What a command ends with, and the one guard every command runs through.

#include "sheet/ProtocolError.h"

#include <QTextStream>

#include <exception>
#include <new>

namespace cli {

enum ExitStatus {
  kDone = 0,      // done, nothing to report
  kFindings = 1,  // done, with findings or skipped inputs
  kFailed = 2,    // could not do it: bad usage, unreadable input, unwritable output
};

// Runs a command's work and returns its exit status. A failure it throws is said on `err`
// in Czech, and the status is then kFailed: no exception leaves a command.
template <class Work>
int Guarded(QTextStream &err, Work &&work) {
  try {
    return work();
  } catch (const sheet::ProtocolError &error) {
    err << error.message() << Qt::endl;
  } catch (const std::bad_alloc &) {
    err << QStringLiteral("Nedostatek paměti.") << Qt::endl;
  } catch (const std::exception &error) {
    err << QString::fromLocal8Bit(error.what()) << Qt::endl;
  }
  return kFailed;
}

}  // namespace cli
