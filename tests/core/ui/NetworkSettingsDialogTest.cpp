// The network settings dialog run as the side panel runs it (exec): the
// parent names that mean this machine, and the connection test against a
// parent that accepts the connection but never answers.
#include "core/Messages.h"
#include "core/NetworkSettings.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/NetWork_Setting2Form.h"
#include "platform/SystemInfo.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/SilentLoopbackServer.h"

#include <QApplication>
#include <QFile>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra {
namespace {

const QString kCheckFailed = QStringLiteral(
    "親機への接続が確認できません。\r\n\r\n以下の理由が考えられます。親機を確認してください。\r\n"
    "・親機でWindowsファイアウォールの例外設定がされていない\r\n・親機のフルコンピュータ名に誤りがある\r\n"
    "・親機のシステムの種類（32bit/64bit）に誤りがある");
const QString kRefusedAsOwnPc = QStringLiteral("親機のフルコンピュータ名には、ご使用のPC以外を設定してください。");

class NetworkSettingsDialogTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "MY-PC";
        QFile::remove(NtIniPath());
        MainSettingsLoad(programFilePath(), root());
        MyPCName = "MY-PC";
    }
    void TearDown() override {
        NtRestartSW = false;
        test::FlushDeletes();
        DataRootFixture::TearDown();
    }
    QString NtIniPath() const { return root() + "QXR_EX_CONFIG/UBRA_NT.ini"; }
    // After the dialog closed: no settings file, no restart, no "saved".
    void ExpectNothingSaved(const RecordingMessages& rec) const {
        EXPECT_FALSE(QFile::exists(NtIniPath()));
        EXPECT_FALSE(NtRestartSW);
        EXPECT_TRUE(rec.notices.isEmpty());
    }
    static void PressKey(QWidget* w, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
};

// localhost, 127.0.0.0/8, ::1 and the unspecified address (0.0.0.0, ::)
// lead to this machine's own database: the connection test and the save
// refuse them as they refuse this machine's name, also with a port or
// blanks around it, and nothing is tried or written.
TEST_F(NetworkSettingsDialogTest, LoopbackParentIsRefusedLikeThisMachine) {
    RecordingMessages rec;
    struct Case {
        const char* host;
        bool save;  // the save button, else the connection test
    } cases[] = {
        {"MY-PC", false},     {"localhost", false}, {"127.0.0.1/3050", false}, {"::1", false},
        {"MY-PC", true},      {"LOCALHOST", true},  {"127.0.0.1", true},       {"[::1]/3050", true},
        {"MY-PC/3050", false}, {" MY-PC", false},   {"0.0.0.0", false},        {"::", false},
        {"MY-PC/3050", true}, {" MY-PC ", true},    {"0.0.0.0/3050", true},    {"[::]", true},
    };
    test::WhenModalIs<TNetWork_Setting2Form>([&](TNetWork_Setting2Form* d) {
        d->RadioButton_NT_PARENT_KBN2->click();
        for (const Case& c : cases) {
            rec.messages.clear();
            d->Edit_NT_PC_NAME_P->setText(c.host);
            (c.save ? d->Save_SpeedButton : d->SpeedButton1)->click();
            EXPECT_EQ(rec.messages, QStringList({kRefusedAsOwnPc})) << c.host << (c.save ? " save" : " test");
            EXPECT_TRUE(d->isVisible()) << c.host;
            EXPECT_FALSE(d->Label_CHK1->isVisible()) << c.host;
        }
        rec.answers = {true};
        d->Cancel_SpeedButton->click();
    });
    (new TNetWork_Setting2Form)->exec();
    ExpectNothingSaved(rec);
}

// Enter as the dialog opens saves nothing: 保存 took the focus and Enter
// pressed it, which rewrote the settings and ended the program.
TEST_F(NetworkSettingsDialogTest, EnterAsItOpensSavesNothing) {
    RecordingMessages rec;
    test::WhenModalIs<TNetWork_Setting2Form>([&](TNetWork_Setting2Form* d) {
        QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
        EXPECT_NE(focus, static_cast<QWidget*>(d->Save_SpeedButton));
        EXPECT_NE(focus, static_cast<QWidget*>(d->Cancel_SpeedButton));
        PressKey(focus, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(d->isVisible());
        rec.answers = {true};
        d->Cancel_SpeedButton->click();
    });
    (new TNetWork_Setting2Form)->exec();
    ExpectNothingSaved(rec);
    EXPECT_TRUE(rec.messages.isEmpty());
}

// A parent that accepts the connection and stays silent: the test ends
// within the connection's time-out with its failure; a dialog cancelled
// while the test waits shows nothing when the test ends.
TEST_F(NetworkSettingsDialogTest, SilentParentCheckEndsAndACancelledCheckSaysNothing) {
    // Another name of this machine than the loopback ones the dialog refuses.
    const QString name = QHostInfo::localHostName();
    if (name.isEmpty() || NtIsThisMachine(name) || QHostInfo::fromName(name).addresses().isEmpty())
        GTEST_SKIP() << "this machine's host name does not lead to it";
    struct Case {
        bool cancelWhileChecking;
        QStringList messages, questions;
    } cases[] = {
        {false, {kCheckFailed}, {"編集を中止しますか？"}},
        {true, {}, {"編集を中止しますか？"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelWhileChecking ? "cancelled" : "left open");
        RecordingMessages rec;
        test::SilentLoopbackServer silent(6 * db::kRemoteConnectTimeoutSeconds, true);
        bool sawLabel = false;
        test::WhenModalIs<TNetWork_Setting2Form>([&](TNetWork_Setting2Form* d) {
            d->RadioButton_NT_PARENT_KBN2->click();
            d->Edit_NT_PC_NAME_P->setText(QStringLiteral("%1/%2").arg(name).arg(silent.port()));
            if (c.cancelWhileChecking) {
                // F3 and Yes while the parent keeps the test waiting.
                test::WhenModalIs<TNetWork_Setting2Form>(
                    [&](TNetWork_Setting2Form* open) {
                        sawLabel = true;
                        rec.answers = {true};
                        PressKey(open, Qt::Key_F3);
                    },
                    [&](TNetWork_Setting2Form* open) { return open->Label_CHK1->isVisible() && silent.accepted() > 0; });
            }
            d->SpeedButton1->click();
            if (c.cancelWhileChecking) return;
            sawLabel = true;
            EXPECT_FALSE(d->Label_CHK1->isVisible());
            EXPECT_TRUE(d->isVisible());
            rec.answers = {true};
            PressKey(d, Qt::Key_F3);
        });
        (new TNetWork_Setting2Form)->exec();
        test::FlushDeletes();
        EXPECT_TRUE(sawLabel);
        EXPECT_EQ(rec.messages, c.messages);
        EXPECT_EQ(rec.questions, c.questions);
        // The client gave up on its own, long before the server would hang up.
        silent.WaitForEnds(1);
        EXPECT_EQ(silent.accepted(), 1);
        EXPECT_EQ(silent.endedByClient(), 1);
        EXPECT_EQ(silent.endedByServer(), 0);
        EXPECT_FALSE(QFile::exists(NtIniPath()));
        EXPECT_FALSE(NtRestartSW);
    }
}

}  // namespace
}  // namespace dovra
