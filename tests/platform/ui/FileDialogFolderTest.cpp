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

enum class FolderOpened { CsvSave, OpenNoFolder, FolderNoFolder, OwnFolder, OwnPath };

struct FolderStep {
    const char* name;
    FolderOpened how;
    const char* own;       // the folder or path the caller names (OwnFolder, OwnPath)
    const char* expected;  // the folder the dialog opens in
    const char* choose;    // accepted with this file or folder; nullptr: cancelled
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
    }
    return {};
}

}  // namespace

// A file dialog given no folder of its own (the CSV exports' save dialog,
// the open and folder dialogs) opens in the folder of the file chosen last
// in any of them, the name the save dialog proposes kept; a folder chosen
// counts as it is; a cancelled dialog changes nothing; a folder or path a
// caller names stays.
TEST(FileDialogFolder, OpensWhereTheLastFileWasChosen) {
    InstallFileTypesByName(qApp);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir root(tmp.path());
    for (const char* sub : {"a", "b", "c", "d"}) ASSERT_TRUE(root.mkpath(QLatin1String(sub)));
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
            // A folder is chosen by entering it, a file by its name.
            const QFileInfo chosen(choose);
            // As one does: goes to the folder, then types the file's name.
            d->setDirectory(chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath());
            if (!chosen.isDir()) {
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(chosen.fileName());
            }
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
    EXPECT_EQ(LastChosenFileFolder().toStdString(), QDir::cleanPath(root.filePath(QStringLiteral("d"))).toStdString());
}
