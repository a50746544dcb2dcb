// The customer form's unit-price and sales pages.
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "ledgers/LedgerAmounts.h"
#include "ledgers/ui/LedgerPages.h"
#include "core/ui/Y_OnePointHelp.h"
#include "ledgers/ui/Master_Cust_Input.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class CustPagesTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        Exec("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_SHIMEBI, CM_TORIHIKIJOUKYOU_IKBN) values "
             "(1, '1', '山田/工務店', 'ﾔﾏﾀﾞ', '99', 1)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(2, '2', '足場', 2, 0, 1500)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(10, '10', '養生', 2, 0, 0)");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME) values (5, 1, '5', 'A邸')");
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
             "(1, 1, 5, '202502', 100000)");
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
             "(2, 1, 0, '202502', 20000)");
    }
    void TearDown() override {
        if (f_) {
            f_->Cancel_SpeedButton->setVisible(false);
            f_->close();
            delete f_.data();
        }
        DataRootFixture::TearDown();
    }
    TMaster_Cust_InputForm* Open(const QString& mode, int id) {
        f_ = new TMaster_Cust_InputForm;
        f_->Prepare(mode, id);
        f_->show();
        QApplication::processEvents();
        return f_;
    }
    RecordingMessages msgs_;
    QPointer<TMaster_Cust_InputForm> f_;
};

TEST_F(CustPagesTest, PricePageSavesWithTheCustomerAndSortsNumbers) {
    auto* f = Open("U", 1);
    ASSERT_TRUE(f->SpeedButton2->isEnabled());
    f->SpeedButton2->click();
    TTankaPage* p = f->TankaPage;
    ASSERT_TRUE(p->Started());
    ASSERT_EQ(p->StringGrid1->RowCount(), 3);
    EXPECT_EQ(p->StringGrid1->Cells(0, 0), QStringLiteral("コード"));
    EXPECT_EQ(p->StringGrid1->Cells(4, 0), QStringLiteral("顧客別単価"));
    p->StdSet_Btn->click();  // standard price where it is above 0
    EXPECT_EQ(p->StringGrid1->Cells(4, 1), "1500");
    EXPECT_EQ(p->StringGrid1->Cells(4, 2), "0");
    // A title click on the code column sorts 10 after 2, and back.
    emit p->StringGrid1->titleClicked(0);
    EXPECT_EQ(p->StringGrid1->Cells(0, 1), "2");
    emit p->StringGrid1->titleClicked(0);
    EXPECT_EQ(p->StringGrid1->Cells(0, 1), "10");
    p->SetTypedPrice(0, "80");  // goods 10
    f->Save_SpeedButtonClick();
    EXPECT_TRUE(msgs_.notices.contains(QStringLiteral("保存しました。")));
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST_TANKA where CMT_CMID = 1"), "2");
    EXPECT_EQ(Scalar("select cast(CMT_TANKA as integer) from MASTER_CUST_TANKA where CMT_GMID = 10"), "80");
}

// A price still in its cell editor is saved by F5 and by the save button,
// which take no focus from it; the page gives the price column the keys.
TEST_F(CustPagesTest, PriceStillBeingTypedIsSaved) {
    struct Case {
        const char* how;
        const char* typed;
    } cases[] = {{"F5", "250"}, {"button", "260"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* f = Open("U", 1);
        f->SpeedButton2->click();
        QApplication::processEvents();
        TStringGrid* g = f->TankaPage->StringGrid1;
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(g));
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->Col(), 4);
        QTest::keyClicks(g, QString(c.typed).left(1));  // typing opens the cell editor
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString(c.typed).mid(1));
        ASSERT_EQ(editor->text(), QString(c.typed));
        if (QByteArray(c.how) == "F5")
            QTest::keyClick(editor, Qt::Key_F5);
        else
            f->Save_SpeedButton->click();
        QApplication::processEvents();
        EXPECT_EQ(Scalar("select cast(CMT_TANKA as integer) from MASTER_CUST_TANKA where CMT_CMID = 1 and CMT_GMID = 2"),
                  c.typed);
        delete f_.data();
    }
}

