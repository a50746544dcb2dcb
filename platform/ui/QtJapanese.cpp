#include "platform/ui/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dovra {

QLocale JapaneseLocale() { return QLocale(QLocale::Japanese, QLocale::Japan); }

QTranslator* InstallQtJapanese(QCoreApplication* app) {
    QLocale::setDefault(JapaneseLocale());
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
