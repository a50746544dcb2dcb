#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/MonthOffsetCombo.h"
#include "core/ui/TDialogBase.h"
#include "core/ui/TIdxBtnCtlClass.h"
#include "core/ui/Y_DateGet.h"
#include "platform/DateTime.h"
#include "core/ui/Y_MsgWindow.h"
#include "core/ui/Y_OnePointHelp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "tests/support/ModalHelpers.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace dovra;

namespace {

using dovra::test::WhenModal;

}  // namespace

TEST(MessageWindow, ClosesItselfAfterAboutOneSecond) {
    QElapsedTimer clock;
    clock.start();
    QString shown;
    QPointer<TY_MsgWindowForm> seen;
    WhenModal([&](QWidget* w) {
        seen = qobject_cast<TY_MsgWindowForm*>(w);
        if (seen) shown = seen->Panel1->text();
        if (seen) EXPECT_EQ(seen->Label_Logo->text(), "");
    });
    ShowSelfClosingMessage(QStringLiteral("保存しました。"));
    // Only now does the caller go on: the window has closed and freed itself.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(shown, "保存しました。");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(Y_MsgWindowForm, nullptr);
}

TEST(MessageWindow, InstalledForAutoCloseMessages) {
    RecordingMessages rec;  // answers message() and question()
    InstallSelfClosingNotices();
    InstallSelfClosingNotices();
    QString shown;
    WhenModal([&](QWidget* w) {
        if (auto* m = qobject_cast<TY_MsgWindowForm*>(w)) shown = m->Panel1->text();
    });
    ShowAutoCloseMsg(QStringLiteral("作成しました。"));
    EXPECT_EQ(shown, "作成しました。");
    EXPECT_TRUE(rec.notices.isEmpty());
    ShowMsgBox(QStringLiteral("箱"));
    EXPECT_TRUE(AskYesNo(QStringLiteral("問い")));
    EXPECT_EQ(rec.messages, QStringList{"箱"});
    EXPECT_EQ(rec.questions, QStringList{"問い"});
    SetMessageHandler(&rec);  // drop the wrapper again
}

TEST(DatePicker, OpensOnTodayAndCloseBoxGivesNoDate) {
    QDate opened;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TY_DateGetForm*>(w);
        ASSERT_NE(f, nullptr);
        opened = f->MonthCalendar1->selectedDate();
        f->close();
    });
    const QDate before = QDate::currentDate();
    EXPECT_TRUE(PickDate(DateTime{}).isEmpty());
    const QDate after = QDate::currentDate();  // the test may run across midnight
    EXPECT_TRUE(opened == before || opened == after) << opened.toString(Qt::ISODate).toStdString();
}

TEST(DatePicker, StartsOnTheGivenDateAndReturnsTheChosenOne) {
    QString startText;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TY_DateGetForm*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "日付の選択");
        startText = f->Edit1->text();
        f->MonthCalendar1->setSelectedDate(QDate(2026, 3, 4));
        f->Button1->click();
    });
    EXPECT_EQ(PickDate(test::Ymd(2026, 3, 1)), test::Ymd(2026, 3, 4));
    EXPECT_EQ(startText, "2026/03/01（日）");
    EXPECT_EQ(Y_DateGetForm, nullptr);
}

TEST(DatePicker, SundayInRedOtherDaysInBlack) {
    auto* f = new TY_DateGetForm;
    f->Edit1->setText(TY_DateGetForm::DateText(test::Ymd(2026, 3, 1)));
    EXPECT_EQ(f->Edit1->text(), "2026/03/01（日）");
    EXPECT_EQ(f->Edit1->palette().color(QPalette::Text), QColor(Qt::red));
    f->Edit1->setText(TY_DateGetForm::DateText(test::Ymd(2026, 3, 2)));
    EXPECT_EQ(f->Edit1->text(), "2026/03/02（月）");
    EXPECT_EQ(f->Edit1->palette().color(QPalette::Text), QColor(Qt::black));
    delete f;
}

// Month and weekday headings are Japanese although the tests run in the C locale.
TEST(DatePicker, HeadingsInJapanese) {
    auto* f = new TY_DateGetForm;
    f->show();
    QApplication::processEvents();
    f->MonthCalendar1->setCurrentPage(2026, 3);
    auto* month = f->MonthCalendar1->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "3月");
    auto* view = f->MonthCalendar1->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(view, nullptr);
    QStringList heads;
    for (int c = 0; c < 7; ++c) heads << view->model()->index(0, c).data().toString();
    EXPECT_EQ(heads, QStringList({"日", "月", "火", "水", "木", "金", "土"}));
    delete f;
}

