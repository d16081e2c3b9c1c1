#pragma once
// Where the protocols live. The program started in a folder of its own (from a terminal, or
// a shortcut that starts it there) keeps that folder; started from a desktop menu, whose
// current folder is the home folder, in a folder it cannot write, or in its own installation
// (a Start-menu shortcut or an installer's last page start it in the program's folder, which
// may look writable: Qt does not read NTFS permissions), it takes the folder used last, or on
// first use "Protokoly" in the user's documents folder (made at the first save).

#include <QString>
#include <QStringList>

namespace files {

struct DataFolderChoice {
  QString current;  // the process's current folder
  QString home;     // the user's home folder
  bool currentWritable = true;
  QString remembered;  // the folder used last, when it still exists; empty otherwise
  QString documents;   // the user's documents folder
  // Folders that never hold protocols, nor anything inside them: the program's own folder,
  // and on Windows the Program Files folders.
  QStringList programFolders;
};

QString ChooseDataDirectory(const DataFolderChoice &choice);

}  // namespace files
