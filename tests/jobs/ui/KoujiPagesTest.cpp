// The job form's unit-price, sales and invoice pages, the job list's print
// panel of the job ledgers and the deleted-job message of that print.
#include "core/UBRA_DataControl.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/KoujiPages.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TplButton.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/LedgerPages.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "jobs/Print_KoujiDaichou.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/jobs/KoujiFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace dovra::test {
namespace {

class KoujiPagesTest : public KoujiFixture {
protected:
    void SetUp() override {
        KoujiFixture::SetUp();
        Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (1, '1', '内装', 1)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(1, '1', '足場', 2, 1, 1234)");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_BUNRUI_IKBN, GM_GMGID, GM_TANKA) values "
             "(2, '2', '養生', 1, 1, 300)");
        Exec("insert into MASTER_CUST_TANKA (CMT_CMID, CMT_GMID, CMT_TANKA) values (1, 2, 280)");
    }
    void TearDown() override {
        if (f_) {
            f_->Cancel_SpeedButton->setVisible(false);
            f_->close();
            QApplication::processEvents();
            delete f_.data();
        }
        SetPageSaveDialogHook({});
        KoujiFixture::TearDown();
    }
    TMaster_Kouji_InputForm* Open(const QString& mode, int id) {
        f_ = new TMaster_Kouji_InputForm;
        f_->Prepare(mode, id, 1, 0);
        f_->show();
        QApplication::processEvents();
        return f_;
    }
    void Job(int id, const QString& name = {}) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN,"
                            " KM_H_SUB_SKBN, KM_H_ZEI_SKBN, KM_KANMIN_SKBN, KM_H_KEIYAKU_KINGAKU, KM_H_SUM_KEIYAKU_KINGAKU)"
                            " values (%1, '%1', 1, '%2', 'ｺｳｼﾞ', 1, '元請', '税込', '民間', 1000000, 1000000)")
                 .arg(id)
                 .arg(name.isEmpty() ? QStringLiteral("工事%1").arg(id) : name));
    }
    QString Kmt(int km, int gm) {
        return Scalar(QStringLiteral("select cast(KMT_TANKA as integer) from MASTER_KOUJI_TANKA where KMT_KMID = %1 and "
                                     "KMT_GMID = %2")
                          .arg(km)
                          .arg(gm));
    }
    RecordingMessages msgs_;
    QPointer<TMaster_Kouji_InputForm> f_;
};

TEST_F(KoujiPagesTest, PricePageSavesWithTheJobAndAssistsFromTheCustomer) {
    Job(3);
    Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (3, 1, 500)");
    auto* f = Open("U", 3);
    ASSERT_TRUE(f->SpeedButton2->isEnabled());
    f->SpeedButton2->click();
    EXPECT_EQ(f->CurrentPage(), 1);
    TTankaPage* p = f->TankaPage;
    ASSERT_TRUE(p->Started());
    EXPECT_EQ(p->StringGrid1->Cells(4, 0), QStringLiteral("工事別単価"));
    ASSERT_EQ(p->Rows().size(), 2);  // class order: 養生 (1), 足場 (2)
    EXPECT_EQ(p->Rows()[1].price, "500");
    // "請求先単価セット": the billing customer's price of 養生.
    p->KensakuAdd_Btn->click();
    ASSERT_NE(p->CustSet_Btn, nullptr);
    p->CustSet_Btn->click();
    EXPECT_EQ(p->Rows()[0].price, "280");
    EXPECT_TRUE(msgs_.messages.isEmpty());
    p->SetTypedPrice(1, "650");
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(Kmt(3, 1), "650");
    EXPECT_EQ(Kmt(3, 2), "280");
}

TEST_F(KoujiPagesTest, CopiedJobTakesTheSourcesPricesWithoutOpeningThePage) {
    Job(3);
    Exec("insert into MASTER_KOUJI_TANKA (KMT_KMID, KMT_GMID, KMT_TANKA) values (3, 1, 500)");
    auto* f = Open("C", 3);
    f->KM_NAME_Edit->setText(QStringLiteral("複製した工事"));
    LastID_KM = 0;
    f->Save_SpeedButton->click();
    ASSERT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")}) << msgs_.messages.join("|").toStdString();
    ASSERT_GT(LastID_KM, 3);
    EXPECT_EQ(Kmt(LastID_KM, 1), "500");
    EXPECT_EQ(Kmt(3, 1), "500");
    EXPECT_EQ(Scalar("select count(*) from MASTER_KOUJI_TANKA"), "2");
}

