#include "billing/UriageChange.h"
#include "billing/ui/NYUKIN_Input2.h"
#include "billing/ui/NyukinFrames.h"
#include "billing/ui/SeikyuChangeForms.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "tests/billing/BillingFixture.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/PutText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace dovra;

namespace {

class SeikyuChangeFormsTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANKA) values (5, '5', '塗料', 1000)");
        src = NewInvoice(1, 0, 1, "202405");
        Slip("2024/05/10", {Goods("5", "塗料", "2", "1000"), Row("養生", "1", "500")});
        Slip("2024/05/12", {Goods("5", "塗料", "1", "1000")});
        Slip("2024/05/20", {Row("清掃", "1", "300")});
    }
    static SlipRow Goods(const QString& code, const QString& name, const QString& qty, const QString& price) {
        SlipRow r = Row(name, qty, price);
        r.gmCode = code;
        return r;
    }
    void Slip(const QString& date, std::vector<SlipRow> rows) {
        SlipHeader h;
        h.seiId = src;
        h.seikyuPtn = 1;
        h.dateText = date;
        ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    }
    int src = 0;
};

// Whether a window's frame lies within the area (a pixel of rounding allowed).
bool FrameInsideSeikyuChange(const QRect& area, const QRect& frame) { return area.adjusted(-1, -1, 1, 1).contains(frame); }

}  // namespace

TEST_F(SeikyuChangeFormsTest, ChoiceReturnsTheKind) {
    TSEIKYU_Change_SelectForm f;
    f.SpeedButton3->click();
    EXPECT_EQ(f.Choice(), 3);
    f.Cancel_SpeedButton->click();
    EXPECT_EQ(f.Choice(), 9);
}

TEST_F(SeikyuChangeFormsTest, SplitFormMovesASlipAndSaves) {
    RecordingMessages msgs;
    QPointer<TSEIKYU_BunkatuForm> f = new TSEIKYU_BunkatuForm;
    f->Prepare(src, 1, 1);
    EXPECT_EQ(f->StringGrid1->RowCount(), 5);
    EXPECT_EQ(f->StringGrid1->Cells(6, 1), "U1");
    EXPECT_EQ(Scalar(QString("select HAI_PC_NAME from HAITA where HAI_PROCESS = 'Seikyu' and HAI_TARGET_CODE = '%1'")
                         .arg(src)),
              "PC-A");
    f->StringGrid1->SetRow(3);
    f->IdoBitBtnClick();
    EXPECT_EQ(f->StringGrid2->RowCount(), 2);
    EXPECT_EQ(f->RightAmounts->Seikyu_Edit->text(), "1,100");
    f->Save_SpeedButtonClick();
    EXPECT_EQ(msgs.notices.value(0), kMsgSaved);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());  // closed and freed
    EXPECT_EQ(Scalar("select count(*) from SEIKYU"), "2");
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
}

TEST_F(SeikyuChangeFormsTest, MonthChangeLocksTheTargetToo) {
    RecordingMessages msgs;
    const int target = NewInvoice(1, 0, 1, "202406");
    auto* f = new TSEIKYU_BunkatuForm;
    bool stayed = false;
    test::WhenModal([&stayed](QWidget* w) {
        auto* d = qobject_cast<TSEIKYU_Bunkatu_Sub01Form*>(w);
        ASSERT_NE(d, nullptr);
        d->YY_ComboBox->setEditText("2024");
        d->MM_ComboBox->setCurrentText("5");
        d->OK_Button->click();  // the same month is refused, the dialog stays
        stayed = d->isVisible();
        d->MM_ComboBox->setCurrentText("6");
        d->OK_Button->click();
    });
    f->Prepare(src, 1, 3);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(msgs.messages.contains(kMsgBunkatuSameMonth)) << msgs.all.join("|").toStdString();
    EXPECT_EQ(f->Request().target.seiId, target);
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "2");
    msgs.defaultAnswer = true;
    f->close();
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
}

// Once the month is chosen the form waits on its slips: the focus is on the
// source's slip list, so Enter there neither saves nor closes the form.
TEST_F(SeikyuChangeFormsTest, MonthChangeWaitsOnTheSlipsAfterTheMonthIsChosen) {
    RecordingMessages msgs;
    const int target = NewInvoice(1, 0, 1, "202406");
    test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([](TSEIKYU_Bunkatu_Sub01Form* d) {
        d->YY_ComboBox->setEditText("2024");
        d->MM_ComboBox->setCurrentText("6");
        d->OK_Button->click();
    });
    QString focused;
    bool openAfterEnter = false;
    test::WhenModalIs<TSEIKYU_BunkatuForm>(
        [&](TSEIKYU_BunkatuForm* f) {
            f->activateWindow();
            QCoreApplication::processEvents();
            focused = f->focusWidget() == f->StringGrid1 ? QString("source list")
                      : f->focusWidget()                  ? f->focusWidget()->objectName()
                                                          : QString("none");
            QTest::keyClick(f->focusWidget() ? f->focusWidget() : static_cast<QWidget*>(f), Qt::Key_Return);
            QCoreApplication::processEvents();
            openAfterEnter = f->isVisible();
            msgs.defaultAnswer = true;
            if (f->isVisible()) f->close();
        },
        [target](TSEIKYU_BunkatuForm* f) { return f->Request().target.seiId == target; });
    auto* f = new TSEIKYU_BunkatuForm;
    f->Main(src, 1, 3);
    EXPECT_EQ(focused, "source list");
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(Scalar("select count(*) from URIAGE where URI_SEIID = " + QString::number(target)), "0");
}

// The source's 自動計算解除 stands only while the source still bills an
// amount: it goes when the last slip leaves (also when it was ticked), comes
// back with a slip moved back and with 元に戻す. The target's box stays.
TEST_F(SeikyuChangeFormsTest, SplitSourceBoxFollowsItsAmount) {
    RecordingMessages msgs;  // 元に戻す and the close question: yes
    enum Act { Open, Move, Back, Tick, Restore };
    const struct {
        Act act;
        int row;  // grid row (Move: left, Back: right)
        const char* leftAmount;
        bool leftBox;
    } steps[] = {
        {Open, 0, "4,180", true},
        {Move, 1, "1,430", true},   // U1 (2,500) leaves
        {Move, 1, "330", true},     // U2 (1,000)
        {Move, 1, "0", false},      // U3 (300), the last one
        {Back, 1, "2,750", true},   // U1 comes back
        {Tick, 0, "2,750", true},   // typed by hand from here
        {Move, 1, "0", false},      // the only slip leaves: computed again
        {Restore, 0, "4,180", true},
    };
    QStringList seen;
    test::WhenModalIs<TSEIKYU_BunkatuForm>([&](TSEIKYU_BunkatuForm* f) {
        for (const auto& s : steps) {
            switch (s.act) {
            case Open: break;
            case Move:
                f->StringGrid1->SetRow(s.row);
                f->IdoBitBtn->click();
                break;
            case Back:
                f->StringGrid2->SetRow(s.row);
                f->ReturnBitBtn->click();
                break;
            case Tick: f->LeftAmounts->Manual_CheckBox->click(); break;
            case Restore: f->BitBtn1->click(); break;
            }
            seen << QString("%1 %2 %3")
                        .arg(f->LeftAmounts->Seikyu_Edit->text())
                        .arg(f->LeftAmounts->Manual_CheckBox->isVisibleTo(f))
                        .arg(f->RightAmounts->Manual_CheckBox->isVisibleTo(f));
        }
        f->Cancel_SpeedButton->click();
    });
    auto* f = new TSEIKYU_BunkatuForm;
    f->Main(src, 1, 1);
    QStringList expected;
    for (const auto& s : steps) expected << QString("%1 %2 1").arg(s.leftAmount).arg(int(s.leftBox));
    EXPECT_EQ(seen.join("\n").toStdString(), expected.join("\n").toStdString())
        << msgs.all.join("|").toStdString();
}

