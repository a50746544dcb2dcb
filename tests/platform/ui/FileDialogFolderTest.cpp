#include "core/ui/TListFrame.h"
#include "platform/ui/FileTypesByName.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dovra;
using namespace dovra::test;

namespace {

enum class FolderOpened { CsvSave, OpenNoFolder, FolderNoFolder, OwnFolder, OwnPath, OwnFolderSet };

struct FolderStep {
    const char* name;
    FolderOpened how;
    const char* own;       // the folder or path the caller names (OwnFolder, OwnPath)
    const char* expected;  // the folder the dialog opens in
    const char* choose;    // accepted with this file or folder; nullptr: cancelled
    bool typed = false;    // the file's whole path typed into the name box, the folder shown kept
};

QString OpenDialog(FolderOpened how, const QString& own) {
    switch (how) {
    case FolderOpened::CsvSave: return TListFrame::CsvSaveDialog(nullptr, QStringLiteral("品名一覧.csv"));
    case FolderOpened::OpenNoFolder:
        return QFileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("CSVファイル(*.csv)"));
    case FolderOpened::FolderNoFolder: return QFileDialog::getExistingDirectory(nullptr, QString(), QString());
    case FolderOpened::OwnFolder:
    case FolderOpened::OwnPath: {
        QFileDialog dlg(nullptr, QString(), own);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) return dlg.selectedFiles().first();
        return {};
    }
    case FolderOpened::OwnFolderSet: {
        QFileDialog dlg;
        dlg.setDirectory(own);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) return dlg.selectedFiles().first();
        return {};
    }
    }
    return {};
}

}  // namespace

// A file dialog given no folder of its own (the CSV exports' save dialog,
// the open and folder dialogs) opens in the folder of the file chosen last
// in any of them, the name the save dialog proposes kept; a folder chosen
// counts as it is; a cancelled dialog changes nothing; a folder or path a
// caller names stays; a file's whole path typed in the name box counts by its
// folder, also after a dialog was given a folder that does not exist.
TEST(FileDialogFolder, OpensWhereTheLastFileWasChosen) {
    InstallFileTypesByName(qApp);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    for (const char* sub : {"a", "b", "c", "d", "e"}) ASSERT_TRUE(root.mkpath(QLatin1String(sub)));
    for (const char* file : {"b/sales.csv", "c/own.csv"}) {
        QFile f(root.filePath(QString::fromUtf8(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const FolderStep steps[] = {
        {"CSV saved in a", FolderOpened::CsvSave, nullptr, nullptr, "a/first.csv"},
        {"CSV again: a, the name proposed", FolderOpened::CsvSave, nullptr, "a", nullptr},
        {"an open dialog: a", FolderOpened::OpenNoFolder, nullptr, "a", nullptr},
        {"a folder of its own stays", FolderOpened::OwnFolder, "c", "c", nullptr},
        {"CSV after it: a, saved in c", FolderOpened::CsvSave, nullptr, "a", "c/new.csv"},
        {"an open dialog after c: c", FolderOpened::OpenNoFolder, nullptr, "c", nullptr},
        {"a folder dialog: c", FolderOpened::FolderNoFolder, nullptr, "c", "d"},
        {"CSV after a folder chosen: d", FolderOpened::CsvSave, nullptr, "d", nullptr},
        {"a path of its own stays", FolderOpened::OwnPath, "b/sales.csv", "b", nullptr},
        {"cancelled before: still d", FolderOpened::OpenNoFolder, nullptr, "d", nullptr},
        {"a missing folder of its own", FolderOpened::OwnFolderSet, "gone", nullptr, nullptr},
        {"CSV after it: still d, saved in e by its whole path", FolderOpened::CsvSave, nullptr, "d", "e/typed.csv",
         true},
        {"CSV after the whole path: e", FolderOpened::CsvSave, nullptr, "e", nullptr},
        {"an open dialog after it: e", FolderOpened::OpenNoFolder, nullptr, "e", nullptr},
    };
    for (const FolderStep& s : steps) {
        SCOPED_TRACE(s.name);
        QString shown, proposed;
        const QString choose = s.choose ? root.filePath(QString::fromUtf8(s.choose)) : QString();
        WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            shown = QDir::cleanPath(d->directory().absolutePath());
            proposed = d->selectedFiles().value(0);
            if (choose.isEmpty()) {
                d->reject();
                return;
            }
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            if (s.typed) {
                name->setText(choose);
                static_cast<QDialog*>(d)->done(QDialog::Accepted);
                return;
            }
            // A folder is chosen by entering it, a file by its name.
            const QFileInfo chosen(choose);
            // As one does: goes to the folder, then types the file's name.
            d->setDirectory(chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath());
            if (!chosen.isDir()) name->setText(chosen.fileName());
            // Accepted as the OK button does, without the dialog's own
            // checks of the file (a warning box would stop the test).
            static_cast<QDialog*>(d)->done(QDialog::Accepted);
        });
        const QString got = OpenDialog(s.how, s.own ? root.filePath(QString::fromUtf8(s.own)) : QString());
        if (s.expected) EXPECT_EQ(shown.toStdString(), QDir::cleanPath(root.filePath(QLatin1String(s.expected))).toStdString());
        if (s.how == FolderOpened::CsvSave && s.expected)
            EXPECT_EQ(QFileInfo(proposed).fileName().toStdString(), "品名一覧.csv");
        EXPECT_EQ(QDir::cleanPath(got).toStdString(), (choose.isEmpty() ? QString() : QDir::cleanPath(choose)).toStdString());
    }
    EXPECT_EQ(LastChosenFileFolder().toStdString(), QDir::cleanPath(root.filePath(QStringLiteral("e"))).toStdString());
}
