#include "platform/ui/FileTypesByName.h"

#include <QCoreApplication>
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

class FileDialogProvider : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Polish comes before the dialog shows and before its event loop
        // handles the listing of its first folder.
        if (e->type() != QEvent::Polish && e->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QFileDialog*>(o);
        if (dialog && dialog->iconProvider() != FileTypesByNameProvider())
            dialog->setIconProvider(FileTypesByNameProvider());
        return false;
    }
};

}  // namespace

QAbstractFileIconProvider* FileTypesByNameProvider() {
    // Never freed: dialogs may hold it until the very end.
    static auto* provider = new NameOnlyIconProvider;
    return provider;
}

void InstallFileTypesByName(QCoreApplication* app) {
    if (!app || app->property("dovraFileTypesByName").toBool()) return;
    app->setProperty("dovraFileTypesByName", true);
    app->installEventFilter(new FileDialogProvider(app));
}

}  // namespace dovra