namespace {

// The rules a lines grid draws, as the user sees them: "above N" for a dark
// line over the whole top edge of data row N, "under N" for one along its
// bottom edge (the row's last pixel line above the grid line). Looked for in
// the 金額 column (the last), left of its right-aligned figures, four pixels
// side by side (the dotted focus frame of the current row is no rule).
QString RulesOfSeikyuChange(TStringGrid* g) {
    const QImage img = g->viewport()->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    const int x = g->columnViewportPosition(g->ColCount() - 1) + 2;
    auto dark = [&](int y) {
        for (int dx = 0; dx < 4; ++dx) {
            const QColor c = img.pixelColor(int((x + dx) * dpr), int(y * dpr));
            if (c.red() > 80 || c.green() > 80 || c.blue() > 80) return false;
        }
        return true;
    };
    QStringList rules;
    for (int row = 1; row < g->RowCount(); ++row) {
        const int top = g->rowViewportPosition(row - 1);
        const int bottom = top + g->rowHeight(row - 1) - 2;
        if (dark(top)) rules << QStringLiteral("above %1").arg(row);
        if (dark(bottom)) rules << QStringLiteral("under %1").arg(row);
    }
    return rules.join(", ");
}

}  // namespace

// Both lists of the split draw a rule above the first row of every slip
// after the first and under their last row, as the slips stand after every
// move and every move back, not only as the form opened them. The source's
// slips: U1 (two rows), U2, U3.
TEST_F(SeikyuChangeFormsTest, SplitListsRuleTheirSlipsAfterEveryMove) {
    RecordingMessages msgs;  // the close question: yes
    msgs.defaultAnswer = true;
    enum Act { Open, Move, Back };
    const struct {
        const char* name;
        Act act;
        int row;  // grid row (Move: left, Back: right)
        const char* left;
        const char* right;
    } steps[] = {
        {"opened: U1 U1 U2 U3 | -", Open, 0, "above 3, above 4, under 4", ""},
        {"U1 moved: U2 U3 | U1 U1", Move, 1, "above 2, under 2", "under 2"},
        {"U3 moved: U2 | U1 U1 U3", Move, 2, "under 1", "above 3, under 3"},
        {"U1 back: U2 U1 U1 | U3", Back, 1, "above 2, under 3", "under 1"},
    };
    QStringList seen, expected;
    test::WhenModalIs<TSEIKYU_BunkatuForm>([&](TSEIKYU_BunkatuForm* f) {
        QCoreApplication::processEvents();
        for (const auto& s : steps) {
            switch (s.act) {
            case Open: break;
            case Move:
                test::ClickCell(f->StringGrid1, 8, s.row);
                QTest::mouseClick(f->IdoBitBtn, Qt::LeftButton);
                break;
            case Back:
                test::ClickCell(f->StringGrid2, 8, s.row);
                QTest::mouseClick(f->ReturnBitBtn, Qt::LeftButton);
                break;
            }
            QCoreApplication::processEvents();
            test::ScreenShot(QStringLiteral("split_rules_%1").arg(int(&s - steps)));
            seen << QStringLiteral("%1: left [%2] right [%3]")
                        .arg(s.name, RulesOfSeikyuChange(f->StringGrid1), RulesOfSeikyuChange(f->StringGrid2));
            expected << QStringLiteral("%1: left [%2] right [%3]").arg(s.name, s.left, s.right);
        }
        f->Cancel_SpeedButton->click();
    });
    auto* f = new TSEIKYU_BunkatuForm;
    f->Main(src, 1, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen.join("\n").toStdString(), expected.join("\n").toStdString());
}

// The bulk price list rules its slips the same way, as opened and after a
// new price was applied.
TEST_F(SeikyuChangeFormsTest, BulkPriceListRulesItsSlips) {
    RecordingMessages msgs;  // the close question: yes
    msgs.defaultAnswer = true;
    QStringList seen;
    test::WhenModalIs<TUriage_ChangeForm>([&](TUriage_ChangeForm* f) {
        QCoreApplication::processEvents();
        seen << RulesOfSeikyuChange(f->StringGrid1);
        f->TankaEdit->setText("1200");
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        QCoreApplication::processEvents();
        seen << RulesOfSeikyuChange(f->StringGrid1);
        f->Cancel_SpeedButton->click();
    });
    auto* f = new TUriage_ChangeForm;
    f->Main(src, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen.join(" | ").toStdString(), "above 3, above 4, under 4 | above 3, above 4, under 4");
}

