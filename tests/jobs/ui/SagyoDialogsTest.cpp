#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "core/ui/Y_Denpyo_GetForm.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "jobs/SagyoTerm.h"
#include "jobs/ui/Sagyo_Denpyo_Input_TorokuForm.h"
#include "platform/Currency.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;
using test::RunUntil;

namespace {

DateTime D(int y, int m, int d) { return *DateTime::fromYMD(y, m, d); }
Currency C(const char* s) { return *Currency::parse(s); }

// Runs `steps` on the modal dialog of type T once it shows.
template <class T>
void WhenShown(const std::function<void(T*)>& steps) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, steps] {
        auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!f) return;
        t->stop();
        t->deleteLater();
        steps(f);
    });
    t->start();
}

// The screenshot folder of the DISABLED_ helpers (empty: no pictures).
QString FormShotDir() { return QString::fromLocal8Bit(qgetenv("DOVRA_FORM_SHOT_DIR")); }

}  // namespace

// ---- tax-exclusive price ---------------------------------------------------

class IncTaxCalFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = dtSystem_Info;
        dtSystem_Info.SI_TAX_RATE = C("0.1");
        dtSystem_Info.SI_ROUNDING_TAX_IKBN = 3;
    }
    void TearDown() override { dtSystem_Info = saved_; }
    TSystem_Info saved_;
};

TEST_F(IncTaxCalFormTest, ComputesWithTheCompanysRoundingAndHandsBackOnSettei) {
    QString shownPrice, shownRate, shownResult;
    WhenShown<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        shownPrice = f->Edit_Suti->text();
        shownRate = f->Edit_Rate->text();
        f->Button_Keisan->click();
        shownResult = f->Edit_Ret->text();
        f->Button_Settei->click();
    });
    EXPECT_EQ(IncTaxCalGet(C("1000")), C("910"));  // code 3: the tax 90.9091 is cut to 90
    EXPECT_EQ(shownPrice, "1,000");
    EXPECT_EQ(shownRate, "10");
    EXPECT_EQ(shownResult, "910");
}

// A rate of -100 % typed into the dialog gave a division by zero that tore
// down the dialog, the slip form under it and the program.
TEST_F(IncTaxCalFormTest, ARateOfMinusHundredPercentGivesNoPrice) {
    QString shownResult;
    bool stillOpen = false;
    WhenShown<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        f->Edit_Rate->setText(QStringLiteral("-100"));
        f->Button_Keisan->click();
        shownResult = f->Edit_Ret->text();
        stillOpen = f->isVisible();
        f->Button_Settei->click();
    });
    EXPECT_EQ(IncTaxCalGet(C("1000")), C("0"));  // the callers keep their cell on 0
    EXPECT_EQ(shownResult, "0");
    EXPECT_TRUE(stillOpen);
}

// The dialog works from the keyboard: Enter in the price goes on to the
// rate, Enter in the rate computes and goes on to "設定", Enter there hands
// the price back; Tab passes the read-only result by.
TEST_F(IncTaxCalFormTest, EnterComputesAndHandsBackTabSkipsTheResult) {
    QString afterPrice, afterRate, shownResult, tabFromPrice, tabFromRate, tabFromKeisan;
    const auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    };
    const auto press = [](Qt::Key key) {
        if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, key);
    };
    WhenShown<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        f->activateWindow();
        RunUntil([&] { return QApplication::focusWidget() == f->Edit_Suti; });
        press(Qt::Key_Tab);
        tabFromPrice = focused();
        press(Qt::Key_Tab);
        tabFromRate = focused();
        press(Qt::Key_Tab);
        tabFromKeisan = focused();
        f->Edit_Suti->setFocus();
        f->Edit_Suti->setText(QStringLiteral("2,200"));
        QTest::keyClick(f->Edit_Suti, Qt::Key_Return);
        afterPrice = focused();
        press(Qt::Key_Return);
        afterRate = focused();
        shownResult = f->Edit_Ret->text();
        press(Qt::Key_Return);
    });
    EXPECT_EQ(IncTaxCalGet(C("1000")), C("2000"));
    EXPECT_EQ(tabFromPrice, "Edit_Rate");
    EXPECT_EQ(tabFromRate, "Button_Keisan");
    EXPECT_EQ(tabFromKeisan, "Button_Settei");
    EXPECT_EQ(afterPrice, "Edit_Rate");
    EXPECT_EQ(afterRate, "Button_Settei");
    EXPECT_EQ(shownResult, "2,000");
}

