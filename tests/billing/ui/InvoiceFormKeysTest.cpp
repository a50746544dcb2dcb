// The invoice form at the keyboard: the header's Tab order (the bank boxes
// in their row, the memo back to the billing year), the picker button's
// focus colour where the form opens, and the slip list's focused row under
// Tab and the arrow keys.
#include "billing/ui/SEIKYU_Input.h"
#include "core/Messages.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class InvoiceFormKeysTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        dtSystem_Info.SI_BANK_NAME1 = QStringLiteral("みずほ銀行");
        dtSystem_Info.SI_BANK_NAME2 = QStringLiteral("ゆうちょ銀行");
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(10, 1, "駅前ビル改修", "エキマエ");
    }
    // Runs `scenario` in the invoice form opened in `mode` on `sei` (its real exec()).
    void InForm(const char* mode, int sei, int ptn, const std::function<void(TSEIKYU_InputForm*)>& scenario) {
        test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
            QCoreApplication::processEvents();
            scenario(f);
            f->ForceClose = true;
            f->close();
        });
        auto* f = new TSEIKYU_InputForm;
        SEIKYU_InputForm = f;
        f->Main(mode, sei, ptn);
    }
    static QString FocusName() {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    // The focus after each of `n` presses of `key`.
    static QStringList Walk(int n, Qt::Key key = Qt::Key_Tab) {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            out << FocusName();
        }
        return out;
    }
};

}  // namespace

