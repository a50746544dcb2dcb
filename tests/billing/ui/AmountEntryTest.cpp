// The amount areas typed by hand (自動計算解除) on the invoice form and on
// the split / month-change and bulk-price forms: each field shows its hint
// in status panel 0 and the focus colour while it has the focus, its amount
// without separators; left, it is white with its separators again. The
// month-change form asks before it closes whenever 中止 stands, and its
// month dialog is wide enough for its caption.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "core/Messages.h"
#include "core/ui/VTFuncUI.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class AmountEntryTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        sei = NewInvoice(1, 0, 1, "202612");
        Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31', SEI_URIAGE_KINGAKU_GOUKEI = 1205000,"
                     " SEI_ZEI_KINGAKU = 120500, SEI_SEIKYU_KINGAKU = 1325500 where SEI_ID = %1")
                 .arg(sei));
        AddSlip(sei, 1, "2026/12/03", {Row("足場", "2", "600000")});
        AddSlip(sei, 1, "2026/12/10", {Row("養生", "1", "5000")});
    }
    int sei = 0;
};

// The colour of a field by name.
QString AmountEntryColour(const QWidget* w) {
    const QColor c = InputColorOf(w);
    if (c == QColor(252, 232, 209)) return QStringLiteral("focus");
    if (c == QColor(255, 255, 255)) return QStringLiteral("white");
    if (c == QColor(232, 231, 233)) return QStringLiteral("grey");
    if (c == QApplication::palette().color(QPalette::Button)) return QStringLiteral("face");
    return c.name();
}

// Each field entered and left in turn (the focus goes to `away` between
// them): "hint in panel 0 / colour / text" while entered, "colour / text"
// once left.
QStringList AmountEntryWalk(const std::vector<QLineEdit*>& fields, QWidget* away,
                            const std::function<QString()>& panel0) {
    QStringList seen;
    for (QLineEdit* e : fields) {
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        seen << QStringLiteral("%1 / %2 / %3").arg(panel0(), AmountEntryColour(e), e->text());
        away->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        seen << QStringLiteral("%1 / %2").arg(AmountEntryColour(e), e->text());
    }
    return seen;
}

}  // namespace

// The invoice form: computed, the amounts are display-only (button face, no
// tab stops); 自動計算解除 ticked, each shows its hint and the focus colour.
TEST_F(AmountEntryTest, InvoiceAmountsShowTheirHintsWhileTypedByHand) {
    RecordingMessages msgs;
    QStringList computed, walked;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        f->activateWindow();
        QCoreApplication::processEvents();
        const std::vector<QLineEdit*> fields{f->SEI_URIAGE_KINGAKU_GOUKEI_Edit, f->SEI_TAX_RATE_Edit,
                                             f->SEI_ZEI_KINGAKU_Edit, f->SEI_SEIKYU_KINGAKU_Edit};
        for (QLineEdit* e : fields)
            computed << QStringLiteral("%1 %2").arg(AmountEntryColour(e)).arg(bool(e->focusPolicy() & Qt::TabFocus));
        f->SEI_MANUAL_WRITE_IKBN_CheckBox->click();
        walked = AmountEntryWalk(fields, f->SEI_MANUAL_WRITE_IKBN_CheckBox, [f] { return f->StatusText(0); });
        f->ForceClose = true;
        f->close();
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->Main("U", sei, 1);
    EXPECT_EQ(computed.join(" | ").toStdString(), "face 0 | face 0 | face 0 | face 0");
    EXPECT_EQ(walked.join('\n').toStdString(), QStringList({
                                                   "税抜金額合計：14字 / focus / 1205000",
                                                   "white / 1,205,000",
                                                   "消費税率：数値入力 / focus / 10",
                                                   "white / 10",
                                                   "消費税額：14字 / focus / 120500",
                                                   "white / 120,500",
                                                   "請求金額合計：14字 / focus / 1325500",
                                                   "white / 1,325,500",
                                               })
                                                   .join('\n')
                                                   .toStdString());
}