// The price page opens with every column in sight, the code on the left and
// the price column current; its help button shows the page's one-point help.
TEST_F(CustPagesTest, PricePageShowsEveryColumnAndItsHelp) {
    auto* f = Open("U", 1);
    f->SpeedButton2->click();
    QApplication::processEvents();
    TStringGrid* g = f->TankaPage->StringGrid1;
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    // Only the price is typed into: a code or a name cannot be typed over.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(bool(g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable), c == 4) << c;
    EXPECT_LE(g->columnViewportPosition(4) + g->columnWidth(4), g->viewport()->width());
    // "標準単価セット" says what it does in the status bar, and for whom in its tip.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(f->TankaPage->StdSet_Btn, &enter);
    EXPECT_EQ(f->StatusText(1), QStringLiteral("標準単価をセットします。"));
    QApplication::sendEvent(f->TankaPage->StdSet_Btn, &leave);
    EXPECT_EQ(f->StatusText(1), QString());
    EXPECT_EQ(f->TankaPage->StdSet_Btn->toolTip(), QStringLiteral("全ての品名に対して実行します。"));
    TY_OnePointHelpForm help;
    Y_OnePointHelpForm = &help;
    ASSERT_NE(f->TankaPage->Help_Btn, nullptr);
    f->TankaPage->Help_Btn->click();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.WebBrowser1->toPlainText().contains(QStringLiteral("顧客別の単価")));
    EXPECT_EQ(help.width(), 480);
    Y_OnePointHelpForm = nullptr;
}

TEST_F(CustPagesTest, CopiedCustomerTakesTheSourcePrices) {
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_KOKYAKU_CODE, CMT_TANKA) values (1, 2, 'K-9', 1200)");
    auto* f = Open("C", 1);
    EXPECT_EQ(f->PCM_ID, 0);
    f->CM_NAME_Edit->setText(QStringLiteral("複製先"));
    f->Save_SpeedButtonClick();
    ASSERT_EQ(LastID_CM, 2);
    EXPECT_EQ(Scalar("select cast(CMT_TANKA as integer) || '/' || coalesce(CMT_KOKYAKU_CODE, '') from "
                     "MASTER_CUST_TANKA where CMT_CMID = 2"),
              "1200/");
}

TEST_F(CustPagesTest, SalesPageShowsMonthsAndTheBreakdownAndProposesASafeCsvName) {
    auto* f = Open("R", 1);
    f->SpeedButton3->click();
    TCustSalesPage* p = f->SalesPage;
    ASSERT_TRUE(p->Started());
    EXPECT_EQ(p->From_YM_ComboBox1->currentText(), "2025");
    EXPECT_EQ(p->From_YM_ComboBox2->currentText(), "02");
    ASSERT_EQ(p->StringGrid2->RowCount(), 3);
    EXPECT_EQ(p->StringGrid2->Cells(kCsSales, 1), "120000");
    EXPECT_EQ(p->Label_YM->text(), "2025/02");
    ASSERT_EQ(p->StringGrid3->RowCount(), 4);
    EXPECT_EQ(p->StringGrid3->Cells(kCsTitle, 1), "***");
    EXPECT_EQ(p->StringGrid3->Cells(kCsTitle, 2), QStringLiteral("A邸"));
    // The totals row empties the breakdown.
    emit p->StringGrid2->selectCell(2, 2);
    EXPECT_TRUE(p->Label_YM->text().isEmpty());
    QString proposed;
    const QString path = QString::fromStdString((dir_.path() / "s.csv").string());
    auto prev = SetPageSaveDialogHook([&](const QString& name) { proposed = name; return path; });
    p->SpeedButton7->click();
    SetPageSaveDialogHook(prev);
    EXPECT_EQ(proposed, QStringLiteral("顧客台帳_売上_山田_工務店.csv"));
    EXPECT_TRUE(msgs_.notices.contains(QStringLiteral("作成しました。")));
}

