// The file dialogs tell a file's type from its name only.
//
// Qt's file dialogs fill their type column (and, with an icon theme, the
// icons) from the contents of each file whose name says nothing, and they do
// it on the main thread: a folder such as /proc, whose files never end when
// read (/proc/kmsg), froze the program for good as soon as a dialog showed
// it. Here every file dialog takes the types and icons from the file names,
// and reads no file.
//
// A file dialog also opens, as the desktop's own does, in the folder of the
// file chosen last in this run (a folder chosen in a folder dialog counts
// as it is), unless it was given a folder or a path of its own.
#pragma once

class QAbstractFileIconProvider;
class QCoreApplication;
class QString;

namespace dovra {

// Installs the watch on the application (once; later calls do nothing):
// every file dialog is given the provider below before it first shows,
// and the folder of what it chose, when accepted, is kept for the next.
void InstallFileTypesByName(QCoreApplication* app);

// The provider the file dialogs are given: types and icons of files from
// their names, those of folders, drives and the like as Qt gives them.
QAbstractFileIconProvider* FileTypesByNameProvider();

// The folder of the file chosen last in a file dialog in this run (empty
// before the first); dialogs given no folder open there.
QString LastChosenFileFolder();
// Keeps the folder of `path` (`path` itself when it is a folder) as the one
// chosen last.
void RememberChosenFile(const QString& path);

}  // namespace dovra
