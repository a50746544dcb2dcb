// Qt's own texts (standard buttons, file dialogs, calendar names) in
// Japanese, whatever locale the process was started with.
#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace dovra {

// Japanese as spoken in Japan: the locale every screen uses.
QLocale JapaneseLocale();

// Makes Japanese the default locale and installs Qt's Japanese translations
// (the catalogues of the system's Qt translation package). Returns the
// installed translator (owned by `app`), or nullptr when the catalogue
// cannot be loaded.
QTranslator* InstallQtJapanese(QCoreApplication* app);

}  // namespace dovra