// The sales page in the running form: the hints of its buttons and grids in
// panel 1 of the status bar, the width menu on both grids, the month box's
// list following the month shown ("02": Down gives "3"), and a start after
// the end empties both grids.
TEST_F(CustPagesTest, SalesPageHintsWidthMenusAndAPeriodTurnedRound) {
    const struct {
        const char* widget;
        const char* hint;
    } hints[] = {
        {"SpeedButton7", "表示中の一覧をＣＳＶファイルに変換します。"},
        {"SpeedButton10", "表示中の一覧をＣＳＶファイルに変換します。"},
        {"SpeedButton8", "表示中の一覧を印刷します。"},
        {"SpeedButton9", "表示中の一覧を印刷します。"},
        {"StringGrid2", "行をクリックすると下段に工事ごとの内訳が表示されます。"},
        {"StringGrid3", "工事名が***は顧客宛請求書で計上した売上です。"},
    };
    const struct {
        const char* grid;
        const char* item;
        int width;
    } menus[] = {{"StringGrid2", "拡張（×2）", 600}, {"StringGrid3", "縮小（×0.5）", 150}};
    QStringList shown, left, toolTips, monthItems;
    QList<QStringList> menuItems;
    QList<int> widths;
    QString startMonth, afterDown;
    int startIndex = -2, upperRows = 0, lowerRows = 0;
    QStringList upperRow, lowerRow;
    QString label = "unset";
    WhenModalIs<TMaster_Cust_InputForm>([&](TMaster_Cust_InputForm* f) {
        f->SpeedButton3->click();
        QApplication::processEvents();
        TCustSalesPage* p = f->SalesPage;
        for (const auto& h : hints) {
            auto* w = p->findChild<QWidget*>(h.widget);
            ASSERT_NE(w, nullptr) << h.widget;
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            QApplication::sendEvent(w, &enter);
            shown << f->StatusText(1);
            QApplication::sendEvent(w, &leave);
            left << f->StatusText(1);
            toolTips << w->toolTip();
        }
        for (const auto& m : menus) {
            auto* g = p->findChild<TStringGrid*>(m.grid);
            menuItems << RightClickMenu(g, kCsTitle, 1, QString::fromUtf8(m.item));
            widths << g->ColWidths(kCsTitle);
        }
        startMonth = p->From_YM_ComboBox2->currentText();
        startIndex = p->From_YM_ComboBox2->currentIndex();
        QTest::keyClick(p->From_YM_ComboBox2, Qt::Key_Down);
        afterDown = p->From_YM_ComboBox2->currentText();
        upperRows = p->StringGrid2->RowCount();
        lowerRows = p->StringGrid3->RowCount();
        for (int c = 0; c < p->StringGrid2->ColCount(); ++c) upperRow << p->StringGrid2->Cells(c, 1);
        for (int c = 0; c < p->StringGrid3->ColCount(); ++c) lowerRow << p->StringGrid3->Cells(c, 1);
        label = p->Label_YM->text();
        f->close();
    });
    f_ = new TMaster_Cust_InputForm;
    f_->Main(QStringLiteral("R"), 1);
    for (size_t i = 0; i < std::size(hints); ++i) {
        SCOPED_TRACE(hints[i].widget);
        EXPECT_EQ(shown.value(int(i)), QString::fromUtf8(hints[i].hint));
        EXPECT_EQ(left.value(int(i)), "");
        EXPECT_EQ(toolTips.value(int(i)), "");  // no tool tip over the status bar's hint
    }
    const QStringList zoomItems{QStringLiteral("拡張（×1.5）"), QStringLiteral("拡張（×2）"),
                                QStringLiteral("縮小（×0.5）")};
    for (size_t i = 0; i < std::size(menus); ++i) {
        SCOPED_TRACE(menus[i].grid);
        EXPECT_EQ(menuItems.value(int(i)), zoomItems);
        EXPECT_EQ(widths.value(int(i)), menus[i].width);
    }
    EXPECT_EQ(startMonth, "02");
    EXPECT_EQ(startIndex, 1);
    EXPECT_EQ(afterDown, "3");
    // 2025/03 to 2025/02: nothing in either grid, no month above the breakdown.
    EXPECT_EQ(upperRows, 2);
    EXPECT_EQ(upperRow, QStringList(11));
    EXPECT_EQ(lowerRows, 2);
    EXPECT_EQ(lowerRow, QStringList(11));
    EXPECT_EQ(label, "");
}

