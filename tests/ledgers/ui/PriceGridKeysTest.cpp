// Typing prices down the unit-price pages of the customer, job and worker
// forms with the keyboard: the cell reached with Tab, Shift+Tab or Enter and
// an arrow from an open cell editor takes the next figures in place of its
// old price, as a clicked cell does, and F5 stores what was typed.
#include "jobs/ui/Master_Kouji_Input.h"
#include "ledgers/ui/LedgerPages.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "ledgers/ui/Master_Supplier_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace dovra::test {
namespace {

enum class PricePageKind { Cust, Kouji, Worker };

class PriceGridKeysTest : public KoujiFixture {
protected:
    void SetUp() override {
        KoujiFixture::SetUp();
        if (HasFatalFailure()) return;
        MyPCName = "PC-A";
        // Class order on the page: 養生 (1), 足場 (2), 釘 (3).
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(1, '1', '足場', 2, 0, 1234)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(2, '2', '養生', 1, 0, 300)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(3, '3', '釘', 3, 0, 20)");
        Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN, KM_H_SUB_SKBN,"
             " KM_H_ZEI_SKBN, KM_KANMIN_SKBN, KM_H_KEIYAKU_KINGAKU, KM_H_SUM_KEIYAKU_KINGAKU)"
             " values (3, '3', 1, '工事3', 'ｺｳｼﾞ', 1, '元請', '税込', '民間', 1000000, 1000000)");
        Exec("update MASTER_CUST set CM_SHIMEBI = '99', CM_TORIHIKIJOUKYOU_IKBN = 1 where CM_ID = 1");
        Exec("update MASTER_SUPPLIER set SM_KANA = 'ｻﾄｳ', SM_KEITAI_IKBN = 1, SM_TORIHIKIJOUKYOU_IKBN = 1, "
             "SM_SHIHARAIYOTEIMM = '1', SM_SHIHARAIYOTEIDD = '99' where SM_ID = 7");
    }
    void TearDown() override {
        CloseForm();
        KoujiFixture::TearDown();
    }
    void CloseForm() {
        if (!form_) return;
        form_->close();
        QApplication::processEvents();
        delete form_.data();
    }
    // The price table of a kind and its owner's column.
    static QString Table(PricePageKind k) {
        switch (k) {
        case PricePageKind::Cust: return "MASTER_CUST_TANKA where CMT_CMID = 1";
        case PricePageKind::Kouji: return "MASTER_KOUJI_TANKA where KMT_KMID = 3";
        case PricePageKind::Worker: return "MASTER_SUPPLIER_TANKA where SMT_SMID = 7";
        }
        return {};
    }
    static QString Prefix(PricePageKind k) {
        return k == PricePageKind::Cust ? "CMT" : k == PricePageKind::Kouji ? "KMT" : "SMT";
    }
    void StorePrice(PricePageKind k, int gm, const QString& price) {
        const QString table = k == PricePageKind::Cust    ? "MASTER_CUST_TANKA"
                              : k == PricePageKind::Kouji ? "MASTER_KOUJI_TANKA"
                                                          : "MASTER_SUPPLIER_TANKA";
        const QString owner = k == PricePageKind::Cust ? "1" : k == PricePageKind::Kouji ? "3" : "7";
        const QString p = Prefix(k);
        const QString ownerCol = p + (k == PricePageKind::Cust ? "_CMID" : k == PricePageKind::Kouji ? "_KMID" : "_SMID");
        Exec(QStringLiteral("insert into %1 (%2, %3_GMID, %3_TANKA) values (%4, %5, %6)")
                 .arg(table, ownerCol, p, owner)
                 .arg(gm)
                 .arg(price));
    }
    // "goods=price" of every stored row of the owner, by goods.
    QString Stored(PricePageKind k) {
        const QString p = Prefix(k);
        return Scalar(QStringLiteral("select list(g || '=' || t, ' ') from (select %1_GMID as g, "
                                     "cast(%1_TANKA as numeric(18,4)) as t from %2 order by %1_GMID)")
                          .arg(p, Table(k)));
    }
    // Opens the form of `k` on its price page; the page's grid.
    TStringGrid* OpenPricePage(PricePageKind k) {
        TTankaPage* page = nullptr;
        switch (k) {
        case PricePageKind::Cust: {
            auto* f = new TMaster_Cust_InputForm;
            form_ = f;
            f->Prepare("U", 1);
            f->show();
            QApplication::processEvents();
            f->SpeedButton2->click();
            page = f->TankaPage;
            break;
        }
        case PricePageKind::Kouji: {
            auto* f = new TMaster_Kouji_InputForm;
            form_ = f;
            f->Prepare("U", 3, 1, 0);
            f->show();
            QApplication::processEvents();
            f->SpeedButton2->click();
            page = f->TankaPage;
            break;
        }
        case PricePageKind::Worker: {
            auto* f = new TMaster_Supplier_InputForm;
            form_ = f;
            f->Prepare("U", 7);
            f->show();
            QApplication::processEvents();
            f->SpeedButton2->click();
            page = f->TabSheet2;
            break;
        }
        }
        QApplication::processEvents();
        return page ? page->StringGrid1 : nullptr;
    }
    RecordingMessages msgs_;
    QPointer<QWidget> form_;
};