// From the picker button Tab follows the header's rows: year, month, closing
// day, date and its button, the designated code, the two bank boxes, the
// postal code (the address buttons on pattern 2), address, addressees and
// the memo; Tab in the memo goes back to the year box.
TEST_F(InvoiceFormKeysTest, TabWalksTheHeaderRowsAndTheMemoReturnsToTheYear) {
    RecordingMessages msgs;
    const struct {
        int ptn, kmId;
        QStringList order;
    } cases[] = {
        {1, 0,
         {"SEI_SEIKYUYM_ComboBox1", "SEI_SEIKYUYM_ComboBox2", "CM_SHIMEBI_ComboBox", "SEI_SEIKYU_YMD_MaskEdit",
          "SeikyuYMDplButton", "SEI_SHITEICODE_Edit", "SEI_BANK1_IKBN_CheckBox", "SEI_BANK2_IKBN_CheckBox",
          "SEI_TAK_POSTNO_Edit", "SEI_TAK_ADS1_Edit", "SEI_TAK_ADS2_Edit", "SEI_TAK_ATENA1_Edit",
          "SEI_TAK_ATENA2_Edit", "SEI_TAK_ATENA3_Edit", "SEI_TAK_ATENA4_Edit", "SEI_TAK_ATENA5_Edit",
          "SEI_MEMO_Memo", "SEI_SEIKYUYM_ComboBox1"}},
        {2, 10,
         {"SEI_SEIKYUYM_ComboBox1", "SEI_SEIKYUYM_ComboBox2", "CM_SHIMEBI_ComboBox", "SEI_SEIKYU_YMD_MaskEdit",
          "SeikyuYMDplButton", "SEI_SHITEICODE_Edit", "SEI_BANK1_IKBN_CheckBox", "SEI_BANK2_IKBN_CheckBox",
          "SEI_TAK_POSTNO_Edit", "plButton_SetSEI", "plButton_SetKouji", "SEI_TAK_ADS1_Edit", "SEI_TAK_ADS2_Edit",
          "SEI_TAK_ATENA1_Edit", "SEI_TAK_ATENA2_Edit", "SEI_TAK_ATENA3_Edit", "SEI_TAK_ATENA4_Edit",
          "SEI_TAK_ATENA5_Edit", "SEI_MEMO_Memo", "SEI_SEIKYUYM_ComboBox1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ptn);
        const int sei = NewInvoice(1, c.kmId, c.ptn, "202612");
        QString first;
        QStringList walked;
        InForm("U", sei, c.ptn, [&](TSEIKYU_InputForm*) {
            first = FocusName();
            walked = Walk(int(c.order.size()));
        });
        EXPECT_EQ(first, c.ptn == 2 ? "kmGetBtn" : "CmGetBtn");
        EXPECT_EQ(walked.join(' '), c.order.join(' '));
    }
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// Where the form opens for editing the picker button has the focus and shows
// it in the focus colour; leaving it gives it back its white and silver.
TEST_F(InvoiceFormKeysTest, PickerButtonShowsTheFocusWhereTheFormOpens) {
    RecordingMessages msgs;
    const QColor white(255, 255, 255), silver(192, 192, 192);
    for (int ptn : {1, 2}) {
        SCOPED_TRACE(ptn);
        const int sei = NewInvoice(1, ptn == 2 ? 10 : 0, ptn, "202612");
        QString focused;
        QColor atOpen, atOpenEnd, afterTab, afterTabEnd;
        InForm("U", sei, ptn, [&](TSEIKYU_InputForm* f) {
            auto* b = qobject_cast<TplButton*>(ptn == 2 ? f->kmGetBtn : f->CmGetBtn);
            ASSERT_NE(b, nullptr) << "not a gradient button";
            focused = FocusName();
            atOpen = b->colorStart();
            atOpenEnd = b->colorEnd();
            QTest::keyClick(b, Qt::Key_Tab);
            afterTab = b->colorStart();
            afterTabEnd = b->colorEnd();
        });
        EXPECT_EQ(focused, ptn == 2 ? "kmGetBtn" : "CmGetBtn");
        EXPECT_EQ(atOpen, QColor(252, 232, 209));
        EXPECT_EQ(atOpenEnd, QColor(252, 232, 209));
        EXPECT_EQ(afterTab, white);
        EXPECT_EQ(afterTabEnd, silver);
    }
}

// Tab from 売上明細表示 reaches the slip list (the list's speed buttons take
// no focus); the focused list lights its current row, Down and Up move it,
// and Tab leaves the list.
TEST_F(InvoiceFormKeysTest, SlipListTakesTheFocusLightsItsRowAndMovesWithTheArrows) {
    RecordingMessages msgs;
    const int sei = NewInvoice(1, 0, 1, "202612");
    AddSlip(sei, 1, "2026/12/10", {Row("足場", "1", "1000"), Row("養生", "1", "500")});
    AddSlip(sei, 1, "2026/12/12", {Row("塗装", "1", "2000")});
    QString beforeMeisai, intoList, afterList;
    QList<int> rows;
    QStringList looks;
    InForm("U", sei, 1, [&](TSEIKYU_InputForm* f) {
        TStringGrid* g = f->ZColorStringGrid1;
        // The look of the memo cell of a row (empty there: its background).
        auto look = [g](int row) {
            const QImage img = g->viewport()->grab().toImage();
            const QRect r = g->CellRect(11, row);
            const QColor c = img.pixelColor(r.center());
            return QStringLiteral("%1:%2,%3,%4").arg(row).arg(c.red()).arg(c.green()).arg(c.blue());
        };
        f->CheckBox_Meisai->setFocus();
        beforeMeisai = Walk(1, Qt::Key_Backtab).value(0);
        f->CheckBox_Meisai->setFocus();
        intoList = Walk(1).value(0);
        rows << g->Row();
        looks << look(2);  // a line, not current
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(g, k);
            rows << g->Row();
            looks << look(g->Row());
        }
        afterList = Walk(1).value(0);
        looks << look(g->Row());  // the list left: a line's selection is white
    });
    EXPECT_EQ(beforeMeisai, "SEI_MEMO_Memo");
    EXPECT_EQ(intoList, "ZColorStringGrid1");
    EXPECT_EQ(rows, (QList<int>{1, 2, 3, 2}));
    EXPECT_EQ(looks.join(' '), "2:255,255,255 2:255,206,157 3:255,206,157 2:255,206,157 2:255,255,255");
    EXPECT_EQ(afterList, "SEI_MANUAL_WRITE_IKBN_CheckBox");
}

// In view mode the invoice date is drawn and kept like every other field:
// grey, read-only and passed by Tab (it was the one header field that Tab
// still reached); 編集（F2） makes it white, editable and a tab stop again,
// after the closing day.
TEST_F(InvoiceFormKeysTest, InvoiceDateIsReadOnlyAndNoTabStopInViewMode) {
    RecordingMessages msgs;
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-31' where SEI_ID = %1").arg(sei));
    struct Look {
        QColor base;
        bool readOnly = false, tabStop = false;
        QString afterClosingDay;
    };
    Look viewing, editing;
    InForm("R", sei, 1, [&](TSEIKYU_InputForm* f) {
        QLineEdit* d = f->SEI_SEIKYU_YMD_MaskEdit;
        auto look = [&] {
            return Look{d->palette().color(QPalette::Base), d->isReadOnly(), bool(d->focusPolicy() & Qt::TabFocus),
                        QString()};
        };
        viewing = look();
        f->activateWindow();
        QTest::keyClick(f, Qt::Key_F2);
        editing = look();
        f->CM_SHIMEBI_ComboBox->setFocus();
        editing.afterClosingDay = Walk(1).value(0);
    });
    EXPECT_EQ(viewing.base, QColor(232, 231, 233));
    EXPECT_TRUE(viewing.readOnly);
    EXPECT_FALSE(viewing.tabStop);
    EXPECT_EQ(editing.base, QColor(255, 255, 255));
    EXPECT_FALSE(editing.readOnly);
    EXPECT_TRUE(editing.tabStop);
    EXPECT_EQ(editing.afterClosingDay, "SEI_SEIKYU_YMD_MaskEdit");
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// An invoice being edited, its date clicked, then one of the grey computed
// totals (the amount without tax, the rate, the tax, the invoice's amount):
// the click gives that box the focus, so a digit typed next goes nowhere and
// never into the date. Tab still passes them by.
TEST_F(InvoiceFormKeysTest, AClickOnAGreyTotalTakesTheKeysFromTheDate) {
    RecordingMessages msgs;
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = '2026-12-25' where SEI_ID = %1").arg(sei));
    QStringList seen;
    InForm("U", sei, 1, [&](TSEIKYU_InputForm* f) {
        f->activateWindow();
        test::RunUntil([f] { return f->isActiveWindow(); });
        QLineEdit* date = f->SEI_SEIKYU_YMD_MaskEdit;
        for (QLineEdit* box : {f->SEI_URIAGE_KINGAKU_GOUKEI_Edit, f->SEI_TAX_RATE_Edit, f->SEI_ZEI_KINGAKU_Edit,
                               f->SEI_SEIKYU_KINGAKU_Edit}) {
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(5, date->height() / 2));
            const QString before = box->text();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            QTest::keyClicks(QApplication::focusWidget(), "8");
            seen << QStringList{box->objectName(), FocusName(), date->text(), box->text() == before ? "kept" : box->text(),
                                (box->focusPolicy() & Qt::TabFocus) ? "tab stop" : "no tab stop"}
                        .join(' ');
        }
    });
    EXPECT_EQ(seen, (QStringList{
                        "SEI_URIAGE_KINGAKU_GOUKEI_Edit SEI_URIAGE_KINGAKU_GOUKEI_Edit 2026/12/25 kept no tab stop",
                        "SEI_TAX_RATE_Edit SEI_TAX_RATE_Edit 2026/12/25 kept no tab stop",
                        "SEI_ZEI_KINGAKU_Edit SEI_ZEI_KINGAKU_Edit 2026/12/25 kept no tab stop",
                        "SEI_SEIKYU_KINGAKU_Edit SEI_SEIKYU_KINGAKU_Edit 2026/12/25 kept no tab stop",
                    }));
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// An invoice viewed, open or closed (締め済み: its header disabled), offers
// Tab nothing of its header: no field and no button (the customer and job
// pickers, the date picker, the address buttons), forwards and backwards;
// only the slip list and its display choice take the focus.
TEST_F(InvoiceFormKeysTest, ViewedInvoiceTabPassesTheHeaderBy) {
    RecordingMessages msgs;
    const struct {
        int ptn, kmId;
        bool closed;
    } cases[] = {{1, 0, false}, {2, 10, false}, {2, 10, true}, {4, 0, true}};
    int month = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.ptn << (c.closed ? " closed" : " open"));
        const int sei = NewInvoice(1, c.kmId, c.ptn, QString("2026%1").arg(month++, 2, 10, QChar('0')));
        AddSlip(sei, c.ptn, "2026/12/10", {Row("足場", "1", "1000")}, c.ptn == 1 ? 0 : 10);
        if (c.closed)
            Exec(QString("update SEIKYU set SEI_CLOSE_IKBN = 1, SEI_CLOSE_YMD = '2027-01-05' where SEI_ID = %1").arg(sei));
        bool headerEnabled = false;
        QStringList forwards, backwards;
        InForm("R", sei, c.ptn, [&](TSEIKYU_InputForm* f) {
            headerEnabled = f->Header_Panel->isEnabled();
            f->ZColorStringGrid1->setFocus();
            forwards = Walk(4);
            f->ZColorStringGrid1->setFocus();
            backwards = Walk(4, Qt::Key_Backtab);
        });
        EXPECT_EQ(headerEnabled, !c.closed);
        EXPECT_EQ(forwards.join(' '), "CheckBox_Meisai ZColorStringGrid1 CheckBox_Meisai ZColorStringGrid1");
        EXPECT_EQ(backwards.join(' '), "CheckBox_Meisai ZColorStringGrid1 CheckBox_Meisai ZColorStringGrid1");
    }
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// The billing year, month and closing day show the focus colour and their
// hint in panel 0 while they have the focus; the bank row turns the focus
// colour while one of its boxes has it. In view mode the boxes and the bank
// row are grey.
TEST_F(InvoiceFormKeysTest, HeaderBoxesAndTheBankRowShowTheFocus) {
    RecordingMessages msgs;
    const int sei = NewInvoice(1, 0, 1, "202612");
    auto colour = [](const QColor& c) {
        if (c == QColor(252, 232, 209)) return QStringLiteral("focus");
        if (c == QColor(255, 255, 255)) return QStringLiteral("white");
        if (c == QColor(232, 231, 233)) return QStringLiteral("grey");
        return c.name();
    };
    // After each Tab from the customer button: the field with the focus, its
    // colour, panel 0, and the bank row's colour.
    QStringList walked;
    InForm("U", sei, 1, [&](TSEIKYU_InputForm* f) {
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
            // A check box or button: no field colour of its own.
            const bool box = !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w);
            walked << QStringLiteral("%1 %2 [%3] bank:%4")
                          .arg(w ? w->objectName() : QString(), box ? QStringLiteral("-") : colour(InputColorOf(w)),
                               f->StatusText(0), colour(InputColorOf(f->Panel_Bank)));
        }
    });
    EXPECT_EQ(walked.join('\n').toStdString(), QStringList({
                          "SEI_SEIKYUYM_ComboBox1 focus [請求年：4字] bank:white",
                          "SEI_SEIKYUYM_ComboBox2 focus [請求月：2字] bank:white",
                          "CM_SHIMEBI_ComboBox focus [締日：2字] bank:white",
                          "SEI_SEIKYU_YMD_MaskEdit focus [] bank:white",
                          "SeikyuYMDplButton - [] bank:white",
                          "SEI_SHITEICODE_Edit focus [指定取引先コード：20字] bank:white",
                          "SEI_BANK1_IKBN_CheckBox - [] bank:focus",
                          "SEI_BANK2_IKBN_CheckBox - [] bank:focus",
                          "SEI_TAK_POSTNO_Edit focus [郵便番号：10字] bank:white",
                      }).join('\n').toStdString());
    QStringList viewed;
    InForm("R", sei, 1, [&](TSEIKYU_InputForm* f) {
        for (QWidget* w : {static_cast<QWidget*>(f->SEI_SEIKYUYM_ComboBox1), static_cast<QWidget*>(f->SEI_SEIKYUYM_ComboBox2),
                           static_cast<QWidget*>(f->CM_SHIMEBI_ComboBox), static_cast<QWidget*>(f->Panel_Bank)})
            viewed << colour(InputColorOf(w));
    });
    EXPECT_EQ(viewed.join(' ').toStdString(), "grey grey grey grey");
    // The year and month take four and two figures: a longer year went into
    // the closed-month check and failed it with the general error.
    QStringList typed;
    InForm("U", sei, 1, [&](TSEIKYU_InputForm* f) {
        for (QComboBox* c : {f->SEI_SEIKYUYM_ComboBox1, f->SEI_SEIKYUYM_ComboBox2}) {
            c->lineEdit()->clear();
            QTest::keyClicks(c->lineEdit(), "202612345");
            typed << c->currentText();
        }
    });
    EXPECT_EQ(typed, (QStringList{"2026", "20"}));
}

