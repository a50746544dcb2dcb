// The behaviour the two slip forms share through their base: the hover
// hints of the grid and the row buttons, and adding and inserting rows
// (a payment row starts with print pattern 1, a sales row with none).
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/Uriage_Denpyo_Input.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/Messages.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/Y_IncTaxCalForm.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "payments/ui/MEISAI_Denpyo_Input.h"
#include "payments/ui/SHIHARAI_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/payments/PaymentFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/EventLoop.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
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

    // The item name, quantity, price and amount columns of a form of Forms().
    struct ItemCols {
        int hinmei, suryo, tanka, kingaku;
    };
    static ItemCols ItemColsOf(const char* name) {
        const int hinmei = name == std::string("sales slip") ? 6 : TMEISAI_Denpyo_InputForm::cHinmei;
        return {hinmei, hinmei + 2, hinmei + 4, hinmei + 5};
    }
    // Shows `f` with an item in row 1 (its price when given) and the focus in the grid.
    static void ShowWithItem(TSlipFormBase* f, const ItemCols& c, const char* price = nullptr) {
        f->show();
        f->activateWindow();
        f->StringGrid1->SetCells(c.hinmei, 1, "足場");
        if (price) f->StringGrid1->SetCells(c.tanka, 1, price);
        f->StringGrid1->setFocus();
    }

    // The shown columns of a slip grid that the cases below use.
    struct Cols {
        int hinmei, suryo, tanka, kingaku, ptn;
    };
    // Runs `scenario` in each slip form, new, opened by its real exec(); the
    // form is closed without its question afterwards.
    void InEachForm(const std::function<void(const char* name, TSlipFormBase* f, const Cols& c)>& scenario) {
        const int sei = NewInvoice(1, 0, 1, "202612");
        const int shr = NewNotice(12, "202405");
        using M = TMEISAI_Denpyo_InputForm;
        const struct {
            const char* name;
            Cols cols;
        } forms[] = {{"sales slip", {6, 8, 10, 11, 13}},
                     {"payment slip", {M::cHinmei, M::cSuryo, M::cTanka, M::cKingaku, M::cWrite}}};
        for (const auto& form : forms) {
            SCOPED_TRACE(form.name);
            TSlipFormBase* f = nullptr;
            if (form.cols.hinmei == 6) {
                auto* u = new TUriage_Denpyo_InputForm;
                u->Prepare("I", sei, QString(), 1, 1, 0);
                f = u;
            } else {
                auto* m = new TMEISAI_Denpyo_InputForm;
                m->Prepare("I", shr, QString(), 12);
                f = m;
            }
            bool ran = false;
            test::WhenModalIs<TSlipFormBase>([&](TSlipFormBase* shown) {
                QCoreApplication::processEvents();
                scenario(form.name, shown, form.cols);
                ran = true;
                shown->Cancel_SpeedButton->hide();
                shown->close();
            });
            f->exec();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ran);
        }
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
// Item names typed one under the other, each followed by Down: the row
// typed into is not empty, so Down adds the next row while the name is
// still in the cell's editor (it used to do nothing, and the next name ran
// on in the same cell).
TEST_F(SlipFormsSharedTest, DownAfterANameStillBeingTypedAddsTheNextRow) {
    InEachForm([&](const char*, TSlipFormBase* f, const Cols& c) {
        TStringGrid* g = f->StringGrid1;
        g->setFocus();
        g->SetCol(c.hinmei);
        g->SetRow(g->RowCount() - 1);
        const int first = g->Row();
        for (const char* name : {"Q1", "Q2", "Q3"}) {
            ASSERT_EQ(g->Col(), c.hinmei);
            // Typed on the grid: the first key opens the cell's editor, the
            // rest goes into it.
            QTest::keyClicks(g, QString(QLatin1Char(name[0])));
            QWidget* typing = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit*>(typing) != nullptr);
            QTest::keyClicks(typing, name + 1);
            QTest::keyClick(typing, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(g->Cells(c.hinmei, first), "Q1");
        EXPECT_EQ(g->Cells(c.hinmei, first + 1), "Q2");
        EXPECT_EQ(g->Cells(c.hinmei, first + 2), "Q3");
        EXPECT_EQ(g->Row(), first + 3);
        EXPECT_EQ(g->RowCount(), first + 4);
        // Down on the new, empty last row adds nothing.
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(g->RowCount(), first + 4);
    });
}

TEST_F(SlipFormsSharedTest, EnterInTheEditorWorksOutTheAmount) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        TStringGrid* g = f->StringGrid1;
        const ItemCols c = ItemColsOf(name);
        const int suryo = c.suryo, kingaku = c.kingaku;
        ShowWithItem(f.get(), c, "15300");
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

// The typist's rhythm: a quantity typed, Tab, Tab, a price typed. The price
// typed replaces the one in the cell; it is not added to its end.
TEST_F(SlipFormsSharedTest, PriceTypedAfterTabsReplacesTheCell) {
    for (auto& [name, f] : Forms()) {
        SCOPED_TRACE(name);
        RecordingMessages rec;
        TStringGrid* g = f->StringGrid1;
        const ItemCols c = ItemColsOf(name);
        ShowWithItem(f.get(), c, "18220");
        g->SetCells(c.suryo, 1, "1");
        g->SetCol(c.suryo);
        g->SetRow(1);
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), "2");  // opens the editor with the key
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(g->Col(), c.tanka);
        QTest::keyClicks(QApplication::focusWidget(), "17000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(g->Cells(c.suryo, 1), "2");
        EXPECT_EQ(g->Cells(c.tanka, 1), "17000");
        EXPECT_EQ(g->Cells(c.kingaku, 1), "34000");
        f->hide();
    }
}

