// The behaviour the two slip forms share through their base: the hover
// hints of the grid and the row buttons, and adding and inserting rows
// (a payment row starts with print pattern 1, a sales row with none).
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/DrawnTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace dovra;

namespace {

class SlipFormsSharedTest : public test::PaymentFixture {
protected:
    // Both forms, new and activated (not shown).
    std::vector<std::pair<const char*, std::unique_ptr<TSlipFormBase>>> Forms() {
        const int sei = NewInvoice(1, 0, 1, "202612");
        const int shr = NewNotice(12, "202405");
        auto u = std::make_unique<TUriage_Denpyo_InputForm>();
        u->Prepare("I", sei, QString(), 1, 1, 0);
        u->FormActivate();
        auto m = std::make_unique<TMEISAI_Denpyo_InputForm>();
        m->Prepare("I", shr, QString(), 12);
        m->FormActivate();
        std::vector<std::pair<const char*, std::unique_ptr<TSlipFormBase>>> forms;
        forms.emplace_back("sales slip", std::move(u));
        forms.emplace_back("payment slip", std::move(m));
        return forms;
    }
};

TEST_F(SlipFormsSharedTest, HoverHintsOfTheGridAndTheRowButtons) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        const std::pair<QWidget*, QString> cases[] = {
            {f->StringGrid1, "最下行で下矢印キー（↓）を押下すると行を追加します。　　 "
                             "右クリックでマウスカーソル位置の列幅を調整します。"},
            {f->Add_SpeedButton, "リストの一番下に行が追加されます。"},
            {f->Insert_SpeedButton, "選択行の上に行が挿入されます。"},
            {f->Delete_SpeedButton, "選択行を削除します。"},
            {f->FullUpBitBtn, "選択行を移動します。"},
            {f->FullDownBitBtn, "選択行を移動します。"},
        };
        for (const auto& [w, hint] : cases) {
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            QCoreApplication::sendEvent(w, &enter);
            EXPECT_EQ(f->StatusText(1), hint) << w->objectName().toStdString();
            QCoreApplication::sendEvent(w, &leave);
            EXPECT_EQ(f->StatusText(1), QString()) << w->objectName().toStdString();
        }
    }
}

TEST_F(SlipFormsSharedTest, AddKeepsAnEmptyLastRowAndInsertGoesAboveTheCurrentRow) {
    const std::pair<const char*, QString> pattern[] = {{"sales slip", ""}, {"payment slip", "1"}};
    int i = 0;
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        TStringGrid* g = f->StringGrid1;
        const int hinmei = name == std::string("sales slip") ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
        const QString ptn = pattern[i++].second;
        ASSERT_EQ(g->RowCount(), 2);
        f->Add_SpeedButtonClick();  // the only row is empty: no new row
        EXPECT_EQ(g->RowCount(), 2);
        g->SetCells(hinmei, 1, "足場");
        f->Add_SpeedButtonClick();
        ASSERT_EQ(g->RowCount(), 3);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Col(), hinmei);
        const int ptnCol = g->ColCount() - 1;
        EXPECT_EQ(g->Cells(ptnCol, 2), ptn);
        g->SetCells(hinmei, 2, "養生");
        g->SetRow(2);
        f->Insert_SpeedButtonClick();
        ASSERT_EQ(g->RowCount(), 4);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Cells(hinmei, 2), "");
        EXPECT_EQ(g->Cells(ptnCol, 2), ptn);
        EXPECT_EQ(g->Cells(hinmei, 3), "養生");
    }
}

// Tabbing into the grid of a new slip makes the first line's item name the
// current cell, shown as such, rather than no cell at all.
TEST_F(SlipFormsSharedTest, TabbingIntoTheGridMakesTheItemNameCurrent) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        TStringGrid* g = f->StringGrid1;
        const int hinmei = name == std::string("sales slip") ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
        f->show();
        f->activateWindow();
        QCoreApplication::processEvents();
        // No shown cell is current yet (the new row starts in the hidden ID column).
        ASSERT_TRUE(!g->currentIndex().isValid() || g->isColumnHidden(g->currentIndex().column()));
        g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(g->hasFocus());
        EXPECT_TRUE(g->currentIndex().isValid());
        EXPECT_EQ(g->Col(), hinmei);
        EXPECT_EQ(g->Row(), 1);
        f->hide();
    }
}

// A quantity typed into the cell editor and ended with Enter gives the
// row's amount and the total at once.
TEST_F(SlipFormsSharedTest, EnterInTheEditorWorksOutTheAmount) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        TStringGrid* g = f->StringGrid1;
        const bool sales = name == std::string("sales slip");
        const int hinmei = sales ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
        const int suryo = hinmei + 2, tanka = hinmei + 4, kingaku = hinmei + 5;
        f->show();
        f->activateWindow();
        g->SetCells(hinmei, 1, "足場");
        g->SetCells(tanka, 1, "15300");
        g->setFocus();
        g->SetCol(suryo);
        g->SetRow(1);
        QCoreApplication::processEvents();
        g->edit(g->currentIndex());
        auto* ed = g->findChild<QLineEdit*>();
        ASSERT_NE(ed, nullptr);
        ed->selectAll();
        QTest::keyClicks(ed, "1.5");
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->Cells(suryo, 1), "1.5");
        EXPECT_EQ(g->Cells(kingaku, 1), "22950");
        f->hide();
    }
}

