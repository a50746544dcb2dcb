#include "platform/ui/FileTypesByName.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace dovra {

namespace {

class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::icon(info);
        const QMimeType type = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon found = QIcon::fromTheme(type.iconName());
        if (found.isNull()) found = QIcon::fromTheme(type.genericIconName());
        return found.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : found;
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType type = mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeDatabase mimes_;
};

// The folder of the last file (or the last folder) chosen in a file dialog
// in this run; empty until one is.
QString& ChosenFolder() {
    static QString folder;
    return folder;
}

// The folder the last dialog closed in, chosen or not: Qt opens a dialog
// given no folder there (or, before any, in the working folder).
QString& ClosedDialogFolder() {
    static QString folder;
    return folder;
}

class FileDialogProvider : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Polish comes before the dialog shows and before its event loop
        // handles the listing of its first folder.
        if (e->type() != QEvent::Polish && e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
        auto* dialog = qobject_cast<QFileDialog*>(o);
        if (!dialog) return false;
        if (e->type() == QEvent::Hide) {
            ClosedDialogFolder() = QDir::cleanPath(dialog->directory().absolutePath());
            // Qt opens the next dialog given no folder in the folder last
            // set on any dialog, even one that did not exist and was never
            // shown (it then shows an existing folder above it); set it to
            // the folder this one showed, so that the next dialog's start is
            // known to be Qt's own.
            dialog->setDirectory(ClosedDialogFolder());
            return false;
        }
        if (dialog->iconProvider() != FileTypesByNameProvider()) dialog->setIconProvider(FileTypesByNameProvider());
        // The folder once the caller has set the dialog up, as it shows.
        if (e->type() == QEvent::Show && !dialog->property("dovraFolderWatched").toBool()) {
            dialog->setProperty("dovraFolderWatched", true);
            startInChosenFolder(dialog);
            connect(dialog, &QDialog::accepted, dialog, [dialog] {
                const QStringList files = dialog->selectedFiles();
                if (!files.isEmpty()) RememberChosenFile(files.first());
            });
        }
        return false;
    }

private:
    // A dialog given no folder of its own opens in the folder chosen last.
    static void startInChosenFolder(QFileDialog* dialog) {
        const QString chosen = ChosenFolder();
        if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return;
        const QString shown = QDir::cleanPath(dialog->directory().absolutePath());
        if (shown == chosen) return;
        if (shown != QDir::cleanPath(QDir::currentPath()) && shown != ClosedDialogFolder()) return;
        // The name proposed stays (a save dialog's file name).
        const QStringList proposed = dialog->selectedFiles();
        dialog->setDirectory(chosen);
        if (!proposed.isEmpty() && !QFileInfo(proposed.first()).isDir())
            dialog->selectFile(QFileInfo(proposed.first()).fileName());
    }
};

}  // namespace

QAbstractFileIconProvider* FileTypesByNameProvider() {
    // Never freed: dialogs may hold it until the very end.
    static auto* provider = new NameOnlyIconProvider;
    return provider;
}

QString LastChosenFileFolder() { return ChosenFolder(); }

void RememberChosenFile(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    ChosenFolder() = QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

void InstallFileTypesByName(QCoreApplication* app) {
    if (!app || app->property("dovraFileTypesByName").toBool()) return;
    app->setProperty("dovraFileTypesByName", true);
    app->installEventFilter(new FileDialogProvider(app));
}

}  // namespace dovra
