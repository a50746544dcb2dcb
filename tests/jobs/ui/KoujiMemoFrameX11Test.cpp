// The job form's memos (工事メモ, 現場注意事項) on an office's 1366 x 768
// screen under a real X server with a window manager (Xvfb and openbox):
// at a display scale of 125 % (Qt's QT_SCALE_FACTOR), as at 100 %, each
// shows its frame on all four sides. The style's one-pixel outline fell,
// depending on where a memo stood, on screen pixels its white text area
// then painted over, and the memo lost sides of its frame.
#include "core/Messages.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/MemoFrame.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/RealX11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

// Runs only as the child process of the tests below, under Xvfb and openbox.
class DISABLED_KoujiMemoFrameX11Child : public KoujiFixture {};

TEST_F(DISABLED_KoujiMemoFrameX11Child, PersonsPageMemosShowTheirFrame) {
    if (!InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    bool ran = false;
    QStringList memoSides, attentionSides;
    WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        ran = true;
        const QRect area = f->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
        RunUntil([&] { return f->frameGeometry().height() > f->height() && area.contains(f->frameGeometry()); },
                 10000);
        QThread::msleep(300);  // the refit after the framing
        f->plButton26->click();  // 担当者・メモ
        QApplication::processEvents();
        ScreenShot(QStringLiteral("kouji-memos-%1").arg(qRound(f->devicePixelRatioF() * 100)));
        memoSides = SidesWithoutFrame(f, f->KM_MEMO_Memo);
        attentionSides = SidesWithoutFrame(f, f->KM_ATTENTION_Memo);
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    auto* f = new TMaster_Kouji_InputForm(nullptr);
    f->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    f->Main("I", 0, 1, 0);
    FlushDeletes();
    ASSERT_TRUE(ran);
    EXPECT_EQ(memoSides.join(' ').toStdString(), "");
    EXPECT_EQ(attentionSides.join(' ').toStdString(), "");
}

class KoujiMemoFrameX11Test : public RealX11Test {};

TEST_F(KoujiMemoFrameX11Test, MemosShowTheirWholeFrameAt125Percent) {
    RunChild("DISABLED_KoujiMemoFrameX11Child.PersonsPageMemosShowTheirFrame", {{"QT_SCALE_FACTOR", "1.25"}});
}

TEST_F(KoujiMemoFrameX11Test, MemosShowTheirWholeFrameAt100Percent) {
    RunChild("DISABLED_KoujiMemoFrameX11Child.PersonsPageMemosShowTheirFrame", {{"QT_SCALE_FACTOR", "1"}});
}

}  // namespace
}  // namespace dovra::test