// The split form (both sides) and the bulk unit-price form share the amount
// area: ticked, its fields show their hints in panel 0 and the focus colour.
TEST_F(AmountEntryTest, ChangeFormAmountsShowTheirHintsWhileTypedByHand) {
    RecordingMessages msgs;
    const QStringList leftSide{
        "税抜合計金額：14字 / focus / 1205000", "white / 1,205,000", "消費税率：数値入力 / focus / 10", "white / 10",
        "消費税：14字 / focus / 120500",        "white / 120,500",   "請求金額：14字 / focus / 1325500", "white / 1,325,500",
    };
    const QStringList emptySide{
        "税抜合計金額：14字 / focus / 0", "white / 0", "消費税率：数値入力 / focus / 10", "white / 10",
        "消費税：14字 / focus / 0",       "white / 0", "請求金額：14字 / focus / 0",       "white / 0",
    };
    const struct {
        const char* form;
        std::function<QDialog*()> make;
        std::function<TAmountArea*(QDialog*)> area;
        QStringList expected;
    } cases[] = {
        {"split, source", [] { return new TSEIKYU_BunkatuForm; },
         [](QDialog* d) { return static_cast<TSEIKYU_BunkatuForm*>(d)->LeftAmounts; }, leftSide},
        {"split, target", [] { return new TSEIKYU_BunkatuForm; },
         [](QDialog* d) { return static_cast<TSEIKYU_BunkatuForm*>(d)->RightAmounts; }, emptySide},
        {"bulk price", [] { return new TUriage_ChangeForm; },
         [](QDialog* d) { return static_cast<TUriage_ChangeForm*>(d)->Amounts; }, leftSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QStringList computed, walked;
        test::WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->activateWindow();
            QCoreApplication::processEvents();
            TAmountArea* a = c.area(d);
            const std::vector<QLineEdit*> fields{a->Goukei_Edit, a->Rate_Edit, a->Zei_Edit, a->Seikyu_Edit};
            for (QLineEdit* e : fields)
                computed << QStringLiteral("%1 %2").arg(AmountEntryColour(e)).arg(bool(e->focusPolicy() & Qt::TabFocus));
            a->Manual_CheckBox->click();
            std::function<QString()> panel0 = [d] {
                if (auto* s = qobject_cast<TSEIKYU_BunkatuForm*>(d)) return s->StatusText(0);
                return static_cast<TUriage_ChangeForm*>(d)->StatusText(0);
            };
            walked = AmountEntryWalk(fields, a->Manual_CheckBox, panel0);
            msgs.defaultAnswer = true;
            d->close();
        });
        QDialog* d = c.make();
        if (auto* s = qobject_cast<TSEIKYU_BunkatuForm*>(d)) s->Main(sei, 1, 1);
        else static_cast<TUriage_ChangeForm*>(d)->Main(sei, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(computed.join(" | ").toStdString(), "face 0 | face 0 | face 0 | face 0");
        EXPECT_EQ(walked.join('\n').toStdString(), c.expected.join('\n').toStdString());
    }
}

// Once the work was stopped ("処理を中止してください。": the month dialog
// cancelled; "売上データがありません。": nothing to move) 保存 is gone but
// 中止 stands: leaving still asks "編集を中止しますか？", No keeps the form.
TEST_F(AmountEntryTest, StoppedMonthChangeStillAsksBeforeItCloses) {
    const int empty = NewInvoice(1, 0, 1, "202611");
    const struct {
        const char* name;
        int id, mode;
        const char* stopped;  // the message that stopped the work
        std::function<void(TSEIKYU_BunkatuForm*)> leave;
    } cases[] = {
        {"month cancelled, F3", sei, 3, "処理を中止してください。",
         [](TSEIKYU_BunkatuForm* f) { QTest::keyClick(f, Qt::Key_F3); }},
        {"month cancelled, 中止", sei, 3, "処理を中止してください。",
         [](TSEIKYU_BunkatuForm* f) { f->Cancel_SpeedButton->click(); }},
        {"no lines, F3", empty, 1, "売上データがありません。\r\n処理を中止してください。",
         [](TSEIKYU_BunkatuForm* f) { QTest::keyClick(f, Qt::Key_F3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        msgs.answers = {false, true};  // 編集を中止しますか？: No, then Yes
        if (c.mode == 3)
            test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>(
                [](TSEIKYU_Bunkatu_Sub01Form* d) { d->Cancel_Button->click(); });
        QString stoppedBy;
        bool saveShown = true;
        QList<bool> openAfter;
        QPointer<TSEIKYU_BunkatuForm> shown;
        test::WhenModalIs<TSEIKYU_BunkatuForm>(
            [&](TSEIKYU_BunkatuForm* f) {
                shown = f;
                stoppedBy = msgs.messages.value(msgs.messages.size() - 1);
                saveShown = f->Save_SpeedButton->isVisibleTo(f);
                f->activateWindow();
                for (int i = 0; i < 2 && shown; ++i) {
                    c.leave(f);
                    QCoreApplication::processEvents();
                    openAfter << (shown && shown->isVisible());
                }
                if (shown && shown->isVisible()) {
                    msgs.defaultAnswer = true;
                    shown->close();
                }
            },
            [&](TSEIKYU_BunkatuForm* f) { return !f->Save_SpeedButton->isVisibleTo(f); });
        (new TSEIKYU_BunkatuForm)->Main(c.id, 1, c.mode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stoppedBy, QString::fromUtf8(c.stopped));
        EXPECT_FALSE(saveShown);
        EXPECT_EQ(msgs.questions, (QStringList{"編集を中止しますか？", "編集を中止しますか？"}));
        EXPECT_EQ(openAfter, (QList<bool>{true, false}));
        EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
    }
}

// The month dialog's frame shows "請求年月の変更 — Dovra工事 請求" whole:
// the dialog is at least as wide as that caption in the frame's bold font
// and the frame's icon and three buttons beside it.
TEST_F(AmountEntryTest, MonthDialogIsWideEnoughForItsCaption) {
    RecordingMessages msgs;
    const QString savedName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Dovra工事 請求"));
    QString title;
    int width = 0, captionWidth = 0;
    test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([&](TSEIKYU_Bunkatu_Sub01Form* d) {
        title = d->windowTitle();
        width = d->width();
        QFont bold = d->font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("請求年月の変更 — Dovra工事 請求"));
        d->Cancel_Button->click();
    });
    test::WhenModalIs<TSEIKYU_BunkatuForm>([&](TSEIKYU_BunkatuForm* f) { f->close(); },
                                           [](TSEIKYU_BunkatuForm* f) { return !f->Save_SpeedButton->isVisibleTo(f); });
    (new TSEIKYU_BunkatuForm)->Main(sei, 1, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QGuiApplication::setApplicationDisplayName(savedName);
    EXPECT_EQ(title, "請求年月の変更");
    EXPECT_GE(width, captionWidth + 100) << "caption " << captionWidth;
}
