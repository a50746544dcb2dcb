// The ledger entry forms (worker, customer, goods) on an office's 1366 x 768
// screen under a real X server with a window manager (Xvfb and openbox): at
// a display scale of 125 % (Qt's QT_SCALE_FACTOR) each basic page fits its
// form, title bar and all, without a scroll bar, every field and the memo
// shown whole (the worker's memo a little lower than designed, its page
// having a row more than the customer's); at 100 % every memo has the
// height it was designed with. At either scale the memo shows its frame
// on all four sides. The offscreen screens have no window manager
// and so no title bar to take room from the form.
#include "core/Messages.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "ledgers/ui/Master_Supplier_Input.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/MemoFrame.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/RealX11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dovra::test {
namespace {

// What a test looks at in an open form.
struct LedgerFormSeen {
    bool ran = false;
    QRect frame;
    bool scrollBar = true;
    int memoHeight = 0;
    int memoLines = 0;  // whole lines of text the memo shows
    QStringList cut;    // the fields of the shown page not shown whole
    QStringList memoWithoutFrame;  // the memo's sides that show no frame line
};

std::string LedgerRectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Opens the form in `mode` at the top-left corner of the screen through its
// real exec() and looks at its first page once the window manager has
// framed it and the form has been fitted to the screen again.
template <class Form>
LedgerFormSeen OpenLedgerForm(const QString& mode, QPlainTextEdit* Form::*memo, const QString& shot) {
    LedgerFormSeen seen;
    WhenModalIs<Form>([&](Form* f) {
        seen.ran = true;
        const QRect area = f->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
        RunUntil([&] { return f->frameGeometry().height() > f->height() && area.contains(f->frameGeometry()); },
                 10000);
        QThread::msleep(300);  // the refit after the framing
        QApplication::processEvents();
        ScreenShot(shot);
        seen.frame = f->frameGeometry();
        auto* scroll = f->template findChild<QScrollArea*>("BodyScroll");
        seen.scrollBar = !scroll || scroll->verticalScrollBar()->isVisible();
        QPlainTextEdit* m = f->*memo;
        seen.memoHeight = m->height();
        seen.memoLines = m->viewport()->height() / m->fontMetrics().lineSpacing();
        seen.memoWithoutFrame = SidesWithoutFrame(f, m);
        QWidget* page = f->template findChild<QStackedWidget*>("PageControl1")->currentWidget();
        for (QWidget* w : page->template findChildren<QWidget*>()) {
            if (!w->isVisible() || w->parentWidget() != page || w->size().isEmpty()) continue;
            const QRect whole(w->mapTo(f, QPoint(0, 0)), w->size());
            const QRect shown(whole.topLeft(), w->visibleRegion().boundingRect().size());
            if (shown != whole) seen.cut << w->objectName() + QStringLiteral("(") + w->metaObject()->className() + ")";
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    auto* f = new Form(nullptr);
    f->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    f->Main(mode, mode == QLatin1String("I") ? 0 : 1);
    FlushDeletes();
    return seen;
}

struct LedgerFormCase {
    const char* name;
    std::function<LedgerFormSeen(const QString& shot)> open;
    int memoAt100;  // the designed height
};

const LedgerFormCase kLedgerFormCases[] = {
    {"worker-new", [](const QString& s) { return OpenLedgerForm("I", &TMaster_Supplier_InputForm::SM_MEMO_Memo, s); },
     90},
    {"worker-open", [](const QString& s) { return OpenLedgerForm("U", &TMaster_Supplier_InputForm::SM_MEMO_Memo, s); },
     90},
    {"worker-copy", [](const QString& s) { return OpenLedgerForm("C", &TMaster_Supplier_InputForm::SM_MEMO_Memo, s); },
     90},
    {"customer-new", [](const QString& s) { return OpenLedgerForm("I", &TMaster_Cust_InputForm::CM_MEMO_Memo, s); },
     90},
    {"goods-new", [](const QString& s) { return OpenLedgerForm("I", &TMaster_Goods_InputForm::GM_MEMO_Memo, s); },
     110},
};

// Runs only as the child process of the tests below, under Xvfb and openbox.
class DISABLED_LedgerFormX11Child : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        Exec("insert into MASTER_SUPPLIER(SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, "
             "SM_TORIHIKIJOUKYOU_IKBN, SM_SHIHARAIYOTEIMM, SM_SHIHARAIYOTEIDD, SM_MEMO) values "
             "(1, '1', '山田塗装', 'ﾔﾏﾀﾞ', 1, 0, 1, '1', '99', '一行目\n二行目\n三行目')");
        Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_SHIMEBI, CM_NYUKINYOTEIMM, "
             "CM_NYUKINYOTEIDD, CM_TORIHIKIJOUKYOU_IKBN) values (1, '1', '山田建設', 'ﾔﾏﾀﾞ', '99', '1', '10', 1)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(1, '1', '足場', 2, 0, 1234)");
    }
};

TEST_F(DISABLED_LedgerFormX11Child, At125Percent) {
    if (!InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 1093, 614));
    for (const LedgerFormCase& c : kLedgerFormCases) {
        SCOPED_TRACE(c.name);
        const LedgerFormSeen seen = c.open(QStringLiteral("%1-125").arg(c.name));
        ASSERT_TRUE(seen.ran);
        EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(seen.frame)) << LedgerRectText(seen.frame);
        EXPECT_FALSE(seen.scrollBar);
        EXPECT_EQ(seen.cut.join(' ').toStdString(), "");
        EXPECT_LE(seen.memoHeight, c.memoAt100);
        EXPECT_GE(seen.memoLines, 3) << seen.memoHeight;
        EXPECT_EQ(seen.memoWithoutFrame.join(' ').toStdString(), "");
    }
}

TEST_F(DISABLED_LedgerFormX11Child, At100Percent) {
    if (!InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    for (const LedgerFormCase& c : kLedgerFormCases) {
        SCOPED_TRACE(c.name);
        const LedgerFormSeen seen = c.open(QStringLiteral("%1-100").arg(c.name));
        ASSERT_TRUE(seen.ran);
        EXPECT_FALSE(seen.scrollBar);
        EXPECT_EQ(seen.cut.join(' ').toStdString(), "");
        EXPECT_EQ(seen.memoHeight, c.memoAt100);
        EXPECT_EQ(seen.memoWithoutFrame.join(' ').toStdString(), "");
    }
}

class LedgerFormX11Test : public RealX11Test {};

TEST_F(LedgerFormX11Test, BasicPagesFitA1366x768ScreenAt125Percent) {
    RunChild("DISABLED_LedgerFormX11Child.At125Percent", {{"QT_SCALE_FACTOR", "1.25"}});
}

TEST_F(LedgerFormX11Test, MemosKeepTheirHeightAt100Percent) {
    RunChild("DISABLED_LedgerFormX11Child.At100Percent", {{"QT_SCALE_FACTOR", "1"}});
}

}  // namespace
}  // namespace dovra::test