// A month of 9,300,000,000,000 yen opens the sales page with its figures and
// profit rate (profit × 100 is past what an amount holds). A month whose sum
// is past it too (another machine's invoices meanwhile) says so at the next
// read and leaves both grids empty, not the figures of the period before.
TEST_F(CustPagesTest, SalesPageShowsAMonthPastAHundredthOfTheAmountsRange) {
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
         "(3, 1, 5, '202503', 9300000000000)");
    QList<QStringList> upper, lower, afterFailure;
    int upperRows = 0, lowerRows = 0, rowsAfterFailure = 0, lowerRowsAfterFailure = 0;
    bool started = false;
    QString label = "unset", labelAfterFailure = "unset";
    QStringList messagesBefore, messagesAfter;
    auto rowsOf = [](TStringGrid* g) {
        QList<QStringList> rows;
        for (int r = 1; r < g->RowCount(); ++r)
            rows << QStringList{g->Cells(kCsTitle, r), g->Cells(kCsSales, r), g->Cells(kCsProfit, r),
                                g->Cells(kCsRate, r)};
        return rows;
    };
    WhenModalIs<TMaster_Cust_InputForm>([&](TMaster_Cust_InputForm* f) {
        f->SpeedButton3->click();
        QApplication::processEvents();
        TCustSalesPage* p = f->SalesPage;
        started = p->Started() && f->PageControl1->currentIndex() == 2;
        messagesBefore = msgs_.messages;
        upperRows = p->StringGrid2->RowCount();
        upper = rowsOf(p->StringGrid2);
        emit p->StringGrid2->selectCell(kCsTitle, 2);  // 2025/03
        lowerRows = p->StringGrid3->RowCount();
        lower = rowsOf(p->StringGrid3);
        label = p->Label_YM->text();
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
             "(4, 1, 5, '202503', 500000000000000)");
        Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
             "(5, 1, 0, '202503', 500000000000000)");
        p->To_YM_ComboBox2->setEditText("3");  // the same period read again
        messagesAfter = msgs_.messages;
        rowsAfterFailure = p->StringGrid2->RowCount();
        afterFailure = rowsOf(p->StringGrid2);
        lowerRowsAfterFailure = p->StringGrid3->RowCount();
        labelAfterFailure = p->Label_YM->text();
        f->close();
    });
    f_ = new TMaster_Cust_InputForm;
    f_->Main(QStringLiteral("R"), 1);
    EXPECT_TRUE(started);
    EXPECT_EQ(messagesBefore, QStringList());
    ASSERT_EQ(upperRows, 4);
    EXPECT_EQ(upper, QList<QStringList>({{"2025/02", "120000", "120000", "100.0"},
                                         {"2025/03", "9300000000000", "9300000000000", "100.0"},
                                         {kAmountTotalCaption, "9300000120000", "9300000120000", "100.0"}}));
    ASSERT_EQ(lowerRows, 3);
    EXPECT_EQ(lower, QList<QStringList>({{QStringLiteral("A邸"), "9300000000000", "9300000000000", "100.0"},
                                         {kAmountTotalCaption, "9300000000000", "9300000000000", "100.0"}}));
    EXPECT_EQ(label, "2025/03");
    EXPECT_EQ(messagesAfter, QStringList({kMsgGeneralError}));
    EXPECT_EQ(rowsAfterFailure, 2);
    EXPECT_EQ(afterFailure, QList<QStringList>({QStringList(4)}));
    EXPECT_EQ(lowerRowsAfterFailure, 2);
    EXPECT_EQ(labelAfterFailure, "");
}

// Not a test: pictures of both pages on the fixture rows when DOVRA_FORM_SHOT
// names a file ("-prices" and "-sales" are added before ".png").
TEST_F(CustPagesTest, DISABLED_Screenshot) {
    const QString out = qEnvironmentVariable("DOVRA_FORM_SHOT");
    if (out.isEmpty()) GTEST_SKIP();
    Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_KOKYAKU_CODE, CMT_TANKA) values (1, 2, '', 1200)");
    Exec("insert into SHIHARAI (SHR_ID, SHR_SMID, SHR_SHIHARAIYM) values (1, 1, '202502')");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_KMID, MEI_GMCODE, MEI_KINGAKU) values (1, 1, 5, '2', 70000)");
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_URIAGE_KINGAKU_GOUKEI) values "
         "(3, 1, 5, '202504', 55000)");
    auto* f = Open("U", 1);
    f->resize(1000, 640);
    f->SpeedButton2->click();
    f->TankaPage->KensakuAdd_Btn->click();
    QApplication::processEvents();
    QString base = out;
    base.chop(4);
    f->grab().save(base + "-prices.png");
    f->SpeedButton3->click();
    QApplication::processEvents();
    f->grab().save(base + "-sales.png");
}

}  // namespace
}  // namespace dovra::test