// A check refused at F5 puts the focus into the field at fault with its
// text selected, as Tab would: what is typed next replaces it. The caret
// sat after the old text, the typed year was cut by the length limit and
// the invoice stayed in the wrong month without a word.
TEST_F(InvoiceFormKeysTest, FieldFocusedByARefusedCheckIsRetypedWhole) {
    RecordingMessages msgs;
    const struct {
        const char* name;
        QString year, month;  // put into the header before F5
        QString message, focused, selected, typed, result;
    } cases[] = {
        {"year", "0", "12", "請求年の入力が不正な値です。", "SEI_SEIKYUYM_ComboBox1", "0", "2027", "2027"},
        // A year of two figures was saved as it stood: the invoice went to month "0612".
        {"two-figure year", "06", "12", "請求年の入力が不正な値です。", "SEI_SEIKYUYM_ComboBox1", "06", "2026", "2026"},
        {"month", "2026", "13", "請求月の入力が不正な値です。", "SEI_SEIKYUYM_ComboBox2", "13", "11", "11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.messages.clear();
        const int sei = NewInvoice(1, 0, 1, "202612");
        QString focused, selected, result;
        InForm("U", sei, 1, [&](TSEIKYU_InputForm* f) {
            f->SEI_SEIKYUYM_ComboBox1->setEditText(c.year);
            f->SEI_SEIKYUYM_ComboBox2->setEditText(c.month);
            f->SEI_SEIKYU_YMD_MaskEdit->setText("2026/12/31");
            f->SEI_MEMO_Memo->setFocus();
            QTest::keyClick(f->SEI_MEMO_Memo, Qt::Key_F5);
            QCoreApplication::processEvents();
            focused = FocusName();
            auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NE(box, nullptr);
            selected = box->lineEdit()->selectedText();
            QTest::keyClicks(box, c.typed);
            result = box->currentText();
        });
        EXPECT_EQ(msgs.messages.value(0), c.message);
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(result, c.result);
    }
}