TEST(KanaIndexButtons, PressedRedOthersBlack) {
    QWidget frame;
    TIdxBtnCtlClass ctl;
    QAbstractButton** refs[] = {&ctl.Btn_A,  &ctl.Btn_KA, &ctl.Btn_SA,  &ctl.Btn_TA,  &ctl.Btn_NA,
                                 &ctl.Btn_HA, &ctl.Btn_MA, &ctl.Btn_YA,  &ctl.Btn_RA,  &ctl.Btn_WA,
                                 &ctl.Btn_123, &ctl.Btn_ABC, &ctl.Btn_ALL, &ctl.Btn_ELSE};
    for (auto** s : refs) *s = new QToolButton(&frame);
    const char* keys[] = {"ｱ", "ｶ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ", "ﾗ", "ﾜ", "123", "ABC", "ALL", "他"};
    for (int k = 0; k < 14; ++k) {
        ctl.ButtonColor_Control_Off();
        ctl.ButtonColor_Control_On(QString::fromUtf8(keys[k]));
        for (int i = 0; i < 14; ++i) EXPECT_EQ(TIdxBtnCtlClass::IsRed(*refs[i]), i == k) << keys[k] << " " << i;
    }
    ctl.ButtonColor_Control_Off();
    ctl.ButtonColor_Control_On("ア");  // unknown key
    for (auto** s : refs) EXPECT_FALSE(TIdxBtnCtlClass::IsRed(*s));
    // references left empty are skipped
    TIdxBtnCtlClass empty;
    empty.ButtonColor_Control_Off();
    empty.ButtonColor_Control_On("ｱ");
}

TEST(OnePointHelp, PagesByNameAnyCaseAndPlainTextWithoutPage) {
    const char* names[] = {
        "Resource_2SystemInfo_mail",      "Resource_2Systeminfo_Seikyu",    "RESOURCE_2SYSTEMINFO_KIHON",
        "Resource_3Environ_BackUp",       "Resource_3Environ_Import",       "Resource_3Environ_Network",
        "Resource_3Environ_Zip",          "Resource_4MasterCust_Kihon",     "Resource_4MasterCust_Tanka",
        "Resource_4MasterGoods_Kihon",    "Resource_4MasterSupplier_Kihon", "Resource_4MasterSupplier_Tanka",
        "Resource_4MasterKouji_Kihon",    "Resource_4MasterKouji_Tanka",    "Resource_4MasterKouji_Memo",
        "Resource_4MasterKouji_Mitumori", "Resource_4MasterKouji_Doc",      "RESOURCE_4MASTERKOUJI_ADD",
        "Resource_5Seikyu_Input",         "Resource_5Seikyu_UriageList",    "Resource_5Seikyu_UriageInput",
        "Resource_5Seikyu_Select",        "Resource_5Seikyu_Bunkatu",       "Resource_5Seikyu_YMChange",
        "Resource_5Seikyu_TankaChange",   "Resource_6Shiharai_Input",       "Resource_6Shiharai_MeisaiList",
        "Resource_6Shiharai_MeisaiInput", "Resource_7SagyoIrai_Mail",       "Resource_7SagyoIrai_Input"};
    for (const char* n : names) {
        EXPECT_TRUE(TY_OnePointHelpForm::HasPage(n)) << n;
        EXPECT_TRUE(TY_OnePointHelpForm::HasPage(QString(n).toUpper())) << n;
    }
    EXPECT_FALSE(TY_OnePointHelpForm::HasPage("Resource_9Unknown"));

    QMainWindow main;
    main.setGeometry(100, 50, 1200, 800);
    main.show();
    TY_OnePointHelpForm help;
    help.Execute("resource_4mastercust_kihon", 1);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("ワンポイント"));
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("締日"));
    EXPECT_EQ(help.width(), 480);
    EXPECT_EQ(help.height(), 720);
    EXPECT_EQ(help.x() + help.width(), main.frameGeometry().right() + 1);
    EXPECT_EQ(help.y(), main.frameGeometry().top());

    help.Execute("Resource_7SagyoIrai_Mail", 2);
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("応援依頼書"));
    EXPECT_EQ(help.width(), 740);
    help.Execute("Resource_9Unknown", 2);  // a name without a page
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.WebBrowser1->toPlainText(), "このページのヘルプはありません。");

    help.close();  // the user's close only hides
    EXPECT_FALSE(help.isVisible());
    help.Execute("Resource_5Seikyu_Select", 1);
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains("顧客宛"));
    help.OnePointHide();
    EXPECT_FALSE(help.isVisible());
    help.OnePointHide();
}