TEST_F(KoujiPagesTest, SalesAndInvoicePagesWithCsvNamesFromTheJob) {
    Job(3, QStringLiteral("A棟/B棟\\改修"));
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU, "
         "SEI_URIAGE_KINGAKU_GOUKEI, SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (1, 1, 3, '202305', '2023-05-31', "
         "110000, 100000, '2023-06-30', 110000)");
    auto* f = Open("R", 3);
    ASSERT_TRUE(f->SpeedButton3->isEnabled());
    f->SpeedButton3->click();
    TKoujiSalesPage* s = f->SalesPage;
    EXPECT_EQ(f->CurrentPage(), 2);
    EXPECT_EQ(s->Info_Term_Edit->text(), QStringLiteral("2023/05 ～ 2023/05"));
    // No contract amount in yen: "---" for it and the difference, the cumulative sales shown.
    EXPECT_EQ(s->Info_Keiyaku_kingaku_Edit->text(), "---");
    EXPECT_EQ(s->Info_Sagaku_Edit->text(), "---");
    EXPECT_EQ(s->Info_Ruikei_Kingaku_Edit->text(), "100,000");
    EXPECT_EQ(s->StringGrid2->Cells(1, 1), "2023/05");
    EXPECT_EQ(s->StringGrid2->Cells(2, 1), "100000");
    EXPECT_EQ(s->StringGrid2->Cells(1, 2), QStringLiteral(" 合 計"));
    QString proposed;
    SetPageSaveDialogHook([&](const QString& name) {
        proposed = name;
        return QString();  // cancelled
    });
    s->SpeedButton4->click();
    EXPECT_EQ(proposed, QStringLiteral("工事台帳_売上支払_A棟_B棟_改修.csv"));
    // A reversed period empties the grid without a message.
    s->From_YM_ComboBox2->setEditText("12");
    EXPECT_EQ(s->StringGrid2->RowCount(), 2);
    EXPECT_TRUE(s->StringGrid2->Cells(1, 1).isEmpty());

    f->SpeedButton16->click();
    TKoujiInvoicePage* i = f->InvoicePage;
    EXPECT_EQ(f->CurrentPage(), 4);
    EXPECT_EQ(i->To_SeikyuYM_ComboBox2->currentText(), "06");  // widened by the receipt
    EXPECT_EQ(i->StringGrid7->Cells(0, 1), "2023/05/31");
    EXPECT_EQ(i->StringGrid7->Cells(2, 1), "2023/06/30");
    EXPECT_EQ(i->StringGrid7->Cells(4, 2), "0");
    i->SpeedButton54->click();
    EXPECT_EQ(proposed, QStringLiteral("工事台帳_請求入金_A棟_B棟_改修.csv"));
    EXPECT_TRUE(msgs_.messages.isEmpty());
}

// Both amount grids of the running form offer the width menu, and the
// month boxes' lists follow the two-digit months the pages open on.
TEST_F(KoujiPagesTest, AmountGridsHaveTheWidthMenuAndMonthListsFollowTheMonths) {
    Job(3);
    Exec("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, SEI_SEIKYU_KINGAKU, "
         "SEI_URIAGE_KINGAKU_GOUKEI, SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (1, 1, 3, '202305', '2023-05-31', "
         "110000, 100000, '2023-06-30', 110000)");
    const struct {
        const char* page;
        int col;
        const char* item;
        int width;
        const char* month;
        int monthIndex;
    } cases[] = {
        {"sales", 1, "拡張（×2）", 220, "05", 4},
        {"invoices", 0, "縮小（×0.5）", 60, "06", 5},
    };
    QList<QStringList> items;
    QList<int> widths, monthIndexes;
    QStringList months;
    WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        for (const auto& c : cases) {
            const bool sales = QByteArray(c.page) == "sales";
            (sales ? f->SpeedButton3 : f->SpeedButton16)->click();
            QApplication::processEvents();
            TStringGrid* g = sales ? f->SalesPage->StringGrid2 : f->InvoicePage->StringGrid7;
            QComboBox* to = sales ? f->SalesPage->To_YM_ComboBox2 : f->InvoicePage->To_SeikyuYM_ComboBox2;
            items << RightClickMenu(g, c.col, 1, QString::fromUtf8(c.item));
            widths << g->ColWidths(c.col);
            months << to->currentText();
            monthIndexes << to->currentIndex();
        }
        f->close();
    });
    f_ = new TMaster_Kouji_InputForm;
    f_->Main(QStringLiteral("R"), 3, 1, 0);
    const QStringList zoomItems{QStringLiteral("拡張（×1.5）"), QStringLiteral("拡張（×2）"),
                                QStringLiteral("縮小（×0.5）")};
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].page);
        EXPECT_EQ(items.value(i), zoomItems);
        EXPECT_EQ(widths.value(i), cases[i].width);
        EXPECT_EQ(months.value(i), cases[i].month);
        EXPECT_EQ(monthIndexes.value(i), cases[i].monthIndex);
    }
}

TEST_F(KoujiPagesTest, NewJobHasNoSalesOrInvoicePages) {
    auto* f = Open("I", 0);
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    EXPECT_FALSE(f->SpeedButton3->isEnabled());
    EXPECT_FALSE(f->SpeedButton16->isEnabled());
}