// A quantity and a price typed with more than four decimals are cut to four
// when Tab leaves their cells, also when the rounding carries the price to
// 1,000 or more: the row shows the amount of what it shows, the total counts
// it, and the saved line holds the same figures.
TEST_F(SlipFormsSharedTest, FiguresCutToFourDecimalsAreShownAsTheyAreSaved) {
    struct Case {
        const char *qty, *price;
        // Shown by the sales slip and by the payment slip: quantity, price, amount.
        const char *salesQty, *salesPrice, *payQty, *payPrice, *amount, *total;
        // Stored: quantity, price, amount.
        const char *suryo, *tanka, *kingaku;
        // The price is typed before the quantity (the quantity's cell is left last).
        bool priceFirst = false;
    };
    const Case cases[] = {
        {"2.99995", "999.99999", "3", "1,000", "3.0000", "1,000.0000", "3,000", "合計金額　： 3,000円", "3.0000",
         "1000.0000", "3000.0000"},
        {"2", "9.99999", "2", "10", "2", "10.0000", "20", "合計金額　： 20円", "2.0000", "10.0000", "20.0000"},
        {"1", "12.34567", "1", "12.3457", "1", "12.3457", "12", "合計金額　： 12円", "1.0000", "12.3457", "12.0000"},
        {"999.99999", "3", "1,000", "3", "1,000.0000", "3", "3,000", "合計金額　： 3,000円", "1000.0000", "3.0000",
         "3000.0000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qty) + " x " + c.price);
        Exec("delete from URIAGE");
        Exec("delete from MEISAI");
        for (auto& [name, f] : Forms()) {
            SCOPED_TRACE(name);
            RecordingMessages rec;
            TStringGrid* g = f->StringGrid1;
            const bool sales = name == std::string("sales slip");
            const int hinmei = sales ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
            const int suryo = hinmei + 2, tanka = hinmei + 4, kingaku = hinmei + 5;
            f->show();
            f->activateWindow();
            g->SetCells(hinmei, 1, "足場");
            g->setFocus();
            std::vector<std::pair<int, const char*>> typed = {{suryo, c.qty}, {tanka, c.price}};
            if (c.priceFirst) std::swap(typed[0], typed[1]);
            for (auto [col, text] : typed) {
                g->SetCol(col);
                g->SetRow(1);
                QCoreApplication::processEvents();
                g->edit(g->currentIndex());
                // The editor open now (the one Tab closed may not be freed yet).
                QLineEdit* ed = nullptr;
                for (QLineEdit* e : g->findChildren<QLineEdit*>())
                    if (e->isVisible()) ed = e;
                ASSERT_NE(ed, nullptr);
                ed->selectAll();
                QTest::keyClicks(ed, text);
                QTest::keyClick(ed, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            auto shown = [&](int col) {
                test::TextRecorder rec(2000, 200);
                {
                    QPainter p(&rec);
                    p.setFont(g->font());
                    g->DrawCellHookFn()(&p, g->CellRect(col, 1), col, 1, gdNone);
                }
                return rec.texts.size() == 1 ? rec.texts[0].text : QStringLiteral("(%1 texts)").arg(rec.texts.size());
            };
            EXPECT_EQ(shown(suryo).toStdString(), sales ? c.salesQty : c.payQty);
            EXPECT_EQ(shown(tanka).toStdString(), sales ? c.salesPrice : c.payPrice);
            EXPECT_EQ(shown(kingaku).toStdString(), c.amount);
            EXPECT_EQ(f->GOUKEI_KINGAKU_Label->text().toStdString(), c.total);
            if (sales) static_cast<TUriage_Denpyo_InputForm*>(f.get())->URI_URIAGE_YMD_MaskEdit->setText("2026/12/10");
            else static_cast<TMEISAI_Denpyo_InputForm*>(f.get())->MEI_MEISAI_YMD_MaskEdit->setText("2024/05/20");
            // A saved slip closes and frees itself.
            QPointer<TSlipFormBase> alive(f.get());
            f->Save_SpeedButtonClick();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!alive) (void)f.release();
            EXPECT_EQ(rec.notices, (QStringList{"保存しました。"})) << rec.all.join(" / ").toStdString();
            const QString stored = Scalar(sales ? "select URI_SURYO || ' ' || URI_TANKA || ' ' || URI_KINGAKU from URIAGE"
                                                : "select MEI_SURYO || ' ' || MEI_TANKA || ' ' || MEI_KINGAKU from MEISAI");
            EXPECT_EQ(stored.toStdString(), QStringLiteral("%1 %2 %3").arg(c.suryo, c.tanka, c.kingaku).toStdString());
        }
    }
}

// After a row is deleted the next row moves up under the current cell: the
// floating "･･･" stays at that cell, not where the next row was.
TEST_F(SlipFormsSharedTest, TheDotsFollowTheCurrentCellAfterADelete) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        TStringGrid* g = f->StringGrid1;
        const int hinmei = name == std::string("sales slip") ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
        f->show();
        g->SetRowCount(5);
        const char* names[] = {"足場", "養生", "型枠", "鉄筋"};
        for (int r = 1; r <= 4; ++r) g->SetCells(hinmei, r, names[r - 1]);
        g->setFocus();
        g->SetCol(hinmei);
        g->SetRow(2);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->Grid_BitBtn->isVisible());
        f->Delete_SpeedButtonClick();  // a row not stored yet: no question
        QCoreApplication::processEvents();
        ASSERT_EQ(g->RowCount(), 4);
        EXPECT_EQ(g->Cells(hinmei, 2), "型枠");
        ASSERT_EQ(g->Row(), 2);
        const QRect cell = g->CellRect(hinmei, 2);
        EXPECT_TRUE(f->Grid_BitBtn->isVisible());
        EXPECT_EQ(f->Grid_BitBtn->geometry().center().y(), cell.center().y());
        f->hide();
    }
}

}  // namespace
