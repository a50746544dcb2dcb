#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/System_Info_Enviroment.h"
#include "platform/IniFile.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class ScreenSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataRootPath = QString::fromStdString(dir_.str()) + "/";
        QDir().mkpath(DataRootPath + kConfigDir);
        EnvWindowState = EnvGlassFrame = EnvKanaGet = 0;
    }
    QString IniPath() const { return DataRootPath + kConfigDir + "/" + kEnvIni; }
    static void Key(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    test::TempDir dir_;
};

}  // namespace

TEST_F(ScreenSettingsTest, SaveKeepsHiddenSettingsAndWritesTheFile) {
    IniFile ini(IniPath());
    ini.writeInteger("UBRA_WINDOW_STATE", "status", 1);
    ini.writeInteger("UBRA_GLASS_FRAME", "status", 1);
    EnvSettingsLoad();
    ASSERT_EQ(EnvWindowState, 1);

    RecordingMessages rec;
    QPointer<TSystem_Info_EnviromentForm> f = new TSystem_Info_EnviromentForm;
    f->show();
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox2->isChecked());
    EXPECT_FALSE(f->CheckBox3->isChecked());
    f->CheckBox3->setChecked(true);
    Key(f, Qt::Key_F5);
    EXPECT_EQ(rec.notices, QStringList{"保存しました。"});
    EXPECT_TRUE(rec.questions.isEmpty());  // no question after a save
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(EnvKanaGet, 1);
    EnvWindowState = EnvGlassFrame = EnvKanaGet = 0;
    EnvSettingsLoad();
    EXPECT_EQ(EnvWindowState, 1);
    EXPECT_EQ(EnvGlassFrame, 1);
    EXPECT_EQ(EnvKanaGet, 1);
    // three sections in the order of the file
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_LT(text.indexOf("UBRA_WINDOW_STATE"), text.indexOf("UBRA_GLASS_FRAME"));
    EXPECT_LT(text.indexOf("UBRA_GLASS_FRAME"), text.indexOf("UBRA_KANA_GET"));
}

TEST_F(ScreenSettingsTest, MissingFileShowsNothingTickedAndSaveCreatesIt) {
    ASSERT_FALSE(QFile::exists(IniPath()));
    RecordingMessages rec;
    auto* f = new TSystem_Info_EnviromentForm;
    f->show();
    EXPECT_FALSE(f->CheckBox1->isChecked() || f->CheckBox2->isChecked() || f->CheckBox3->isChecked());
    f->Save_SpeedButton->click();
    EXPECT_TRUE(QFile::exists(IniPath()));
    EXPECT_EQ(IniFile(IniPath()).readInteger("UBRA_KANA_GET", "status", 7), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ScreenSettingsTest, CancelAsksAndNoKeepsTheDialog) {
    RecordingMessages rec;
    rec.answers = {false, true};
    QPointer<TSystem_Info_EnviromentForm> f = new TSystem_Info_EnviromentForm;
    f->show();
    f->CheckBox3->setChecked(true);
    Key(f, Qt::Key_F3);
    EXPECT_EQ(rec.questions, QStringList{"編集を中止しますか？"});
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->CheckBox3->isChecked());
    Key(f, Qt::Key_F3);  // Yes
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(EnvKanaGet, 0);
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(ScreenSettingsTest, UnwritableFileKeepsTheDialogOpen) {
    // A folder where the file should be: the write fails.
    QDir().mkpath(IniPath());
    RecordingMessages rec;
    rec.defaultAnswer = true;
    QPointer<TSystem_Info_EnviromentForm> f = new TSystem_Info_EnviromentForm;
    f->show();
    f->CheckBox3->setChecked(true);
    f->Save_SpeedButton->click();
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_EQ(rec.messages.size(), 1);
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(EnvKanaGet, 1);  // the globals already hold the new values
    delete f.data();
}

// The dialog opens with its setting focused: the space bar ticks it and
// saves nothing.
TEST_F(ScreenSettingsTest, SpaceTicksTheSettingAtOpening) {
    RecordingMessages rec;
    rec.defaultAnswer = true;
    QPointer<TSystem_Info_EnviromentForm> f = new TSystem_Info_EnviromentForm;
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(f->focusWidget(), static_cast<QWidget*>(f->CheckBox3));
    QTest::keyClick(f->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(f->CheckBox3->isChecked());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_FALSE(QFile::exists(IniPath()));
    f->Cancel_SpeedButton->setVisible(false);
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
