#include "files/DataFolder.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace files;

TEST(DataFolder, TheFolderOfTheProtocols) {
  const struct {
    const char *name;
    DataFolderChoice choice;
    const char *folder;
  } cases[] = {
      {"started in a folder of its own",
       {"/data/protokoly", "/home/eva", true, "/jinde", "/home/eva/Dokumenty", {"/usr/bin"}},
       "/data/protokoly"},
      {"from the menu, first use",
       {"/home/eva", "/home/eva", true, "", "/home/eva/Dokumenty", {}},
       "/home/eva/Dokumenty/Protokoly"},
      {"from the menu, used before",
       {"/home/eva/", "/home/eva", true, "/data/stanice", "/home/eva/Dokumenty", {}},
       "/data/stanice"},
      {"in a folder it cannot write",
       {"/", "/home/eva", false, "", "/home/eva/Documents", {}},
       "/home/eva/Documents/Protokoly"},
      {"started in its own installation, which looks writable",
       {"/opt/Protokol", "/home/eva", true, "", "/home/eva/Dokumenty", {"/opt/Protokol"}},
       "/home/eva/Dokumenty/Protokoly"},
      {"started in a folder inside Program Files",
       {"/c/Program Files/Jiný/data",
        "/home/eva",
        true,
        "/data/stanice",
        "/home/eva/Dokumenty",
        {"/opt/Protokol", "/c/Program Files"}},
       "/data/stanice"},
      {"a folder whose name only begins like the installation's",
       {"/opt/Protokoly", "/home/eva", true, "", "/home/eva/Dokumenty", {"/opt/Protokol"}},
       "/opt/Protokoly"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseDataDirectory(c.choice), QString::fromUtf8(c.folder));
  }
}