QLineEdit* FocusedPriceEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// Key by key into whatever has the focus, as a user types: the grid takes
// the first figure and opens its editor, which takes the rest.
void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
}

// From a price typed into row 2, a key path reaches another row's price
// with its editor open (or, after Enter, with the grid taking the keys); the
// figures typed there replace the old price, whatever it was.
TEST_F(PriceGridKeysTest, KeyedToPriceIsReplacedByWhatIsTyped) {
    struct Path {
        const char* name;
        std::function<void(QWidget* editor)> keys;
        int targetRow;    // the grid row reached (1: 養生, 3: 釘)
        int targetGoods;  // its goods
    };
    const Path paths[] = {
        {"Tab", [](QWidget* ed) { QTest::keyClick(ed, Qt::Key_Tab); }, 3, 3},
        {"Shift+Tab", [](QWidget* ed) { QTest::keyClick(ed, Qt::Key_Backtab, Qt::ShiftModifier); }, 1, 2},
        {"Enter, Down",
         [](QWidget* ed) {
             QTest::keyClick(ed, Qt::Key_Return);
             QApplication::processEvents();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         },
         3, 3},
    };
    struct Old {
        const char* name;
        const char* stored;  // the target's stored price; null: none (the cell shows 0)
        const char* typed;
        const char* after;   // the target's stored price after F5
    };
    const Old olds[] = {
        {"over 3000", "3000", "5", "5.0000"},
        {"over 888", "888", "2", "2.0000"},
        {"over none", nullptr, "444", "444.0000"},
        {"a negative over none", nullptr, "-500", "-500.0000"},
        {"nine figures over 3000", "3000", "999999999", "999999999.0000"},
        {"decimals over 3000", "3000", "12.5", "12.5000"},
    };
    const struct {
        const char* name;
        PricePageKind kind;
    } kinds[] = {{"customer", PricePageKind::Cust}, {"job", PricePageKind::Kouji}, {"worker", PricePageKind::Worker}};
    for (const auto& k : kinds) {
        for (const Path& path : paths) {
            for (const Old& old : olds) {
                SCOPED_TRACE(std::string(k.name) + " / " + path.name + " / " + old.name);
                Exec("delete from " + Table(k.kind));
                if (old.stored) StorePrice(k.kind, path.targetGoods, old.stored);
                TStringGrid* g = OpenPricePage(k.kind);
                ASSERT_NE(g, nullptr);
                ASSERT_EQ(g->RowCount(), 4);
                ASSERT_EQ(g->Cells(0, 2), "1");
                // The price of 足場 (row 2) is clicked and typed into.
                g->SetRow(2);
                QApplication::processEvents();
                ASSERT_EQ(g->Col(), 4);
                QTest::keyClicks(g, "7");
                QApplication::processEvents();
                QLineEdit* ed = FocusedPriceEditor();
                ASSERT_NE(ed, nullptr);
                ASSERT_EQ(ed->text(), "7");
                path.keys(ed);
                QApplication::processEvents();
                EXPECT_EQ(g->Row(), path.targetRow);
                EXPECT_EQ(g->Col(), 4);
                TypeIntoFocus(old.typed);
                QApplication::processEvents();
                ed = FocusedPriceEditor();
                ASSERT_NE(ed, nullptr);
                EXPECT_EQ(ed->text().toStdString(), old.typed);
                QTest::keyClick(ed, Qt::Key_F5);
                QApplication::processEvents();
                EXPECT_TRUE(msgs_.notices.contains(QStringLiteral("保存しました。")))
                    << msgs_.messages.join("|").toStdString();
                EXPECT_EQ(Stored(k.kind).toStdString(),
                          QStringLiteral("1=7.0000 %1=%2").arg(path.targetGoods).arg(old.after).toStdString());
                msgs_.notices.clear();
                msgs_.messages.clear();
                CloseForm();
            }
        }
    }
}