// A price of eight digits and more is shown and computed whole.
TEST_F(IncTaxCalFormTest, APriceOfTenMillionAndMoreKeepsEveryDigit) {
    QString shownPrice, shownResult;
    WhenShown<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        shownPrice = f->Edit_Suti->text();
        f->Button_Keisan->click();
        shownResult = f->Edit_Ret->text();
        f->Button_Settei->click();
    });
    EXPECT_EQ(IncTaxCalGet(C("110000000")), C("100000000"));
    EXPECT_EQ(shownPrice, "110,000,000");
    EXPECT_EQ(shownResult, "100,000,000");
}

// The window frame shows the caption and the program's name after it
// whole: the dialog is wide enough for both in the frame's bold font and
// the frame's buttons (it was cut to "税抜き単価 計… vra工事 請求").
TEST_F(IncTaxCalFormTest, TheTitleIsShownWhole) {
    QGuiApplication::setApplicationDisplayName(AppTitle);  // as the program sets it
    QString title;
    int width = 0;
    WhenShown<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* f) {
        title = f->windowTitle();
        width = f->width();
        test::ScreenShot(QStringLiteral("inctax_title"));
        f->close();
    });
    EXPECT_EQ(IncTaxCalGet(C("1100")), C("1100"));
    QGuiApplication::setApplicationDisplayName(QString());
    EXPECT_EQ(title, "税抜き単価 計算");
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance("税抜き単価 計算 — Dovra工事 請求") + 100);
}

TEST_F(IncTaxCalFormTest, RateChangedInTheDialogOnlyAndSetteiWithoutKeisan) {
    WhenShown<TY_IncTaxCalForm>([](TY_IncTaxCalForm* f) {
        f->Edit_Suti->setText("1,080");
        f->Edit_Rate->setText("8");
        f->Button_Keisan->click();
        f->Button_Settei->click();
    });
    EXPECT_EQ(IncTaxCalGet(C("5000")), C("1000"));
    EXPECT_EQ(dtSystem_Info.SI_TAX_RATE, C("0.1"));

    WhenShown<TY_IncTaxCalForm>([](TY_IncTaxCalForm* f) { f->Button_Settei->click(); });
    EXPECT_EQ(IncTaxCalGet(C("5000")), C("0"));  // the caller keeps its cell

    WhenShown<TY_IncTaxCalForm>([](TY_IncTaxCalForm* f) {
        f->Button_Keisan->click();
        f->close();
    });
    EXPECT_EQ(IncTaxCalGet(C("5000")), C("5000"));  // closed: handed back unchanged
}

// ---- period dialog ---------------------------------------------------------

