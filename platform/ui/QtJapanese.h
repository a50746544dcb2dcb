// Qt's own texts (standard buttons, file dialogs, calendar names) in
// Japanese, whatever locale the process was started with.
#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace dovra {

// Japanese as spoken in Japan: the locale every screen uses.
QLocale JapaneseLocale();

// Makes Japanese the locale that Qt takes for "the system's" (the file
// dialogs' dates and file sizes, file-type names) without touching the C
// library's locale of the process. Call first thing in main(), before the
// application object: Qt reads the system locale once.
void UseJapaneseSystemLocale();

// Makes Japanese the default locale and installs Qt's Japanese translations
// (the catalogues of the system's Qt translation package), together with the
// few Qt texts those catalogues lack (the file dialogs' "Folder" and the
// like), and widens the file dialogs' type and date columns for the Japanese
// texts. Returns the installed catalogue translator (owned by `app`), or
// nullptr when the catalogue cannot be loaded; the rest is installed in both
// cases.
QTranslator* InstallQtJapanese(QCoreApplication* app);

}  // namespace dovra
