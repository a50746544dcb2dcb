#include "platform/ui/QtJapanese.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace dovra {

namespace {

// Qt texts that Qt's Japanese catalogue does not carry (its file-type names
// moved to another context in Qt 6).
class QtJapaneseAdditions : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        struct Text {
            const char* source;
            const char* ja;
        };
        static const Text kTexts[] = {
            {"Folder", "フォルダー"},          {"File Folder", "ファイル フォルダー"},
            {"Drive", "ドライブ"},             {"Shortcut", "ショートカット"},
            {"Alias", "エイリアス"},           {"Unknown", "不明"},
        };
        for (const Text& t : kTexts)
            if (qstrcmp(sourceText, t.source) == 0) return QString::fromUtf8(t.ja);
        return {};
    }
};

// Qt sizes the file dialogs' type and date columns for English texts
// ("10/29/81 02:02PM"): widen them, and the dialog with them, for the
// Japanese ones as a dialog opens.
class FileDialogColumns : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QFileDialog*>(o);
        if (!dialog || dialog->property("dovraColumnsSized").toBool()) return false;
        dialog->setProperty("dovraColumnsSized", true);
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree) return false;
        if (dialog->width() < 800) dialog->resize(800, dialog->height());
        widen(tree);
        // Once more after the dialog has laid itself out (its saved state).
        QTimer::singleShot(0, tree, [tree] { widen(tree); });
        return false;
    }

private:
    static void widen(QTreeView* tree) {
        QHeaderView* h = tree->header();
        if (h->count() < 4) return;
        const QFontMetrics fm(tree->font());
        const int pad = 2 * fm.horizontalAdvance(QLatin1Char('0'));
        h->resizeSection(2, std::max(h->sectionSize(2), fm.horizontalAdvance(QStringLiteral("フォルダー")) + pad));
        h->resizeSection(3, std::max(h->sectionSize(3), fm.horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + pad));
    }
};

}  // namespace

QLocale JapaneseLocale() { return QLocale(QLocale::Japanese, QLocale::Japan); }

void UseJapaneseSystemLocale() {
    // Qt takes the system locale from these variables when it first needs
    // it; the C library takes its locale later from the variables restored.
    const char* const name = "LC_ALL";
    const char* old = std::getenv(name);
    const std::string saved = old ? old : "";
    setenv(name, "ja_JP.UTF-8", 1);
    (void)QLocale::system();
    if (old) setenv(name, saved.c_str(), 1);
    else unsetenv(name);
}

QTranslator* InstallQtJapanese(QCoreApplication* app) {
    QLocale::setDefault(JapaneseLocale());
    QCoreApplication::installTranslator(new QtJapaneseAdditions(app));
    if (app && !app->property("dovraFileDialogColumns").toBool()) {
        app->setProperty("dovraFileDialogColumns", true);
        app->installEventFilter(new FileDialogColumns(app));
    }
    auto* tr = new QTranslator(app);
    // "qt_ja" pulls in the catalogues of the modules (qtbase_ja and others).
    if (!tr->load(QStringLiteral("qt_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(tr)) {
        delete tr;
        return nullptr;
    }
    return tr;
}

}  // namespace dovra