TEST(SagyoTorokuFormTest, TodayOnlyAndThePresetPeriod) {
    TSagyoTerm t;
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([](TSagyo_Denpyo_Input_TorokuForm* f) { f->Save_Button->click(); });
    (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/13", t);
    EXPECT_EQ(SagyoTermDays(t), (std::vector<DateTime>{D(2026, 12, 13)}));

    QString from, to;
    bool sunday = true, saturday = false, panelOff = false;
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([&](TSagyo_Denpyo_Input_TorokuForm* f) {
        panelOff = !f->Panel_Kikan->isEnabled();
        f->RadioButton_Ari->click();
        from = f->MaskEdit_KIKAN1->text();
        to = f->MaskEdit_KIKAN2->text();
        sunday = f->CheckBox_SUN->isChecked();
        saturday = f->CheckBox_SAT->isChecked();
        f->Save_Button->click();
    });
    (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/14", t);
    EXPECT_TRUE(panelOff);
    EXPECT_EQ(from, "2026/12/14");
    EXPECT_EQ(to, "2026/12/21");
    EXPECT_FALSE(sunday);
    EXPECT_TRUE(saturday);
    EXPECT_EQ(t.days, 8);
    EXPECT_EQ(SagyoTermDays(t).size(), 7u);
}

// The dialog has no title bar and no cancel button: a user at the keyboard
// answers it with Enter on "保存".
TEST(SagyoTorokuFormTest, EnterOnSaveAnswersIt) {
    TSagyoTerm t;
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([](TSagyo_Denpyo_Input_TorokuForm* f) {
        f->Save_Button->setFocus();
        QTest::keyClick(f->Save_Button, Qt::Key_Return);
    });
    (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/13", t);
    EXPECT_EQ(SagyoTermDays(t), (std::vector<DateTime>{D(2026, 12, 13)}));
}

// "保存" is the dialog's default button: Enter answers it wherever the
// focus is, the radio buttons, dates and weekday boxes included. Escape does
// nothing, as the dialog has no cancel: it stays open until "保存".
TEST(SagyoTorokuFormTest, EnterAnywhereAnswersSaveAndEscapeDoesNotClose) {
    enum Focus { Nashi, Ari, FirstDay, Sunday, SaveButton };
    const struct {
        const char* name;
        bool period;
        Focus focus;
        Qt::Key key;
        std::vector<DateTime> days;
    } cases[] = {
        {"当日のみ, Enter", false, Nashi, Qt::Key_Return, {D(2026, 12, 14)}},
        {"当日のみ, keypad Enter", false, Nashi, Qt::Key_Enter, {D(2026, 12, 14)}},
        {"期間設定, Enter", true, Ari, Qt::Key_Return,
         {D(2026, 12, 14), D(2026, 12, 15), D(2026, 12, 16), D(2026, 12, 17), D(2026, 12, 18), D(2026, 12, 19),
          D(2026, 12, 21)}},
        {"first day, Enter", true, FirstDay, Qt::Key_Return,
         {D(2026, 12, 14), D(2026, 12, 15), D(2026, 12, 16), D(2026, 12, 17), D(2026, 12, 18), D(2026, 12, 19),
          D(2026, 12, 21)}},
        {"日曜日, Enter", true, Sunday, Qt::Key_Return,
         {D(2026, 12, 14), D(2026, 12, 15), D(2026, 12, 16), D(2026, 12, 17), D(2026, 12, 18), D(2026, 12, 19),
          D(2026, 12, 21)}},
        {"保存, Enter", false, SaveButton, Qt::Key_Return, {D(2026, 12, 14)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages rec;
        TSagyoTerm t;
        bool openAfterEscape = false, closedByEnter = false;
        WhenShown<TSagyo_Denpyo_Input_TorokuForm>([&](TSagyo_Denpyo_Input_TorokuForm* f) {
            if (c.period) f->RadioButton_Ari->click();
            QWidget* at = c.focus == Nashi      ? static_cast<QWidget*>(f->RadioButton_Nashi)
                          : c.focus == Ari      ? static_cast<QWidget*>(f->RadioButton_Ari)
                          : c.focus == FirstDay ? static_cast<QWidget*>(f->MaskEdit_KIKAN1)
                          : c.focus == Sunday   ? static_cast<QWidget*>(f->CheckBox_SUN)
                                                : static_cast<QWidget*>(f->Save_Button);
            at->setFocus();
            QTest::keyClick(at, Qt::Key_Escape);
            QCoreApplication::processEvents();
            openAfterEscape = f->isVisible();
            QPointer<TSagyo_Denpyo_Input_TorokuForm> alive(f);
            QTest::keyClick(at, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            closedByEnter = !alive || !alive->isVisible();
            if (alive && alive->isVisible()) alive->Save_Button->click();
        });
        (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/14", t);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(SagyoTermDays(t), c.days);
        EXPECT_TRUE(rec.all.isEmpty()) << rec.all.join(" / ").toStdString();
    }
}

TEST(SagyoTorokuFormTest, APeriodThatStoresNothingKeepsTheDialogOpen) {
    RecordingMessages rec;
    TSagyoTerm t;
    bool stayedOpen = false;
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([&](TSagyo_Denpyo_Input_TorokuForm* f) {
        f->RadioButton_Ari->click();
        f->MaskEdit_KIKAN2->setText("2026/12/01");  // before the first day
        f->Save_Button->click();
        f->MaskEdit_KIKAN2->setText("2026/12/19");
        f->CheckBox_SUN->setChecked(false);
        for (QCheckBox* c : {f->CheckBox_MON, f->CheckBox_TUE, f->CheckBox_WED, f->CheckBox_THU, f->CheckBox_FRI,
                             f->CheckBox_SAT})
            c->setChecked(false);
        f->CheckBox_SUN->setChecked(true);  // no Sunday from 14th to 19th
        f->Save_Button->click();
        f->MaskEdit_KIKAN1->setText("2026/13/01");
        f->Save_Button->click();
        stayedOpen = f->isVisible();
        f->MaskEdit_KIKAN1->setText("2026/12/14");
        f->MaskEdit_KIKAN2->setText("2026/12/20");
        f->Save_Button->click();
    });
    (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/14", t);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(rec.messages, (QStringList{kSagyoTermInvalidMsg, kSagyoTermNoDayMsg, kSagyoTermInvalidMsg}));
    EXPECT_EQ(SagyoTermDays(t), (std::vector<DateTime>{D(2026, 12, 20)}));
}

// "登録期間が不正な値です。" opens over the dialog, also when the window
// system first reported the dialog (it has no title bar) at the screen's
// corner while its frame was still being placed there: the dialog keeps the
// place it was shown at, and the box is its own.
TEST(SagyoTorokuFormTest, ARefusedPeriodShowsItsMessageOverTheDialog) {
    MessageHandler* prev = SetMessageHandler(&ProgramMessages());
    TSagyoTerm t;
    QRect placed, afterReport, box;
    QWidget* boxParent = nullptr;
    QWidget* dialog = nullptr;
    QString text;
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([&](TSagyo_Denpyo_Input_TorokuForm* f) {
        dialog = f;
        placed = f->geometry();
        // The window system's late word: the dialog at the top-left corner
        // (the dialog hears of it as of a move it did not make).
        f->windowHandle()->setPosition(0, 0);
        QCoreApplication::processEvents();
        afterReport = f->geometry();
        f->RadioButton_Ari->click();
        f->MaskEdit_KIKAN1->setText("2026/13/32");
        test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
            text = m->text();
            boxParent = m->parentWidget();
            box = m->geometry();
            m->done(0);
        });
        f->Save_Button->click();
        f->MaskEdit_KIKAN1->setText("2026/12/14");
        f->Save_Button->click();
    });
    auto* d = new TSagyo_Denpyo_Input_TorokuForm;
    d->move(420, 260);
    d->TermGet("2026/12/14", t);
    SetMessageHandler(prev);
    EXPECT_EQ(placed.topLeft(), QPoint(420, 260));
    EXPECT_EQ(afterReport, placed);
    EXPECT_EQ(text, kSagyoTermInvalidMsg);
    EXPECT_EQ(boxParent, dialog);
    EXPECT_TRUE(placed.contains(box.center())) << "box at " << box.x() << "," << box.y();
    EXPECT_EQ(SagyoTermDays(t).size(), 7u);
}

// ---- slip lookup -----------------------------------------------------------

class DenpyoGetFormTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_SAGYO_YMD) values (1234, '000001234', '2026-12-14')");
        Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (31, '202612')");
        Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (31, 1, 1234)");
    }
};

TEST_F(DenpyoGetFormTest, CaptionsNotFoundAndFound) {
    RecordingMessages rec;
    QGuiApplication::setApplicationDisplayName(AppTitle);  // as the program sets it
    QString caption, title, symbol, guide;
    int width = 0;
    WhenShown<TY_Denpyo_GetForm>([&](TY_Denpyo_GetForm* f) {
        caption = f->windowTitle();
        width = f->width();
        title = f->Label_Title->text();
        symbol = f->Label_Symbol->text();
        guide = f->Label_Guide->text();
        f->Edit1->setText("abc");
        f->Button_Kensaku->click();
        f->Edit1->setText("1234");
        f->Button_Kensaku->click();
    });
    int id = -1;
    QString y, m;
    DateTime date;
    (new TY_Denpyo_GetForm)->Execute("seikyu", "sgy", id, y, m, date);
    QGuiApplication::setApplicationDisplayName(QString());
    EXPECT_EQ(caption, "作業伝票");
    // The frame shows the caption whole (it was cut to "作業伝… 事 請求").
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance("作業伝票 — Dovra工事 請求") + 100);
    EXPECT_EQ(title, "作業伝票検索");
    EXPECT_EQ(symbol, "W");
    EXPECT_EQ(guide, "作業伝票コードを入力してください。");
    EXPECT_EQ(rec.messages, QStringList{kDenpyoNotFoundMsg});
    EXPECT_EQ(id, 31);
    EXPECT_EQ(y, "2026");
    EXPECT_EQ(m, "12");

    WhenShown<TY_Denpyo_GetForm>([](TY_Denpyo_GetForm* f) {
        f->Edit1->setText("1234");
        f->Button_Kensaku->click();
    });
    (new TY_Denpyo_GetForm)->Execute("sagyo", "sgy", id, y, m, date);
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(date, D(2026, 12, 14));

    WhenShown<TY_Denpyo_GetForm>([](TY_Denpyo_GetForm* f) { f->close(); });
    (new TY_Denpyo_GetForm)->Execute("sagyo", "sgy", id, y, m, date);
    EXPECT_EQ(id, 0);
}

// Pictures of the dialogs for a look at their layout; not a test. Run by hand:
//   DOVRA_FORM_SHOT_DIR=/tmp dovra_ui_tests --gtest_filter='*DialogShots' --gtest_also_run_disabled_tests
TEST_F(DenpyoGetFormTest, DISABLED_DialogShots) {
    if (FormShotDir().isEmpty()) GTEST_SKIP();
    dtSystem_Info.SI_TAX_RATE = C("0.1");
    WhenShown<TY_IncTaxCalForm>([](TY_IncTaxCalForm* f) {
        f->Button_Keisan->click();
        f->grab().save(FormShotDir() + "/inctax.png");
        f->close();
    });
    IncTaxCalGet(C("1000"));
    WhenShown<TY_Denpyo_GetForm>([](TY_Denpyo_GetForm* f) {
        f->Edit1->setText("1234");
        f->grab().save(FormShotDir() + "/denpyoget.png");
        f->close();
    });
    int id;
    QString y, m;
    DateTime date;
    (new TY_Denpyo_GetForm)->Execute("sagyo", "sgy", id, y, m, date);
    WhenShown<TSagyo_Denpyo_Input_TorokuForm>([](TSagyo_Denpyo_Input_TorokuForm* f) {
        f->RadioButton_Ari->click();
        f->grab().save(FormShotDir() + "/toroku.png");
        f->Save_Button->click();
    });
    TSagyoTerm t;
    (new TSagyo_Denpyo_Input_TorokuForm)->TermGet("2026/12/14", t);
}
