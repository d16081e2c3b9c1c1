// The core tests' main: the tests run inside a QCoreApplication, as the program's commands
// do, and the process ends as the program's does (app::EndProcess).

#include "app/Process.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char **argv) {
  int result = 0;
  {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return app::EndProcess(result);
}