// A price typed with more than four decimals is rounded to four in the row
// it was typed in as soon as the cursor leaves it for another price, by any
// key path or a click; a price with four decimals or fewer stays as typed.
TEST_F(PriceGridKeysTest, PriceLeftForAnotherIsCutToFourDecimalsAtOnce) {
    struct Path {
        const char* name;
        std::function<void(QWidget* editor, TStringGrid* g)> moves;
        int targetRow;  // the grid row reached
    };
    const Path paths[] = {
        {"Down", [](QWidget* ed, TStringGrid*) { QTest::keyClick(ed, Qt::Key_Down); }, 3},
        {"Up", [](QWidget* ed, TStringGrid*) { QTest::keyClick(ed, Qt::Key_Up); }, 1},
        {"Tab", [](QWidget* ed, TStringGrid*) { QTest::keyClick(ed, Qt::Key_Tab); }, 3},
        {"Enter, Down",
         [](QWidget* ed, TStringGrid*) {
             QTest::keyClick(ed, Qt::Key_Return);
             QApplication::processEvents();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         },
         3},
        {"a click on another price",
         [](QWidget*, TStringGrid* g) {
             QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->CellRect(4, 1).center());
         },
         1},
    };
    const struct {
        const char* typed;
        const char* shown;  // the cell's text once left
    } prices[] = {
        {"1.23456", "   1.2346"},
        {"12.345678", "  12.3457"},
        {"-1.23456", "  -1.2346"},
        {"12.5", "12.5"},
        {"3.1416", "3.1416"},
    };
    const struct {
        const char* name;
        PricePageKind kind;
    } kinds[] = {{"customer", PricePageKind::Cust}, {"job", PricePageKind::Kouji}, {"worker", PricePageKind::Worker}};
    for (const auto& k : kinds) {
        TStringGrid* g = OpenPricePage(k.kind);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->RowCount(), 4);
        for (const Path& path : paths) {
            for (const auto& price : prices) {
                SCOPED_TRACE(std::string(k.name) + " / " + path.name + " / " + price.typed);
                g->SetRow(2);
                QApplication::processEvents();
                ASSERT_EQ(g->Col(), 4);
                TypeIntoFocus(price.typed);
                QLineEdit* ed = FocusedPriceEditor();
                ASSERT_NE(ed, nullptr);
                ASSERT_EQ(ed->text().toStdString(), price.typed);
                path.moves(ed, g);
                QApplication::processEvents();
                EXPECT_EQ(g->Row(), path.targetRow);
                EXPECT_EQ(g->Col(), 4);
                EXPECT_EQ(g->Cells(4, 2).toStdString(), price.shown);
                // The price reached is left as it was.
                EXPECT_EQ(g->Cells(4, path.targetRow).toStdString(), "0");
            }
        }
        CloseForm();
    }
}

}  // namespace
}  // namespace dovra::test
