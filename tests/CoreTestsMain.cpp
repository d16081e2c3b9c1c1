// The core tests' main: the tests run inside a QCoreApplication, as the program's commands
// do, and the process ends as the program's does (files::EndProcess).

#include "files/Platform.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char **argv) {
  int result = 0;
  {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return files::EndProcess(result);
}