// The typist's rhythm with the input method on: a quantity and a price
// typed in full width are the figures the cells show, and the amount is
// worked out from them (they were read as 0).
TEST_F(SlipFormsSharedTest, FiguresTypedInFullWidthWorkOutTheAmount) {
    const struct {
        const char* name;
        const char *qty, *price;            // as the input method commits them
        const char *qtyCell, *priceCell, *amount;
    } cases[] = {
        {"figures and a period", "１．５", "１５３００", "1.5", "15300", "22950"},
        {"a comma in the price", "２", "１７，０００", "2", "17000", "34000"},
    };
    // Composed, then committed where the focus is: on the grid the first
    // text opens the cell's editor.
    auto commitSlipText = [](const char* text) {
        QInputMethodEvent composing(QString::fromUtf8(text), {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(QApplication::focusWidget(), &committed);
        QCoreApplication::processEvents();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InEachForm([&](const char*, TSlipFormBase* f, const Cols& cols) {
            RecordingMessages rec;
            TStringGrid* g = f->StringGrid1;
            f->activateWindow();
            g->SetCells(cols.hinmei, 1, "足場");
            g->setFocus();
            g->SetCol(cols.suryo);
            g->SetRow(1);
            QCoreApplication::processEvents();
            commitSlipText(c.qty);
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(g->Col(), cols.tanka);
            commitSlipText(c.price);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(g->Cells(cols.suryo, 1), c.qtyCell);
            EXPECT_EQ(g->Cells(cols.tanka, 1), c.priceCell);
            EXPECT_EQ(g->Cells(cols.kingaku, 1), c.amount);
            EXPECT_EQ(rec.all, QStringList());
        });
    }
}

// Ctrl+V on a cell only clicked (its editor not open yet) pastes as typing
// would: the item name within its fifty characters, a quantity in half
// width with the amount worked out on Enter, either without the line break
// a spreadsheet's cell is copied with; the amount column, which is never
// typed into, keeps its figure.
TEST_F(SlipFormsSharedTest, PasteOnASelectedCellIsTakenAsTyped) {
    enum class At { Name, Quantity, Amount };
    const struct {
        const char* name;
        At at;
        QString clipboard;
        QString cell;
        const char* amount;
    } cases[] = {
        {"an item name", At::Name, "足場組立", "足場組立", "15300"},
        {"an item name past fifty characters", At::Name, QString(60, u'名'), QString(50, u'名'), "15300"},
        {"a quantity in full width", At::Quantity, "１０", "10", "153000"},
        {"the amount", At::Amount, "999", "15300", "15300"},
        // A spreadsheet's cell comes with the line break that ends it.
        {"an item name copied from a spreadsheet", At::Name, "足場組立\r\n", "足場組立", "15300"},
        {"a quantity copied from a spreadsheet", At::Quantity, "3\r\n", "3", "45900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InEachForm([&](const char*, TSlipFormBase* f, const Cols& cols) {
            RecordingMessages rec;
            TStringGrid* g = f->StringGrid1;
            f->activateWindow();
            g->SetCells(cols.hinmei, 1, "足場");
            g->SetCells(cols.suryo, 1, "1");
            g->SetCells(cols.tanka, 1, "15300");
            g->SetCells(cols.kingaku, 1, "15300");
            g->setFocus();
            const int col = c.at == At::Name ? cols.hinmei : c.at == At::Quantity ? cols.suryo : cols.kingaku;
            test::ClickCell(g, col, 1);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(g->findChild<QLineEdit*>(), nullptr);
            QGuiApplication::clipboard()->setText(c.clipboard);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(g->Cells(col, 1), c.cell);
            EXPECT_EQ(g->Cells(cols.kingaku, 1), c.amount);
            EXPECT_EQ(rec.all, QStringList());
        });
    }
}

// The unit cell reached with Tab from a quantity, or with Shift+Tab from a
// price, takes what is typed next in place of its text: the amount the cell
// left works out is no reason to put the caret after the unit.
TEST_F(SlipFormsSharedTest, UnitReachedWithTabFromAFigureIsReplaced) {
    const struct {
        const char* name;
        bool fromPrice;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* qty;
        const char* price;
        const char* amount;
    } cases[] = {
        {"Tab from the quantity", false, Qt::Key_Tab, Qt::NoModifier, "3", "18220", "54660"},
        {"Shift+Tab from the price", true, Qt::Key_Backtab, Qt::ShiftModifier, "2", "17500", "35000"},
    };
    for (const auto& c : cases) {
        for (auto& [name, f] : Forms()) {
            SCOPED_TRACE(std::string(c.name) + " / " + name);
            RecordingMessages rec;
            TStringGrid* g = f->StringGrid1;
            const ItemCols ic = ItemColsOf(name);
            const int tani = ic.suryo + 1;
            ShowWithItem(f.get(), ic, c.fromPrice ? nullptr : c.price);
            if (c.fromPrice) g->SetCells(ic.suryo, 1, c.qty);
            g->SetCells(tani, 1, "式");
            g->SetCol(c.fromPrice ? ic.tanka : ic.suryo);
            g->SetRow(1);
            QCoreApplication::processEvents();
            // Key by key: the grid takes the first and opens its editor.
            for (const QChar ch : QString::fromUtf8(c.fromPrice ? c.price : c.qty)) {
                QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                QCoreApplication::processEvents();
            }
            QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
            QCoreApplication::processEvents();
            ASSERT_EQ(g->Col(), tani);
            EXPECT_EQ(g->Cells(ic.kingaku, 1), c.amount);
            QTest::keyClicks(QApplication::focusWidget(), "m");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(g->Cells(tani, 1), "m");
            EXPECT_EQ(g->Cells(ic.suryo, 1), c.qty);
            EXPECT_EQ(g->Cells(ic.tanka, 1), c.price);
            f->hide();
        }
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
        // Nine figures each: the price's last two typed figures are dropped
        // as typed, and the amount is worked out from what is kept.
        {"99999.9999", "9999999.9999", "99,999.9999", "9,999,999.99", "99,999.9999", "9,999,999.99",
         "999,999,998,000", "合計金額　： 999,999,998,000円", "99999.9999", "9999999.9900", "999999998000.0000"},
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
            const ItemCols ic = ItemColsOf(name);
            const int suryo = ic.suryo, tanka = ic.tanka, kingaku = ic.kingaku;
            ShowWithItem(f.get(), ic);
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
        test::ClickCell(g, hinmei, 2);  // the click shows "･･･"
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

// A row moved with ⤒ ↑ ↓ ⤓ takes the current cell with it: the floating
// "･･･" is drawn on that cell (and so acts on the row it is drawn on), not
// left where the row was.
TEST_F(SlipFormsSharedTest, TheDotsFollowTheCurrentCellWhenItsRowMoves) {
    const struct {
        const char* button;
        int from, to;
        const char* rows;  // item names of rows 1 to 4 afterwards
    } moves[] = {
        {"FullUpBitBtn", 3, 1, "型枠|足場|養生|鉄筋"},
        {"UpBitBtn", 3, 2, "足場|型枠|養生|鉄筋"},
        {"DownBitBtn", 2, 3, "足場|型枠|養生|鉄筋"},
        {"FullDownBitBtn", 2, 4, "足場|型枠|鉄筋|養生"},
    };
    InEachForm([&](const char*, TSlipFormBase* f, const Cols& c) {
        TStringGrid* g = f->StringGrid1;
        for (const auto& m : moves) {
            SCOPED_TRACE(m.button);
            g->SetRowCount(5);
            const char* names[] = {"足場", "養生", "型枠", "鉄筋"};
            const char* prices[] = {"1000", "250", "3000", "999"};
            for (int r = 1; r <= 4; ++r) {
                g->SetCells(c.hinmei, r, names[r - 1]);
                g->SetCells(c.tanka, r, prices[r - 1]);
            }
            g->setFocus();
            test::ClickCell(g, c.tanka, m.from);  // the click shows "･･･"
            QCoreApplication::processEvents();
            ASSERT_TRUE(f->Grid_BitBtn->isVisible());
            f->findChild<QToolButton*>(m.button)->click();
            QCoreApplication::processEvents();
            QStringList rows;
            for (int r = 1; r <= 4; ++r) rows << g->Cells(c.hinmei, r);
            EXPECT_EQ(rows.join('|'), m.rows);
            ASSERT_EQ(g->Row(), m.to);
            EXPECT_TRUE(f->Grid_BitBtn->isVisible());
            EXPECT_EQ(f->Grid_BitBtn->geometry().center().y(), g->CellRect(c.tanka, m.to).center().y());
        }
    });
}

// Ctrl+Enter presses the "･･･" of the current cell: the print pattern,
// which is never typed, and the goods picker are reached by keyboard, also
// from an item name still being typed.
TEST_F(SlipFormsSharedTest, CtrlEnterPressesTheDotsOfTheCurrentCell) {
    RegisterScreens(WorkFrameEntries(),
                    {{"Goods", [](QWidget* parent) -> QDialog* { return new TMaster_Goods_KensakuForm(parent); }}});
    InEachForm([&](const char*, TSlipFormBase* f, const Cols& c) {
        TStringGrid* g = f->StringGrid1;
        g->SetRowCount(3);
        g->SetCells(c.hinmei, 1, "足場");
        g->setFocus();
        g->SetCol(c.ptn);
        g->SetRow(1);
        QCoreApplication::processEvents();
        bool asked = false;
        test::WhenModalIs<TWrite_PTNForm>([&](TWrite_PTNForm* d) {
            asked = true;
            d->RadioButton3->setChecked(true);
            d->SpeedButton2->click();
        });
        QTest::keyClick(g, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(asked);
        EXPECT_EQ(g->Cells(c.ptn, 1), "3");

        // The next row's item name, typed and not yet left: the picker
        // opens, and Esc there leaves the typed name in the row.
        g->SetCol(c.hinmei);
        g->SetRow(2);
        QCoreApplication::processEvents();
        g->edit(g->currentIndex());
        auto* ed = g->findChild<QLineEdit*>();
        ASSERT_NE(ed, nullptr);
        ed->insert(QStringLiteral("養生"));
        bool picked = false;
        test::WhenModalIs<TMaster_Goods_KensakuForm>([&](TMaster_Goods_KensakuForm* p) {
            picked = true;
            QTest::keyClick(p, Qt::Key_Escape);
        });
        QTest::keyClick(ed, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(picked);
        EXPECT_EQ(g->Cells(c.hinmei, 2), "養生");

        // A price still being typed goes to the tax-exclusive price dialog,
        // and stays in the cell when the dialog is left with Esc.
        g->SetCol(c.tanka);
        g->SetRow(1);
        QCoreApplication::processEvents();
        g->edit(g->currentIndex());
        auto* price = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
        ASSERT_NE(price, nullptr);
        price->selectAll();
        QTest::keyClicks(price, "2200");
        QString given;
        test::WhenModalIs<TY_IncTaxCalForm>([&](TY_IncTaxCalForm* d) {
            given = d->Edit_Suti->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::keyClick(price, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(given.remove(u','), "2200");
        EXPECT_EQ(g->Cells(c.tanka, 1).remove(u','), "2200");
    });
}

// Ctrl+Tab leaves the grid for its row buttons (追 加 first, though the
// tab order goes on to the header's date), from the cell or from its open
// editor, whose text is kept; Ctrl+Shift+Tab on a row button comes back to
// the grid at the same row, so the button acts on the row the user left.
TEST_F(SlipFormsSharedTest, CtrlTabGoesToTheRowButtonsAndBack) {
    const struct {
        const char* name;
        const char* typed;  // typed in the item name's editor before Ctrl+Tab (none: no editor)
        bool fromDelete;    // Ctrl+Shift+Tab from 削 除 (reached with Tab), else from 追 加
    } cases[] = {
        {"from the cell", nullptr, false},
        {"from the open editor", "養生", false},
        {"from the cell, back from 削 除", nullptr, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        InEachForm([&](const char*, TSlipFormBase* f, const Cols& c) {
            TStringGrid* g = f->StringGrid1;
            g->SetRowCount(4);
            for (int r = 1; r < 4; ++r) g->SetCells(c.hinmei, r, QStringLiteral("足場%1").arg(r));
            g->setFocus(Qt::TabFocusReason);
            g->SetCol(c.hinmei);
            g->SetRow(2);
            QCoreApplication::processEvents();
            QWidget* from = g;
            if (t.typed) {
                g->edit(g->currentIndex());
                auto* ed = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
                ASSERT_NE(ed, nullptr);
                ed->selectAll();
                ed->insert(QString::fromUtf8(t.typed));
                from = ed;
            }
            QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), f->Add_SpeedButton);
            EXPECT_EQ(g->Row(), 2);
            EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);  // the editor is closed
            EXPECT_EQ(g->Cells(c.hinmei, 2), t.typed ? QString::fromUtf8(t.typed) : QStringLiteral("足場2"));
            EXPECT_EQ(g->RowCount(), 4);
            QWidget* back = f->Add_SpeedButton;
            if (t.fromDelete) {
                for (int i = 0; i < 4 && QApplication::focusWidget() != f->Delete_SpeedButton; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), f->Delete_SpeedButton);
                back = f->Delete_SpeedButton;
            }
            QTest::keyClick(back, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), g);
            EXPECT_EQ(g->Row(), 2);
            EXPECT_EQ(g->Col(), c.hinmei);
        });
    }
}

// The floating "･･･" shows where the user asks for it and only while the
// lines are being worked in. A cell reached with Tab shows none; Enter or a
// click on 品名, 単価 or 印字 shows it, and the next cell hides it again. It
// hides when the focus leaves the grid for another control of the form
// (Ctrl+Tab to 追 加, Tab past the last cell to the slip's date, a click on
// the date), and stays when the dialog it opened (the print pattern) closes
// and the focus comes back to the grid.
TEST_F(SlipFormsSharedTest, TheDotsShowOnEnterOrAClickAndHideWhenTheFocusLeavesTheGrid) {
    enum Leave { CtrlTab, TabPastTheLastCell, ClickTheDate };
    const struct {
        const char* name;
        Leave leave;
        bool throughDialog;  // the print pattern chosen with Ctrl+Enter first
    } cases[] = {
        {"Ctrl+Tab to 追 加", CtrlTab, false},
        {"Ctrl+Tab to 追 加 after the print pattern", CtrlTab, true},
        {"Tab past the last cell", TabPastTheLastCell, false},
        {"Tab past the last cell after the print pattern", TabPastTheLastCell, true},
        {"a click on the date", ClickTheDate, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        InEachForm([&](const char* name, TSlipFormBase* f, const Cols& c) {
            const char* dateName =
                std::string(name) == "sales slip" ? "URI_URIAGE_YMD_MaskEdit" : "MEI_MEISAI_YMD_MaskEdit";
            auto* date = f->findChild<QLineEdit*>(dateName);
            ASSERT_NE(date, nullptr);
            TStringGrid* g = f->StringGrid1;
            QToolButton* dots = f->Grid_BitBtn;
            g->SetRowCount(3);
            g->SetCells(c.hinmei, 1, "足場");
            g->SetCells(c.hinmei, 2, "養生");
            g->setFocus(Qt::TabFocusReason);
            g->SetCol(c.hinmei + 1);  // 摘要
            g->SetRow(2);
            QCoreApplication::processEvents();

            // Shift+Tab back into 品名: no "･･･"; Enter shows it; Tab on to 摘要 hides it.
            QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(g->Col(), c.hinmei);
            EXPECT_FALSE(dots->isVisible());
            QTest::keyClick(g, Qt::Key_Return);
            EXPECT_TRUE(dots->isVisible());
            QTest::keyClick(g, Qt::Key_Tab);
            EXPECT_EQ(g->Col(), c.hinmei + 1);
            EXPECT_FALSE(dots->isVisible());

            // The last cell, 印字 of the last row, reached with the arrows: none; Enter shows it.
            g->SetCol(c.ptn - 1);
            QTest::keyClick(g, Qt::Key_Right);
            ASSERT_EQ(g->Col(), c.ptn);
            ASSERT_EQ(g->Row(), 2);
            EXPECT_FALSE(dots->isVisible());
            QTest::keyClick(g, Qt::Key_Return);
            ASSERT_TRUE(dots->isVisible());
            if (t.throughDialog) {
                bool asked = false;
                test::WhenModalIs<TWrite_PTNForm>([&](TWrite_PTNForm* d) {
                    asked = true;
                    d->RadioButton3->setChecked(true);
                    d->SpeedButton2->click();
                });
                QTest::keyClick(g, Qt::Key_Return, Qt::ControlModifier);
                // The window manager gives the form the focus back (offscreen there is none).
                f->activateWindow();
                QCoreApplication::processEvents();
                EXPECT_TRUE(asked);
                EXPECT_EQ(g->Cells(c.ptn, 2), "3");
                EXPECT_EQ(QApplication::focusWidget(), g);
                EXPECT_TRUE(dots->isVisible());  // back from its dialog, on the same cell
            }

            switch (t.leave) {
            case CtrlTab:
                QTest::keyClick(g, Qt::Key_Tab, Qt::ControlModifier);
                EXPECT_EQ(QApplication::focusWidget(), f->Add_SpeedButton);
                break;
            case TabPastTheLastCell:
                QTest::keyClick(g, Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), date);
                break;
            case ClickTheDate:
                QTest::mouseClick(date, Qt::LeftButton);
                EXPECT_EQ(QApplication::focusWidget(), date);
                break;
            }
            QCoreApplication::processEvents();
            EXPECT_FALSE(dots->isVisible());
            EXPECT_EQ(g->Col(), c.ptn);
            EXPECT_EQ(g->Row(), 2);

            // Back in the grid on the same cell: shown again as before, by Enter.
            g->setFocus(Qt::BacktabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_FALSE(dots->isVisible());
            QTest::keyClick(g, Qt::Key_Return);
            EXPECT_TRUE(dots->isVisible());
        });
    }
}

// The value of the current 単価 or 印字 cell stays readable while the
// floating "･･･" is shown on it: the text is drawn clear of the button,
// the columns keep their widths.
TEST_F(SlipFormsSharedTest, TheCurrentCellsValueIsDrawnClearOfTheDots) {
    InEachForm([&](const char* name, TSlipFormBase* f, const Cols& c) {
        TStringGrid* g = f->StringGrid1;
        const bool sales = std::string(name) == "sales slip";
        EXPECT_EQ(g->ColWidths(c.tanka), sales ? 90 : 80);
        EXPECT_EQ(g->ColWidths(c.ptn), 35);
        g->SetCells(c.hinmei, 1, "足場");
        g->SetCells(c.tanka, 1, "1003");
        g->SetCells(c.ptn, 1, "3");
        const struct {
            int col;
            const char* shown;
        } cells[] = {{c.tanka, "1,003"}, {c.ptn, "3"}};
        for (const auto& cell : cells) {
            SCOPED_TRACE(cell.shown);
            g->setFocus();
            test::ClickCell(g, cell.col, 1);  // the click shows "･･･"
            QCoreApplication::processEvents();
            ASSERT_TRUE(f->Grid_BitBtn->isVisible());
            const QRect rc = g->CellRect(cell.col, 1);
            const QRect dots = f->Grid_BitBtn->geometry();
            ASSERT_TRUE(dots.intersects(rc));
            test::TextRecorder rec(2000, 200);
            {
                QPainter p(&rec);
                p.setFont(g->font());
                g->DrawCellHookFn()(&p, rc, cell.col, 1, gdSelected | gdFocused);
            }
            ASSERT_EQ(rec.texts.size(), 1u);
            EXPECT_EQ(rec.texts[0].text, cell.shown);
            EXPECT_GE(rec.texts[0].box.left(), rc.left());
            EXPECT_LE(rec.texts[0].box.right(), dots.left());
        }
    });
}

// A line amount too large (quantity 99999999 typed and ended with Enter on
// a large price) is reported once; the row becomes 0 and the total label
// shows the sum of the lines as they now stand.
TEST_F(SlipFormsSharedTest, ALineOverflowIsReportedOnceAndTheTotalFollowsTheLines) {
    test::ProgramMessageBoxes boxes;
    InEachForm([&](const char* name, TSlipFormBase* f, const Cols& c) {
        const bool sales = std::string(name) == "sales slip";
        TStringGrid* g = f->StringGrid1;
        g->SetRowCount(3);
        g->SetCells(c.hinmei, 1, "足場");
        g->SetCells(c.suryo, 1, "2");
        g->SetCells(c.tanka, 1, "1000");
        f->CellExit(c.tanka, 1);
        g->SetCells(c.hinmei, 2, "鉄骨");
        g->SetCells(c.suryo, 2, "1");
        g->SetCells(c.tanka, 2, "999999999");
        f->CellExit(c.tanka, 2);
        ASSERT_EQ(f->GOUKEI_KINGAKU_Label->text(), "合計金額　： 1,000,001,999円");
        QStringList shown;
        {
            test::AnswerModals answer([&](QWidget* w) {
                if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    shown << m->text();
                    m->accept();
                }
            });
            f->activateWindow();
            g->setFocus();
            g->SetCol(c.suryo);
            g->SetRow(2);
            QCoreApplication::processEvents();
            g->edit(g->currentIndex());
            QCoreApplication::processEvents();
            QWidget* editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && editor != g);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "99999999");
            QTest::keyClick(editor, Qt::Key_Return);
            test::RunUntil([&] { return !shown.isEmpty() && QApplication::activeModalWidget() == f; });
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(shown, QStringList{sales ? "売上金額の桁数が処理できる範囲を超えました。"
                                           : "支払金額の桁数が処理できる範囲を超えました。"});
        EXPECT_EQ(QStringList({g->Cells(c.suryo, 2), g->Cells(c.tanka, 2), g->Cells(c.kingaku, 2)}).join('|'),
                  "0|0|0");
        EXPECT_EQ(f->GOUKEI_KINGAKU_Label->text(), "合計金額　： 2,000円");
        EXPECT_TRUE(f->Save_SpeedButton->isEnabled());
    });
}

// Lines whose total is beyond the currency range (each line within it)
// disable 保存 until they are corrected: the banner's 保存（F5） then reads
// greyed (#9aa89b) beside 中止 in its dark caption, and F5 saves nothing.
TEST_F(SlipFormsSharedTest, ATotalBeyondTheRangeGreysTheSaveAndF5DoesNothing) {
    RecordingMessages msgs;
    const QColor greyed(0x9a, 0xa8, 0x9b), dark(0x1e, 0x3d, 0x22);
    InEachForm([&](const char*, TSlipFormBase* f, const Cols& c) {
        msgs.all.clear();
        TStringGrid* g = f->StringGrid1;
        g->SetRowCount(3);
        for (int row : {1, 2}) {
            g->SetCells(c.hinmei, row, "足場");
            g->SetCells(c.suryo, row, "1000000");
            g->SetCells(c.tanka, row, "800000000");
            f->CellExit(c.tanka, row);
        }
        EXPECT_EQ(msgs.all, QStringList{"合計金額の桁数が処理できる範囲を超えました。\r\n保存前に修正してください。"});
        EXPECT_TRUE(f->Save_SpeedButton->isVisible());
        EXPECT_FALSE(f->Save_SpeedButton->isEnabled());
        EXPECT_EQ(f->Save_SpeedButton->palette().color(QPalette::Disabled, QPalette::ButtonText), greyed);
        EXPECT_EQ(f->Cancel_SpeedButton->palette().color(QPalette::Active, QPalette::ButtonText), dark);
        test::ScreenShot(QStringLiteral("slip_total_beyond_range"));
        QTest::keyClick(f->focusWidget() ? f->focusWidget() : static_cast<QWidget*>(f), Qt::Key_F5);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(msgs.all.size(), 1);  // nothing saved, nothing asked
    });
    EXPECT_EQ(Scalar("select count(*) from URIAGE"), "0");
    EXPECT_EQ(Scalar("select count(*) from MEISAI"), "0");
}

// After a slip is saved in the invoice or the payment notice, the focus
// is on the reloaded slip list with the saved slip selected, not on the
// header's picker button where it was before.
TEST_F(SlipFormsSharedTest, TheFocusIsOnTheSlipListAfterASlipIsSaved) {
    RecordingMessages msgs;  // questions answered yes
    Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_NYUKINYOTEIMM = '1', CM_NYUKINYOTEIDD = '99'");
    const int sei = NewInvoice(1, 0, 1, "202612");
    Exec(QString("update SEIKYU set SEI_SEIKYU_YMD = timestamp '2026-12-31 00:00:00' where SEI_ID = %1").arg(sei));
    const int shr = NewNotice(12, "202405");
    Exec(QString("update SHIHARAI set SHR_SHIHARAI_YMD = '2024-05-31' where SHR_ID = %1").arg(shr));
    using M = TMEISAI_Denpyo_InputForm;
    struct Seen {
        QString focus, windowFocus, kind, code;
    };
    // The header form's list, picker, the slip's columns and date, and the list's kind and code columns.
    auto insertSlip = [&](auto* form, TStringGrid* list, QWidget* picker, QToolButton* insert, int hinmei,
                          int suryo, int tanka, const QString& date, int kindCol, int codeCol, Seen& seen) {
        picker->setFocus();
        QCoreApplication::processEvents();
        test::WhenModalIs<TSlipFormBase>([&, hinmei, suryo, tanka, date](TSlipFormBase* s) {
            QCoreApplication::processEvents();
            s->findChild<QLineEdit*>(hinmei == 6 ? "URI_URIAGE_YMD_MaskEdit" : "MEI_MEISAI_YMD_MaskEdit")->setText(date);
            s->StringGrid1->SetCells(hinmei, 1, "足場");
            s->StringGrid1->SetCells(suryo, 1, "2");
            s->StringGrid1->SetCells(tanka, 1, "1500");
            s->CellExit(tanka, 1);
            s->Save_SpeedButton->click();
        });
        insert->click();
        // The header form is the active window again once the slip form has gone.
        test::RunUntil([form] { return form->isActiveWindow(); });
        // The list, or the object name of what has the focus instead.
        auto named = [list](QWidget* w) { return w == list ? QStringLiteral("list") : w ? w->objectName() : QString(); };
        seen.focus = named(QApplication::focusWidget());
        seen.windowFocus = named(form->focusWidget());
        const int row = list->Row();
        seen.kind = list->Cells(kindCol, row);
        seen.code = list->Cells(codeCol, row);
        form->ForceClose = true;
        form->Cancel_SpeedButton->hide();
        form->close();
    };
    Seen invoice, notice;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        QCoreApplication::processEvents();
        insertSlip(f, f->ZColorStringGrid1, f->CmGetBtn, f->Slip_Insert_SpeedButton, 6, 8, 10, "2026/12/05", 4, 1,
                   invoice);
    });
    (new TSEIKYU_InputForm)->Main("U", sei, 1);
    test::WhenModalIs<TSHIHARAI_InputForm>([&](TSHIHARAI_InputForm* f) {
        QCoreApplication::processEvents();
        insertSlip(f, f->ZColorStringGrid1, f->SmGetBtn, f->Slip_Insert_SpeedButton, M::cHinmei, M::cSuryo,
                   M::cTanka, "2024/05/20", 2, 1, notice);
    });
    (new TSHIHARAI_InputForm)->Main("U", shr);
    const struct {
        const char* name;
        const Seen& seen;
        const char* code;
    } cases[] = {{"invoice", invoice, "000000001"}, {"notice", notice, "000000001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.seen.windowFocus, "list");
        EXPECT_EQ(c.seen.focus, "list");
        EXPECT_EQ(c.seen.kind, "H");
        EXPECT_EQ(c.seen.code, c.code);
    }
}

}  // namespace