TEST_F(KoujiPagesTest, ListPrintPanelTicksRowsAndPrintsTheTickedJobs) {
    for (int id : {1, 2, 3}) Job(id);
    QList<int> printed;
    bool printOk = true;
    auto prev = TFRM_WK_Book_KoujiMainFrame::SetLedgerPrinter([&](QWidget*, const QList<int>& ids) {
        printed = ids;
        return printOk;
    });
    {
        TFRM_WK_Book_KoujiMainFrame frame;
        frame.resize(1000, 500);
        frame.FormFieldClear("D");
        frame.show();
        frame.SpeedButton_ALL->click();
        ASSERT_TRUE(frame.HasData);
        EXPECT_EQ(frame.SStringGrid->ColWidths(kKmColTick), 0);
        frame.SpeedButtonKoujiDaichou->click();
        EXPECT_TRUE(frame.PrintPanelOpen);
        EXPECT_EQ(frame.SStringGrid->ColWidths(kKmColTick), 40);
        EXPECT_FALSE(frame.Panel_Title->isEnabled());
        EXPECT_EQ(frame.WK_Label->text(), QStringLiteral("✔した行に対して実行します。"));
        EXPECT_EQ(frame.TickedJobIds().size(), 3);
        // The header of the tick column: all off (the tick-all value starts False), then all on.
        emit frame.SStringGrid->titleClicked(kKmColTick);
        EXPECT_TRUE(frame.TickedJobIds().isEmpty());
        frame.WK_BitBtn->click();
        EXPECT_EQ(msgs_.messages, QStringList{QStringLiteral("対象にチェックを付けてください。")});
        EXPECT_TRUE(printed.isEmpty());
        emit frame.SStringGrid->cellClicked(kKmColTick, 2);
        // A failed print leaves the panel open; a finished one closes it.
        printOk = false;
        frame.WK_BitBtn->click();
        EXPECT_EQ(printed.size(), 1);
        EXPECT_TRUE(frame.PrintPanelOpen);
        printOk = true;
        frame.WK_BitBtn->click();
        EXPECT_FALSE(frame.PrintPanelOpen);
        EXPECT_TRUE(frame.Panel_Title->isEnabled());
        EXPECT_EQ(frame.SStringGrid->ColWidths(kKmColTick), 0);
        frame.close();
    }
    TFRM_WK_Book_KoujiMainFrame::SetLedgerPrinter(prev);
}

TEST_F(KoujiPagesTest, JobLedgersOfADeletedJobSaySoWithoutPreview) {
    Job(1);
    QWidget owner;
    ShowPrintPreview(&owner, KoujiDaichouListRequest({1, 77}));  // returns: no modal preview
    EXPECT_EQ(msgs_.messages, QStringList{QStringLiteral("選択したデータは他のユーザーによって削除されました。")});
    QApplication::processEvents();
}

TEST_F(KoujiPagesTest, InHouseAndEstimatePersonsThroughTheWorkerPicker) {
    Job(3);
    Exec("insert into MASTER_SUPPLIER(SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, SM_TORIHIKIJOUKYOU_IKBN)"
         " values (8, '8', '高橋', 'ﾀｶﾊｼ', 1, 0, 1)");
    Exec("insert into MASTER_SUPPLIER(SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, SM_TORIHIKIJOUKYOU_IKBN)"
         " values (9, '9', '伊藤', 'ｲﾄｳ', 1, 0, 1)");
    RegisterScreens({}, {{kPickerSupplier, [](QWidget* parent) { return new TMaster_Supplier_KensakuForm(parent); }}});
    QDialog* picker = Picker(QString::fromLatin1(kPickerSupplier));
    ASSERT_NE(picker, nullptr);
    auto take = [](int smId) {
        WhenModal([smId](QWidget* w) {
            auto* p = qobject_cast<TMaster_Supplier_KensakuForm*>(w);
            ASSERT_NE(p, nullptr);
            TStringGrid* g = p->FRM_WK_Book_SupplierMainFrame_K->SStringGrid;
            for (int r = 1; r < g->RowCount(); ++r)
                if (g->Cells(0, r) == QString::number(smId)) g->SetRow(r);
            p->FRM_WK_Book_SupplierMainFrame_K->Ref_SpeedButton->click();
        });
    };
    auto* f = Open("U", 3);
    ASSERT_TRUE(f->plButton12->isEnabled());
    take(8);
    f->plButton12->click();
    EXPECT_EQ(f->SmID, 8);
    EXPECT_EQ(f->WK_SM_NAME_Edit->text(), QStringLiteral("高橋"));
    f->SpeedButton9->click();
    ASSERT_TRUE(f->plButton9->isEnabled());
    take(9);
    f->plButton9->click();
    EXPECT_EQ(f->EstSmID, 9);
    EXPECT_EQ(f->KMM_SHANAITANTO_SMID_Edit->text(), QStringLiteral("伊藤"));
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")}) << msgs_.messages.join("|").toStdString();
    EXPECT_EQ(Scalar("select KM_SHANAITANTO_SMID from MASTER_KOUJI where KM_ID = 3"), "8");
    EXPECT_EQ(Scalar("select KMM_SHANAITANTO_SMID from MASTER_KOUJI_MITUMORI where KMM_KMID = 3"), "9");
    ForgetPickers();
    RegisterScreens({}, {});
    delete picker;
}

}  // namespace
}  // namespace dovra::test
