// The file dialogs tell a file's type from its name only.
//
// Qt's file dialogs fill their type column (and, with an icon theme, the
// icons) from the contents of each file whose name says nothing, and they do
// it on the main thread: a folder such as /proc, whose files never end when
// read (/proc/kmsg), froze the program for good as soon as a dialog showed
// it. Here every file dialog takes the types and icons from the file names,
// and reads no file.
#pragma once

class QAbstractFileIconProvider;
class QCoreApplication;

namespace dovra {

// Installs the watch on the application (once; later calls do nothing):
// every file dialog is given the provider below before it first shows.
void InstallFileTypesByName(QCoreApplication* app);

// The provider the file dialogs are given: types and icons of files from
// their names, those of folders, drives and the like as Qt gives them.
QAbstractFileIconProvider* FileTypesByNameProvider();

}  // namespace dovra