// 元に戻す opens the month change again from the start: when the month is
// then cancelled, nothing of the earlier run's target stays on the right
// (its code, month, lines, amounts, box) and the moved slip is back on the
// left.
TEST_F(SeikyuChangeFormsTest, MonthChangeRestoredAndCancelledKeepsNoTarget) {
    const int target = NewInvoice(1, 0, 1, "202406");
    AddSlip(target, 1, "2024/06/03", {Row("足場", "1", "800")});
    Exec(QString("update SEIKYU set SEI_MANUAL_WRITE_IKBN = 1 where SEI_ID = %1").arg(target));
    const struct {
        const char* month;
        const char* code;     // the right side in the first run
        const char* heading;
        int rightRows;        // its lines with the moved slip
        bool rightTicked;
    } cases[] = {
        {"7", "　移動先請求コード：新規作成", "◆2024年7月請求◆", 2, false},
        {"6", "　移動先請求コード：2024060001  ＜顧客宛＞", "◆2024年6月請求◆", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        RecordingMessages msgs;
        test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([&c](TSEIKYU_Bunkatu_Sub01Form* d) {
            d->YY_ComboBox->setEditText("2024");
            d->MM_ComboBox->setCurrentText(c.month);
            d->OK_Button->click();
        });
        QStringList first, after;
        bool stoppedMessage = false;
        test::WhenModalIs<TSEIKYU_BunkatuForm>([&](TSEIKYU_BunkatuForm* f) {
            f->StringGrid1->SetRow(1);
            f->IdoBitBtn->click();  // U1 (2 lines) to the right
            first << f->RightCode_Label->text() << f->RightHeading_Label->text()
                  << QString::number(f->StringGrid2->RowCount() - 1)
                  << QString::number(f->RightAmounts->Manual_CheckBox->isChecked());
            test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>(
                [](TSEIKYU_Bunkatu_Sub01Form* d) { d->Cancel_Button->click(); });
            msgs.messages.clear();
            f->BitBtn1->click();  // yes: opens again, the month is cancelled
            stoppedMessage = msgs.messages.contains(QStringLiteral("処理を中止してください。"));
            after << f->RightCode_Label->text() << f->RightHeading_Label->text()
                  << f->StringGrid2->Cells(6, 1) << f->StringGrid2->Cells(8, 1)
                  << QString::number(f->StringGrid2->RowCount())
                  << f->RightAmounts->Goukei_Edit->text() << f->RightAmounts->Seikyu_Edit->text()
                  << QString::number(f->RightAmounts->Manual_CheckBox->isChecked())
                  << QString::number(f->StringGrid1->RowCount()) << f->LeftAmounts->Seikyu_Edit->text()
                  << QString::number(f->IdoBitBtn->isVisibleTo(f))
                  << QString::number(f->Save_SpeedButton->isVisibleTo(f));
            f->Cancel_SpeedButton->click();
        }, [](TSEIKYU_BunkatuForm* f) { return !f->Request().target.ym.isEmpty(); });
        auto* f = new TSEIKYU_BunkatuForm;
        f->Main(src, 1, 3);
        EXPECT_EQ(first.join("|").toStdString(), QString("%1|%2|%3|%4")
                                                     .arg(QString::fromUtf8(c.code), QString::fromUtf8(c.heading))
                                                     .arg(c.rightRows)
                                                     .arg(int(c.rightTicked))
                                                     .toStdString());
        EXPECT_TRUE(stoppedMessage) << msgs.all.join("|").toStdString();
        EXPECT_EQ(after.join("|").toStdString(), "　移動先請求コード：||||2|0|0|0|5|4,180|0|0");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
}

// A month change that moves every slip deletes the source invoice: a
// receipt entered against it (入金消込: date, amount, matched flag, memo)
// goes with the slips to the new invoice, or to the existing one of the
// month when that has none of its own; with one, nothing is saved and the
// form stays as it was. A source without a receipt moves as before.
TEST_F(SeikyuChangeFormsTest, MonthChangeCarriesTheReceiptOfTheEmptiedInvoice) {
    const struct {
        const char* name;
        const char* sourceReceipt;  // set on the source (SQL), empty for none
        const char* month;          // "6": the customer's open June invoice, "7": a new one
        const char* targetReceipt;  // set on the June invoice
        const char* messages;       // messages, notices and questions in their order
        bool stays;                 // the form is still open after F5
        const char* rows;           // the customer's invoices after: month lines amount receipt
    } cases[] = {
        {"no receipt, new month", "", "7", "",
         "変更する請求年月を設定してください。|売上伝票が全て移動されました。2024/05の請求書を削除します。|保存しました。",
         false, "202407 2 3300 - 0 0 "},
        {"no receipt, into an invoice with a receipt", "", "6",
         "SEI_NYUKIN_YMD = '2024-06-20', SEI_NYUKIN_KINGAKU = 500, SEI_NYUKIN_MEMO = '現金'",
         "変更する請求年月を設定してください。|売上伝票が全て移動されました。2024/05の請求書を削除します。|保存しました。",
         false, "202406 3 3850 2024-06-20 500 0 現金"},
        {"receipt, new month",
         "SEI_NYUKIN_YMD = '2027-01-05', SEI_NYUKIN_KINGAKU = 10000, SEI_NYUKIN_MEMO = '振込'", "7", "",
         "変更する請求年月を設定してください。|売上伝票が全て移動されました。2024/05の請求書を削除します。|保存しました。",
         false, "202407 2 3300 2027-01-05 10000 0 振込"},
        {"receipt, into an invoice without one",
         "SEI_NYUKIN_YMD = '2027-01-05', SEI_NYUKIN_KINGAKU = 10000, SEI_NYUKIN_MEMO = '振込'", "6", "",
         "変更する請求年月を設定してください。|売上伝票が全て移動されました。2024/05の請求書を削除します。|保存しました。",
         false, "202406 3 3850 2027-01-05 10000 0 振込"},
        {"a memo alone, into an invoice without a receipt", "SEI_NYUKIN_MEMO = '月末に入金予定'", "6", "",
         "変更する請求年月を設定してください。|売上伝票が全て移動されました。2024/05の請求書を削除します。|保存しました。",
         false, "202406 3 3850 - 0 0 月末に入金予定"},
        {"receipt, into an invoice with a receipt",
         "SEI_NYUKIN_YMD = '2027-01-05', SEI_NYUKIN_KINGAKU = 10000, SEI_NYUKIN_MEMO = '振込'", "6",
         "SEI_NYUKIN_YMD = '2024-06-20', SEI_NYUKIN_KINGAKU = 500, SEI_NYUKIN_MEMO = '現金'",
         "変更する請求年月を設定してください。|"
         "移動先の請求書に入金が登録されているため、入金のある請求書の売上伝票を全て移動できません。|"
         "編集を中止しますか？",  // closed by the test
         true, "202405 2 3300 2027-01-05 10000 0 振込|202406 1 550 2024-06-20 500 0 現金"},
    };
    int cm = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++cm;
        AddCustomer(cm, QString("請求先%1").arg(cm), "セイキュウサキ");
        const int source = NewInvoice(cm, 0, 1, "202405");
        AddSlip(source, 1, "2024/05/10", {Row("足場", "1", "1000")});
        AddSlip(source, 1, "2024/05/12", {Row("塗装", "1", "2000")});
        if (*c.sourceReceipt)
            Exec(QString("update SEIKYU set %1 where SEI_ID = %2").arg(QString::fromUtf8(c.sourceReceipt)).arg(source));
        if (QLatin1String(c.month) == QLatin1String("6")) {
            const int june = NewInvoice(cm, 0, 1, "202406");
            AddSlip(june, 1, "2024/06/03", {Row("清掃", "1", "500")});
            if (*c.targetReceipt)
                Exec(QString("update SEIKYU set %1 where SEI_ID = %2").arg(QString::fromUtf8(c.targetReceipt)).arg(june));
        }
        RecordingMessages msgs;
        test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([&c](TSEIKYU_Bunkatu_Sub01Form* d) {
            d->YY_ComboBox->setEditText("2024");
            d->MM_ComboBox->setCurrentText(c.month);
            d->OK_Button->click();
        });
        bool stayed = false;
        QString formAfter;
        test::WhenModalIs<TSEIKYU_BunkatuForm>(
            [&](TSEIKYU_BunkatuForm* f) {
                for (int i = 0; i < 2; ++i) {
                    f->StringGrid1->SetRow(1);
                    f->IdoBitBtn->click();
                }
                QTest::keyClick(f, Qt::Key_F5);
                QCoreApplication::processEvents();
                stayed = f->isVisible();
                if (!stayed) return;
                // As after the other refusals: the slips still on the right, 保存 at hand.
                formAfter = QString("%1 %2 %3 %4")
                                .arg(f->StringGrid1->Cells(8, 1).isEmpty() ? "left-empty" : "left-lines")
                                .arg(f->StringGrid2->RowCount() - 1)
                                .arg(f->RightAmounts->Seikyu_Edit->text())
                                .arg(f->Save_SpeedButton->isVisibleTo(f));
                msgs.defaultAnswer = true;
                f->close();
            },
            [](TSEIKYU_BunkatuForm* f) { return !f->Request().target.ym.isEmpty(); });
        auto* f = new TSEIKYU_BunkatuForm;
        f->Main(source, 1, 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(msgs.all.join("|").toStdString(), c.messages);
        EXPECT_EQ(stayed, c.stays);
        if (c.stays) EXPECT_EQ(formAfter.toStdString(), "left-empty 3 3,850 1");
        EXPECT_EQ(Scalar(QString("select list(r, '|') from (select SEI_SEIKYUYM || ' ' || "
                                 "(select count(*) from URIAGE where URI_SEIID = SEI_ID) || ' ' || "
                                 "cast(SEI_SEIKYU_KINGAKU as integer) || ' ' || "
                                 "case when SEI_NYUKIN_YMD > '1900-01-01' then cast(cast(SEI_NYUKIN_YMD as date) "
                                 "as varchar(10)) else '-' end || ' ' || coalesce(SEI_NYUKIN_KINGAKU, 0) || ' ' || "
                                 "coalesce(SEI_NYUKIN_KESHIKOMI_IKBN, 0) || ' ' || coalesce(SEI_NYUKIN_MEMO, '') as r "
                                 "from SEIKYU where SEI_CMID = %1 order by SEI_SEIKYUYM)")
                             .arg(cm))
                      .toStdString(),
                  c.rows);
    }
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
}

// A slip whose move would take the target's invoice amount beyond the
// currency range (the January invoice bills 880 trillion yen) is refused
// with the invoice form's range message: nothing moves, and the form goes
// on and closes as ever (中止, はい) without taking the program down.
TEST_F(SeikyuChangeFormsTest, MonthChangeBeyondTheRangeMovesNothingAndTheFormStillCloses) {
    test::ProgramMessageBoxes boxes;
    const int jan = NewInvoice(1, 0, 1, "202701");
    AddSlip(jan, 1, "2027/01/10", {Row("大工事", "8000000", "100000000")});
    const int feb = NewInvoice(1, 0, 1, "202702");
    AddSlip(feb, 1, "2027/02/10", {Row("追加工事", "1000000", "100000000")});
    QStringList seen;  // every box in its order
    test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
        seen << m->text();
        m->button(QMessageBox::Ok)->click();
    });
    test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([](TSEIKYU_Bunkatu_Sub01Form* d) {
        d->YY_ComboBox->setEditText("2027");
        d->MM_ComboBox->setCurrentText("1");
        d->OK_Button->click();
    });
    QStringList after;
    QPointer<TSEIKYU_BunkatuForm> form;
    test::WhenModalIs<TSEIKYU_BunkatuForm>(
        [&](TSEIKYU_BunkatuForm* f) {
            form = f;
            f->StringGrid1->SetRow(1);
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                seen << m->text();
                m->button(QMessageBox::Ok)->click();
            });
            f->IdoBitBtn->click();
            after << f->StringGrid1->Cells(6, 1) << f->StringGrid1->Cells(13, 1)
                  << f->LeftAmounts->Seikyu_Edit->text() << QString::number(f->StringGrid2->RowCount() - 1)
                  << f->StringGrid2->Cells(6, 1) << f->RightAmounts->Goukei_Edit->text()
                  << f->RightAmounts->Seikyu_Edit->text()
                  << QString("%1/%2").arg(f->Request().left.lines.size()).arg(f->Request().right.lines.size())
                  << QString::number(f->IdoBitBtn->isEnabled() && f->Save_SpeedButton->isEnabled());
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                seen << m->text();
                m->button(QMessageBox::Yes)->click();
            });
            f->Cancel_SpeedButton->click();
        },
        [](TSEIKYU_BunkatuForm* f) { return !f->Request().target.ym.isEmpty(); });
    const int result = (new TSEIKYU_BunkatuForm)->Main(feb, 1, 3);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(seen.join("|").toStdString(),
              "変更する請求年月を設定してください。|"
              "請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。|"
              "編集を中止しますか？");
    EXPECT_EQ(after.join("|").toStdString(),
              "U5|100000000000000|110,000,000,000,000|1|U4|800,000,000,000,000|880,000,000,000,000|1/1|1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());  // closed and freed
    EXPECT_EQ(Scalar(QString("select list(URI_SEIID || ':' || URI_HINMEI, ' ') from URIAGE where URI_SEIID in (%1, %2)")
                         .arg(jan)
                         .arg(feb)),
              QString("%1:大工事 %2:追加工事").arg(jan).arg(feb));
    EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
}