// Opened from a modal form, the help window takes the user's input (here a
// click on its scroll bar) while the form stays open, and stays above it.
TEST(OnePointHelp, UsableBesideAModalForm) {
    QMainWindow main;
    main.setGeometry(100, 50, 1200, 800);
    main.show();
    TY_OnePointHelpForm help;
    QDialog form(&main);
    form.resize(400, 300);
    int before = -1, after = -1;
    QWindow* owner = nullptr;
    QTimer::singleShot(0, &form, [&] {
        help.Execute("Resource_4MasterCust_Kihon", 2);
        help.resize(300, 90);  // small enough to scroll
        QScrollBar* bar = help.WebBrowser1->verticalScrollBar();
        for (int i = 0; i < 100 && !(bar->isVisible() && bar->maximum() > 0); ++i) QTest::qWait(10);
        owner = help.windowHandle() ? help.windowHandle()->transientParent() : nullptr;
        before = bar->value();
        // The page area just above the lower arrow.
        const QPoint p = bar->mapTo(&help, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, p);
        after = bar->value();
        form.accept();
    });
    form.exec();
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 0);
    EXPECT_EQ(owner, form.windowHandle());
    EXPECT_TRUE(help.isVisible());
    help.OnePointHide();
}

// Escape in a form closes its help while the help is in front (just shown,
// brought back, or clicked into); once the user has clicked into the form,
// the help lies behind it and Escape is the form's again.
TEST(OnePointHelp, EscapeInTheFormClosesTheHelpOnlyWhileItIsInFront) {
    QMainWindow main;
    main.setGeometry(100, 50, 1200, 800);
    main.show();
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);
    struct FormWithHelp : TDialogBase {
        explicit FormWithHelp(QWidget* owner) : TDialogBase(owner, DialogLife::Kept) { OfferOnePointHelp(); }
    } form(&main);
    form.resize(400, 300);
    auto* field = new QLineEdit(&form);
    bool hiddenWhenShown = false, formStayed = false, hiddenWhenClickedInto = false, formStayedAgain = false;
    QTimer::singleShot(0, &form, [&] {
        QTest::qWaitForWindowActive(&form);
        field->setFocus();
        // Just shown: Escape where the user types closes the help.
        help.Execute("Resource_4MasterCust_Kihon", 1);
        QTest::keyClick(field, Qt::Key_Escape);
        hiddenWhenShown = !help.isVisible();
        formStayed = form.isVisible();
        // Clicked into, then back to the form's field by the keys: the help
        // is still in front, Escape closes it.
        help.Execute("Resource_4MasterCust_Kihon", 1);
        QTest::mouseClick(help.WebBrowser1->viewport(), Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Escape);
        hiddenWhenClickedInto = !help.isVisible();
        formStayedAgain = form.isVisible();
        // Shown, then a click into the form: Escape is the form's (a dialog
        // rejects on it; closing, it hides its help).
        help.Execute("Resource_4MasterCust_Kihon", 1);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QTimer::singleShot(5000, &form, [&] { form.done(99); });  // never left open
    const int result = form.exec();
    EXPECT_TRUE(hiddenWhenShown);
    EXPECT_TRUE(formStayed);
    EXPECT_TRUE(hiddenWhenClickedInto);
    EXPECT_TRUE(formStayedAgain);
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(help.isVisible());
    help.OnePointHide();
    Y_OnePointHelpForm = prevHelp;
}

TEST(MonthOffsetCombo, FiveNamesNoneSelected) {
    QComboBox box;
    box.addItem("old");
    box.setCurrentIndex(0);
    MonthOffsetComboSet(&box);
    ASSERT_EQ(box.count(), 5);
    EXPECT_EQ(box.itemText(0), "当月");
    EXPECT_EQ(box.itemText(3), "３々月後");
    EXPECT_EQ(box.itemText(4), "半年後");
    EXPECT_EQ(box.currentIndex(), -1);
}
