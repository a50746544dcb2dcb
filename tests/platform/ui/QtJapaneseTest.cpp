// Qt's own texts are Japanese although the tests run in the C locale.
#include "platform/ui/QtJapanese.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace dovra {
namespace {

TEST(QtJapanese, StandardButtonsAndLocaleNamesWhateverTheProcessLocale) {
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    const QLocale saved;
    QTranslator* tr = InstallQtJapanese(qApp);
    ASSERT_NE(tr, nullptr) << "Qt's Japanese catalogue is missing (Debian package qt6-translations-l10n)";

    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                         QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), "はい(&Y)");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text(), "いいえ(&N)");
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "キャンセル");
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), "保存");
    EXPECT_EQ(QLocale().monthName(3), "3月");
    EXPECT_EQ(QLocale().dayName(7, QLocale::ShortFormat), "日");
    // The file dialogs' type of a folder, which the catalogue lacks.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), "フォルダー");

    QCoreApplication::removeTranslator(tr);
    delete tr;
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace dovra