TEST_F(SeikyuChangeFormsTest, BulkPriceFormChangesEveryLineOfTheGoods) {
    RecordingMessages msgs;
    QPointer<TUriage_ChangeForm> f = new TUriage_ChangeForm;
    f->Prepare(src, 1);
    EXPECT_EQ(f->Label_Hinmei->text(), "( 5 )　塗料") << f->Label_Hinmei->text().toStdString() << msgs.all.join("|").toStdString();
    f->TankaEdit->setText("1200");
    f->BitBtn2Click();
    EXPECT_EQ(f->StringGrid1->Cells(14, 1), "2400");
    EXPECT_EQ(f->StringGrid1->Cells(14, 3), "1200");
    EXPECT_EQ(f->StringGrid1->Cells(14, 2), "500");
    EXPECT_EQ(f->Amounts->Goukei_Edit->text(), "4,400");
    f->Save_SpeedButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(Scalar(QString("select cast(SEI_SEIKYU_KINGAKU as integer) from SEIKYU where SEI_ID = %1").arg(src)),
              "4840");
}

// A line whose amount would overflow stops the change; the lines changed
// before it show their new price and amount behind the message (they showed
// the old ones until the message was closed).
TEST_F(SeikyuChangeFormsTest, BulkPriceOverflowShowsTheLinesChangedBeforeItBehindTheMessage) {
    Exec("update URIAGE set URI_SURYO = 99999999 where URI_GMCODE = '5' and URI_SURYO = 1");
    struct GridAtMessage : MessageHandler {
        std::function<void()> seen;
        QStringList texts;
        void message(const QString& text, const QString&) override {
            texts << text;
            seen();
        }
        bool question(const QString&, const QString&, bool) override { return false; }
        void notice(const QString&) override {}
    } handler;
    MessageHandler* prev = SetMessageHandler(&handler);
    QPointer<TUriage_ChangeForm> f = new TUriage_ChangeForm;
    QStringList behind;
    handler.seen = [&] { behind << f->StringGrid1->Cells(14, 1) << f->StringGrid1->Cells(14, 3); };
    f->Prepare(src, 1);
    f->StringGrid1->SetRow(1);
    f->TankaEdit->setText("99999999");
    f->BitBtn2Click();
    SetMessageHandler(prev);
    EXPECT_EQ(handler.texts, QStringList{kMsgBulkPriceLineOverflow});
    // The first line took the price (2 × 99,999,999); the overflowing line kept its amount.
    EXPECT_EQ(behind, (QStringList{"199999998", "1000"}));
    EXPECT_FALSE(f->Save_SpeedButton->isEnabled());
    f->Cancel_SpeedButton->hide();
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// After a price whose totals pass the currency range (保存 greyed), a
// price whose totals fit makes the invoice savable again: 保存 and F5 save
// the new price and totals.
TEST_F(SeikyuChangeFormsTest, BulkPriceSavableAgainOnceTheTotalsFit) {
    test::ProgramMessageBoxes boxes;
    const int oct = NewInvoice(1, 0, 1, "202610");
    AddSlip(oct, 1, "2026/10/05", {Goods("5", "塗料", "9000000", "1000")});
    const struct {
        const char* price;
        // the boxes OK shows; the line's price and amount, the three amounts
        // (as loaded while the totals do not fit); 保存
        const char* after;
    } steps[] = {
        {"99999999",
         "請求金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。 | 99999999 899999991000000 | "
         "9,000,000,000 900,000,000 9,900,000,000 | 保存 disabled"},
        {"1.23456", " | 1.2346 11111400 | 11,111,400 1,111,140 12,222,540 | 保存 enabled"},
    };
    QStringList seen, expected;
    QString saved;
    bool closedByF5 = false;
    test::WhenModalIs<TUriage_ChangeForm>([&](TUriage_ChangeForm* f) {
        for (const auto& st : steps) {
            QStringList boxTexts;
            {
                const test::AnswerModals each([&boxTexts](QWidget* w) {  // every box OK shows
                    if (auto* m = qobject_cast<QMessageBox*>(w)) {
                        boxTexts << m->text();
                        m->button(QMessageBox::Ok)->click();
                    }
                });
                f->TankaEdit->clear();
                QTest::keyClicks(f->TankaEdit, st.price);
                f->BitBtn2->click();
            }
            seen << boxTexts.join("/") + " | " + f->StringGrid1->Cells(13, 1) + " " + f->StringGrid1->Cells(14, 1) +
                        " | " + f->Amounts->Goukei_Edit->text() + " " + f->Amounts->Zei_Edit->text() + " " +
                        f->Amounts->Seikyu_Edit->text() + " | 保存 " +
                        (f->Save_SpeedButton->isEnabled() ? "enabled" : "disabled");
            expected << QString::fromUtf8(st.after);
        }
        test::WhenModalIs<QMessageBox>([&](QMessageBox* m) { saved = m->text(); });
        QTest::keyClick(f, Qt::Key_F5);
        QCoreApplication::processEvents();
        closedByF5 = !f->isVisible();
        if (!closedByF5) {
            f->Cancel_SpeedButton->hide();
            f->close();
        }
    });
    (new TUriage_ChangeForm)->Main(oct, 1);
    EXPECT_EQ(seen.join("\n").toStdString(), expected.join("\n").toStdString());
    EXPECT_TRUE(closedByF5);
    EXPECT_EQ(saved, kMsgSaved);
    EXPECT_EQ(Scalar(QString("select cast(URI_TANKA as numeric(18,4)) || '/' || cast(URI_KINGAKU as bigint) || '/' || "
                             "cast(SEI_SEIKYU_KINGAKU as bigint) from URIAGE join SEIKYU on SEI_ID = URI_SEIID "
                             "where SEI_ID = %1")
                         .arg(oct)),
              "1.2346/11111400/12222540");
}

// A new price typed with more than four decimals is shown rounded to four
// once the field is left (Tab to ＯＫ, or Enter, which applies it at once),
// and the lines of the goods are saved with that price and its amounts
// (half away from zero); text that is no number stays as typed and is refused.
TEST_F(SeikyuChangeFormsTest, BulkPriceWithMoreThanFourDecimalsIsRoundedWhereItIsShownAndSaved) {
    const struct {
        const char* typed;
        bool enter;  // Enter in the field; otherwise Tab to ＯＫ and Enter there
        const char* shown;
        const char* stored;  // price/amount of the line of quantity 2, then of quantity 1
    } cases[] = {
        {"-0.33335", false, "  -0.3334", "-0.3334/-1 -0.3334/0"},
        {"-0.33335", true, "  -0.3334", "-0.3334/-1 -0.3334/0"},
        {"1.23456", false, "   1.2346", "1.2346/2 1.2346/1"},
        {"0.33335", true, "   0.3334", "0.3334/1 0.3334/0"},
        {"999.99999", false, "1000.0000", "1000.0000/2000 1000.0000/1000"},
        {"12.75", false, "12.75", "12.7500/26 12.7500/13"},
        {"1.2a345", false, "1.2a345", "1000.0000/2000 1000.0000/1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " Tab"));
        Exec(QStringLiteral("update URIAGE set URI_TANKA = 1000, URI_KINGAKU = URI_SURYO * 1000 where URI_GMCODE = '5'"));
        RecordingMessages msgs;
        QString shown;
        test::WhenModalIs<TUriage_ChangeForm>([&](TUriage_ChangeForm* f) {
            f->activateWindow();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->TankaEdit);
            QTest::keyClicks(f->TankaEdit, c.typed);
            if (c.enter) {
                QTest::keyClick(f->TankaEdit, Qt::Key_Return);
                shown = f->TankaEdit->text();
            } else {
                QTest::keyClick(f->TankaEdit, Qt::Key_Tab);
                shown = f->TankaEdit->text();
                ASSERT_EQ(QApplication::focusWidget(), f->BitBtn2);
                QTest::keyClick(f->BitBtn2, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        });
        auto* f = new TUriage_ChangeForm;
        f->Main(src, 1);
        EXPECT_EQ(shown.toStdString(), c.shown);
        const bool refused = QByteArray(c.typed) == "1.2a345";
        EXPECT_EQ(msgs.messages.contains(kMsgBulkPriceInvalid), refused) << msgs.all.join("|").toStdString();
        EXPECT_EQ(Scalar(QString("select list(x, ' ') from (select cast(URI_TANKA as numeric(18,4)) || '/' || "
                                 "cast(URI_KINGAKU as integer) as x from URIAGE where URI_SEIID = %1 and "
                                 "URI_GMCODE = '5' order by URI_SURYO desc)")
                             .arg(src))
                      .toStdString(),
                  c.stored);
    }
}

// A new price typed in full width by the input method ("６００２",
// "６００１．５") is the price typed in half width: Tab shows it so and
// ＯＫ applies it to the lines; what is still no number is refused with the
// same message as before.
TEST_F(SeikyuChangeFormsTest, BulkPriceTypedInFullWidthIsTakenAsItsFigures) {
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
        const char* stored;  // price/amount of the line of quantity 2, then of quantity 1
    } cases[] = {
        {"６００２", "6002", false, "6002.0000/12004 6002.0000/6002"},
        {"６００１．５", "6001.5", false, "6001.5000/12003 6001.5000/6002"},
        {"－１２", "-12", false, "-12.0000/-24 -12.0000/-12"},
        {"６００ｘ", "600x", true, "1000.0000/2000 1000.0000/1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Exec(QStringLiteral("update URIAGE set URI_TANKA = 1000, URI_KINGAKU = URI_SURYO * 1000 where URI_GMCODE = '5'"));
        RecordingMessages msgs;
        QString shown;
        test::WhenModalIs<TUriage_ChangeForm>([&](TUriage_ChangeForm* f) {
            f->activateWindow();
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f->TankaEdit);
            test::PutText(f->TankaEdit, test::PutHow::InputMethod, QString::fromUtf8(c.typed));
            QTest::keyClick(f->TankaEdit, Qt::Key_Tab);
            shown = f->TankaEdit->text();
            test::ScreenShot(QStringLiteral("bulk_price_full_width_%1").arg(c.shown));
            ASSERT_EQ(QApplication::focusWidget(), f->BitBtn2);
            QTest::keyClick(f->BitBtn2, Qt::Key_Return);
            QCoreApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        });
        auto* f = new TUriage_ChangeForm;
        f->Main(src, 1);
        EXPECT_EQ(shown.toStdString(), c.shown);
        EXPECT_EQ(msgs.messages.contains(kMsgBulkPriceInvalid), c.refused) << msgs.all.join("|").toStdString();
        EXPECT_EQ(Scalar(QString("select list(x, ' ') from (select cast(URI_TANKA as numeric(18,4)) || '/' || "
                                 "cast(URI_KINGAKU as integer) as x from URIAGE where URI_SEIID = %1 and "
                                 "URI_GMCODE = '5' order by URI_SURYO desc)")
                             .arg(src))
                      .toStdString(),
                  c.stored);
    }
}

// The four amount fields, the tax rate among them, are computed and cannot
// be typed into until 自動計算解除 is ticked; a rate typed beside a tax of
// the old rate would be stored as it stood. 元に戻す empties the new price.
// Enter in the new price applies it; it does not ask to throw the changes away.
TEST_F(SeikyuChangeFormsTest, EnterInTheBulkPriceAppliesIt) {
    RecordingMessages msgs;
    QStringList lines, tabStops;
    test::WhenModalIs<TUriage_ChangeForm>([&](TUriage_ChangeForm* f) {
        f->activateWindow();
        f->StringGrid1->SetRow(1);
        f->TankaEdit->setFocus();
        QCoreApplication::processEvents();
        f->TankaEdit->setText("1200");
        QTest::keyClick(f->TankaEdit, Qt::Key_Return);
        QCoreApplication::processEvents();
        lines << f->StringGrid1->Cells(14, 1) << f->StringGrid1->Cells(14, 3);
        // Tab goes from the price to ＯＫ and back: 元に戻す is not on the way.
        f->TankaEdit->setFocus();
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabStops << QApplication::focusWidget()->objectName();
        }
        msgs.defaultAnswer = true;
        f->close();
    });
    auto* f = new TUriage_ChangeForm;
    f->Main(src, 1);
    EXPECT_EQ(lines, QStringList({"2400", "1200"}));
    EXPECT_EQ(tabStops, QStringList({"BitBtn2", "TankaEdit"}));
    EXPECT_FALSE(msgs.questions.contains(
        QStringLiteral("画面を開いたときの状態に戻しますか？\r\n今までの処理は全てキャンセルされます。")))
        << msgs.all.join("|").toStdString();
}

TEST_F(SeikyuChangeFormsTest, TheRateIsTypedOnlyWithTheAmountsByHand) {
    RecordingMessages msgs;
    msgs.defaultAnswer = true;  // 元に戻す: yes
    QPointer<TUriage_ChangeForm> f = new TUriage_ChangeForm;
    f->Prepare(src, 1);
    TAmountArea* a = f->Amounts;
    ASSERT_EQ(a->Rate_Edit->text(), "10");
    for (QLineEdit* e : {a->Goukei_Edit, a->Rate_Edit, a->Zei_Edit, a->Seikyu_Edit}) {
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        EXPECT_EQ(e->focusPolicy(), Qt::ClickFocus) << e->objectName().toStdString();
    }
    QTest::keyClick(a->Rate_Edit, Qt::Key_Backspace);
    QTest::keyClicks(a->Rate_Edit, "5");
    EXPECT_EQ(a->Rate_Edit->text(), "10");
    a->Manual_CheckBox->click();
    EXPECT_FALSE(a->Rate_Edit->isReadOnly());
    EXPECT_EQ(a->Rate_Edit->focusPolicy(), Qt::StrongFocus);
    a->Manual_CheckBox->click();
    EXPECT_TRUE(a->Rate_Edit->isReadOnly());

    f->TankaEdit->setText("1");
    f->BitBtn2Click();
    f->BitBtn1->click();
    EXPECT_EQ(f->TankaEdit->text(), "");
    EXPECT_EQ(f->StringGrid1->Cells(14, 1), "2000");  // the prices as stored
    f->close();
}

// Both change forms head the invoice with its billing month, customer and
// job ("*****" without one, no job row on pattern 1); on pattern 4 the
// selected line's slip and job stand in the status bar.
TEST_F(SeikyuChangeFormsTest, HeaderRowsAndTheSlipJobOfPatternFour) {
    RecordingMessages msgs;
    auto slipOf = [&](int seiId, int ptn, int kmId) {
        SlipHeader h;
        h.seiId = seiId;
        h.seikyuPtn = ptn;
        h.kmId = kmId;
        h.dateText = "2024/05/15";
        std::vector<SlipRow> rows{Goods("5", "塗料", "1", "1000"), Row("養生", "1", "500")};
        ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    };
    const int p2 = NewInvoice(1, 7, 2, "202405");
    slipOf(p2, 2, 7);  // slip U4
    const int p4 = NewInvoice(1, 0, 4, "202405");
    slipOf(p4, 4, 7);  // slip U5
    const struct {
        int id, ptn;
        const char* code;
        const char* job;
        bool jobRow;
        const char* status;  // after selecting line 1
    } cases[] = {
        {src, 1, "2024050001", "*****", false, ""},
        {p2, 2, "2024050002", "駅前ビル改修", true, ""},
        {p4, 4, "2024050003", "*****", true, "U5【工事名： 駅前ビル改修】"},
    };
    for (const auto& c : cases) {
        QPointer<TSEIKYU_BunkatuForm> split = new TSEIKYU_BunkatuForm;
        split->Prepare(c.id, c.ptn, 1);
        QPointer<TUriage_ChangeForm> bulk = new TUriage_ChangeForm;
        bulk->Prepare(c.id, c.ptn);
        // Status panel 1 of each form.
        const struct {
            QDialog* form;
            QLineEdit *ym, *cm, *km;
            std::function<QString()> panel1;
            std::function<void()> clearPanel1;
            TStringGrid* grid;
        } forms[] = {
            {split, split->SEI_SEIKYUYM_Edit, split->SEI_CMID_Edit, split->SEI_KMID_Edit,
             [&] { return split->StatusText(1); }, [&] { split->SetStatusText(1, {}); }, split->StringGrid1},
            {bulk, bulk->SEI_SEIKYUYM_Edit, bulk->SEI_CMID_Edit, bulk->SEI_KMID_Edit,
             [&] { return bulk->StatusText(1); }, [&] { bulk->SetStatusText(1, {}); }, bulk->StringGrid1},
        };
        for (const auto& f : forms) {
            EXPECT_EQ(f.ym->text(), "2024/05") << c.ptn;
            EXPECT_EQ(f.cm->text(), "山田建設") << c.ptn;
            EXPECT_EQ(f.km->text(), QString::fromUtf8(c.job)) << c.ptn;
            EXPECT_EQ(f.km->isVisibleTo(f.form), c.jobRow) << c.ptn;
            f.grid->SetRow(2);
            f.clearPanel1();
            f.grid->SetRow(1);
            EXPECT_EQ(f.panel1(), QString::fromUtf8(c.status)) << c.ptn;
        }
        EXPECT_EQ(bulk->L_SEI_CODE_Edit->text(), QString::fromUtf8(c.code));
        msgs.defaultAnswer = true;
        split->close();
        bulk->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Escape leaves the job order, the split and the bulk price forms the way
// their close box does: "編集を中止しますか？" is asked, No keeps the form
// with its changes, Yes closes it and lets go of the invoice's edit lock.
TEST_F(SeikyuChangeFormsTest, EscapeAsksBeforeItDropsTheChanges) {
    RecordingMessages msgs;
    const int p4 = NewInvoice(1, 0, 4, "202405");
    {
        SlipHeader h;
        h.seiId = p4;
        h.seikyuPtn = 4;
        h.kmId = 7;
        h.dateText = "2024/05/10";
        std::vector<SlipRow> rows{Row("足場", "1", "1000")};
        ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    }
    const struct {
        const char* form;
        std::function<void()> open;
    } cases[] = {
        {"job order",
         [p4] {
             (new TSEIKYU_SORT_PTN4Form)->Main(p4, "山田建設", {"7"}, {"【駅前ビル改修】 合計金額：1,000"});
         }},
        {"split", [this] { (new TSEIKYU_BunkatuForm)->Main(src, 1, 1); }},
        {"bulk price", [this] { (new TUriage_ChangeForm)->Main(src, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        msgs.questions.clear();
        QList<bool> openAfter;
        QPointer<QDialog> shown;
        test::WhenModal([&](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            shown = d;
            msgs.answers = {false, true};
            for (int i = 0; i < 2 && shown; ++i) {
                QTest::keyClick(d, Qt::Key_Escape);
                QCoreApplication::processEvents();
                openAfter << (shown && shown->isVisible());
            }
            if (shown && shown->isVisible()) {
                msgs.defaultAnswer = true;
                shown->close();
            }
        });
        c.open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openAfter, (QList<bool>{true, false}));
        EXPECT_EQ(msgs.questions, (QStringList{"編集を中止しますか？", "編集を中止しますか？"}));
        EXPECT_EQ(shown.data(), nullptr);
        EXPECT_EQ(Scalar("select count(*) from HAITA where HAI_PROCESS = 'Seikyu'"), "0");
    }
}

TEST_F(SeikyuChangeFormsTest, ImportPickerFillsRowsAndRefusesASavedSlip) {
    RecordingMessages msgs;
    const QString today = SafeDateToStr(DateTime::today()).replace('/', '-');
    Exec(QString("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_KMID, SGY_CMID, SGY_SAGYO_YMD, SGY_NAIYO) values "
                 "(11, '000000011', 7, 1, '%1', '外壁塗装')")
             .arg(today));
    Exec("insert into SAGYO_URIAGE (SGYU_SGYID, SGYU_RENBAN, SGYU_GMID, SGYU_GMCODE, SGYU_HINMEI, SGYU_SORT) "
         "values (11, 1, 5, '5', '塗料', 1)");
    TSagyo_Denpyo_List_ForUriageForm saved;
    saved.Prepare(7, 0, false, "駅前ビル改修", "山田建設", true);
    saved.Get_SpeedButtonClick();
    EXPECT_EQ(msgs.messages.value(0), kMsgTorikomiSaved);
    TSagyo_Denpyo_List_ForUriageForm f;
    f.Prepare(7, 0, false, "駅前ビル改修", "山田建設", false);
    ASSERT_EQ(f.StringGrid1->Cells(3, 1), "W11");
    EXPECT_EQ(f.StringGrid3->Cells(2, 1), "塗料");
    f.Get_SpeedButtonClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.SagyoID(), 11);
    EXPECT_EQ(TorikomiID_SGY, 11);
    ASSERT_EQ(f.Rows().size(), 1u);
    EXPECT_EQ(f.Rows()[0].tanka, "1000");
}

// Pictures of the screens on fixture rows (not a test: run with
// --gtest_also_run_disabled_tests; DOVRA_SHOTS names the folder).
TEST_F(SeikyuChangeFormsTest, DISABLED_Screenshots) {
    const QString dir = qEnvironmentVariable("DOVRA_SHOTS", QDir::tempPath());
    RecordingMessages msgs;
    Exec(QString("update SEIKYU set SEI_NYUKIN_YOTEI_YMD = '2024-07-05', SEI_NYUKIN_KINGAKU = 1000 where SEI_ID = %1")
             .arg(src));
    const int other = NewInvoice(1, 7, 2, "202405");
    Exec(QString("update SEIKYU set SEI_SEIKYU_KINGAKU = 55000, SEI_NYUKIN_YOTEI_YMD = '2024-07-26' where SEI_ID = %1")
             .arg(other));
    {
        TSEIKYU_Change_SelectForm c;
        c.show();
        c.grab().save(dir + "/change_select.png");
    }
    {
        auto* f = new TSEIKYU_BunkatuForm;
        f->Prepare(src, 1, 1);
        f->StringGrid1->SetRow(3);
        f->IdoBitBtnClick();
        f->show();
        QApplication::processEvents();
        f->grab().save(dir + "/split.png");
        msgs.defaultAnswer = true;
        f->close();
    }
    {
        auto* f = new TUriage_ChangeForm;
        f->Prepare(src, 1);
        f->TankaEdit->setText("1200");
        f->BitBtn2Click();
        f->show();
        QApplication::processEvents();
        f->grab().save(dir + "/bulk_price.png");
        f->close();
    }
    {
        TFRM_WK_USN_NyukinYoteiFrame y;
        y.resize(1300, 400);
        y.FormFieldClear();
        y.WkYY_ComboBox->setEditText("2024");
        y.WkMM_ComboBox->setEditText("7");
        y.CheckBox1->setChecked(true);
        y.ListReload();
        y.show();
        QApplication::processEvents();
        y.grab().save(dir + "/nyukin_yotei.png");
    }
    {
        TFRM_WK_USN_NyukinKeshikomiFrame k;
        k.resize(1300, 400);
        k.FormFieldClear();
        k.WkYY_ComboBox->setEditText("2024");
        k.WkMM_ComboBox->setEditText("7");
        k.WkYY_TO_ComboBox->setEditText("2024");
        k.WkMM_TO_ComboBox->setEditText("7");
        k.ListReload();
        k.show();
        QApplication::processEvents();
        k.grab().save(dir + "/nyukin_keshikomi.png");
        auto* e = new TNYUKIN_Input2Form;
        e->resize(1100, 400);
        e->show();
        e->Prepare(0, 1, 0, 2, *DateTime::fromYMD(2024, 7, 5));
        QApplication::processEvents();
        e->grab().save(dir + "/nyukin_input.png");
        e->close();
    }
}

// The split and month-change forms on an office's 1366 x 768 screen at a
// display scale of 125 % (the test screen "short", 1093 x 614) and on a
// screen where they have their design width: both slip lists show every
// column up to 金額 whole, without scrolling sideways; the item name gives
// way where the lists are narrower than designed.
TEST_F(SeikyuChangeFormsTest, SplitAndMonthChangeListsShowTheAmountOnAShortScreen) {
    NewInvoice(1, 0, 1, "202406");  // the month the change moves the slips to
    const struct {
        const char* name;
        const char* screen;
        int mode;
    } cases[] = {
        {"split, 125 %", "short", 1},
        {"month change, 125 %", "short", 3},
        {"split, 100 %", "office", 1},
        {"month change, 100 %", "office", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        QScreen* screen = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == QLatin1String(c.screen)) screen = s;
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        const QRect area = screen->availableGeometry();
        if (c.mode == 3)
            test::WhenModalIs<TSEIKYU_Bunkatu_Sub01Form>([](TSEIKYU_Bunkatu_Sub01Form* d) {
                d->YY_ComboBox->setEditText("2024");
                d->MM_ComboBox->setCurrentText("6");
                d->OK_Button->click();
            });
        QStringList seen;
        QRect outer;
        test::WhenModalIs<TSEIKYU_BunkatuForm>([&](TSEIKYU_BunkatuForm* f) {
            QCoreApplication::processEvents();
            outer = f->frameGeometry();
            f->IdoBitBtn->click();  // a slip on each side
            QCoreApplication::processEvents();
            test::ScreenShot(QStringLiteral("split_form_mode%1_%2").arg(c.mode).arg(c.screen));
            for (TStringGrid* g : {f->StringGrid1, f->StringGrid2}) {
                const int amountRight = g->columnViewportPosition(13) + g->columnWidth(13);
                seen << QStringLiteral("%1 %2 %3")
                            .arg(g->objectName().isEmpty() ? QStringLiteral("grid") : g->objectName())
                            .arg(amountRight <= g->viewport()->width() ? "amount shown" : "amount cut")
                            .arg(g->horizontalScrollBar()->isVisible() ? "scrolls" : "no scroll");
                EXPECT_GE(g->columnWidth(8), 80);  // the item name keeps room for a few characters
            }
            msgs.defaultAnswer = true;
            f->close();
        });
        auto* f = new TSEIKYU_BunkatuForm;
        f->move(area.topLeft() + QPoint(10, 10));
        f->Main(src, 1, c.mode);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FrameInsideSeikyuChange(area, outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        EXPECT_EQ(seen.join(" | ").toStdString(),
                  "grid amount shown no scroll | grid amount shown no scroll");
    }
}

namespace {

// Pixels of a widget's picture in `colour` (a channel off by 2 at most).
int PixelsOfSeikyuChange(QWidget* w, const QColor& colour) {
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2 &&
                std::abs(c.blue() - colour.blue()) <= 2)
                ++n;
        }
    return n;
}

}  // namespace

// While another machine edits the invoice (the receipt entry: saves its
// receipts) the change forms and the receipt entry open for viewing: the
// title bar's 保存（F5） is disabled and reads greyed, in the colour the
// invoice list's title-bar buttons take while its work panel is open, not
// white as an enabled 中止 beside it; F5 saves nothing and asks nothing.
TEST_F(SeikyuChangeFormsTest, SaveRefusedByAnotherMachineReadsGreyedAndF5DoesNothing) {
    const QColor white(255, 255, 255), greyed(150, 180, 210);
    Exec(QString("update SEIKYU set SEI_NYUKIN_YOTEI_YMD = '2024-07-05' where SEI_ID = %1").arg(src));
    const struct {
        const char* form;
        const char* process;
        std::function<void()> open;
    } cases[] = {
        {"split", "Seikyu", [this] { (new TSEIKYU_BunkatuForm)->Main(src, 1, 1); }},
        {"month change", "Seikyu", [this] { (new TSEIKYU_BunkatuForm)->Main(src, 1, 3); }},
        {"bulk price", "Seikyu", [this] { (new TUriage_ChangeForm)->Main(src, 1); }},
        {"receipt entry", "Nyukin",
         [this] { (new TNYUKIN_Input2Form)->Main(src, 1, 0, 1, *DateTime::fromYMD(2024, 7, 5)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Exec("delete from HAITA");
        Exec(QString("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('%1', '%2', "
                     "'otherpc/taro')")
                 .arg(c.process)
                 .arg(src));
        const QString before = Scalar("select count(*) || '/' || sum(URI_KINGAKU) || '/' || max(URI_SEIID) from URIAGE") +
                               Scalar("select list(SEI_ID || ':' || SEI_SEIKYU_KINGAKU || ':' || SEI_NYUKIN_KINGAKU) "
                                      "from SEIKYU");
        RecordingMessages msgs;
        bool shown = false, enabled = true, openAfterF5 = false;
        QColor disabledCaption;
        int saveWhite = -1, saveGreyed = -1, cancelWhite = -1;
        QStringList afterF5;
        test::WhenModal([&](QWidget* w) {
            test::RunUntil([&] { return !msgs.messages.isEmpty(); });
            QCoreApplication::processEvents();
            auto* save = w->findChild<QToolButton*>("Save_SpeedButton");
            auto* cancel = w->findChild<QToolButton*>("Cancel_SpeedButton");
            ASSERT_NE(save, nullptr);
            ASSERT_NE(cancel, nullptr);
            shown = save->isVisible();
            enabled = save->isEnabled();
            disabledCaption = save->palette().color(QPalette::Disabled, QPalette::ButtonText);
            saveWhite = PixelsOfSeikyuChange(save, white);
            saveGreyed = PixelsOfSeikyuChange(save, greyed);
            cancelWhite = PixelsOfSeikyuChange(cancel, white);
            test::ScreenShot(QStringLiteral("refused_save_%1").arg(QString(c.form).replace(' ', '_')));
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F5);
            QCoreApplication::processEvents();
            openAfterF5 = w->isVisible();
            afterF5 = msgs.all;
            msgs.defaultAnswer = true;
            w->close();
        });
        c.open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(msgs.messages.value(0), "【排他情報】\r\n現在 otherpc/taro が編集中のため保存機能が使用できません。");
        EXPECT_TRUE(shown);
        EXPECT_FALSE(enabled);
        EXPECT_EQ(disabledCaption, greyed) << disabledCaption.name().toStdString();
        EXPECT_EQ(saveWhite, 0);
        EXPECT_GT(saveGreyed, 0);
        EXPECT_GT(cancelWhite, 0);
        EXPECT_TRUE(openAfterF5);
        EXPECT_EQ(afterF5, msgs.messages.mid(0, 1));  // F5: no save, no question, no refusal
        EXPECT_EQ(Scalar("select count(*) || '/' || sum(URI_KINGAKU) || '/' || max(URI_SEIID) from URIAGE") +
                      Scalar("select list(SEI_ID || ':' || SEI_SEIKYU_KINGAKU || ':' || SEI_NYUKIN_KINGAKU) from SEIKYU"),
                  before);
        EXPECT_EQ(Scalar("select list(HAI_PROCESS || ' ' || HAI_PC_NAME) from HAITA"),
                  QString("%1 otherpc/taro").arg(c.process));
    }
}
