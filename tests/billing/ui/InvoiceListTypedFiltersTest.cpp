// The invoice list's filter boxes (請求コード, 請求先, 工事名, メモ) as the
// user fills them: tick the box, type, and the list reloads after its pause.
// '%', '_' and '\' typed there are text the invoice must hold; '%' in the
// memo box listed every invoice.
#include "billing/ui/FRM_WK_USN_SeikyuMainFrame.h"
#include "platform/ui/StringGrid.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PutText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class InvoiceListTypedFiltersTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        AddCustomer(2, "100%商事", "イチ");
        AddJob(7, 1, "外壁_塗装", "ガイヘキ");
        ASSERT_EQ(NewInvoice(1, 0, 1, "202612"), 1);
        ASSERT_EQ(NewInvoice(2, 0, 1, "202612"), 2);
        ASSERT_EQ(NewInvoice(1, 7, 2, "202612"), 3);
        ASSERT_EQ(NewInvoice(1, 0, 1, "202612"), 4);
        Exec("update SEIKYU set SEI_MEMO = '50%引き' where SEI_ID = 1");
        Exec("update SEIKYU set SEI_MEMO = 'a_b\\c' where SEI_ID = 2");
        Exec("update SEIKYU set SEI_MEMO = '' where SEI_ID = 3");
    }
    // The invoices the list shows, top to bottom.
    static QStringList Ids(TFRM_WK_USN_SeikyuMainFrame& f) {
        QStringList ids;
        for (int r = 1; r < f.StringGrid1->RowCount(); ++r)
            if (!f.StringGrid1->Cells(0, r).isEmpty()) ids << f.StringGrid1->Cells(0, r);
        return ids;
    }
};

}  // namespace

TEST_F(InvoiceListTypedFiltersTest, TypedLikeCharactersMatchThemselves) {
    struct Case {
        const char* tick;
        const char* box;
        const char* keys;
        QStringList ids;
    };
    const Case cases[] = {
        {"CheckBox4", "SEI_MEMO_Edit", "%", {"1"}},
        {"CheckBox4", "SEI_MEMO_Edit", "_", {"2"}},
        {"CheckBox4", "SEI_MEMO_Edit", "\\", {"2"}},
        {"CheckBox4", "SEI_MEMO_Edit", "0%引", {"1"}},
        {"CheckBox2", "CM_NAME_Edit", "%", {"2"}},
        {"CheckBox2", "CM_NAME_Edit", "山田", {"1", "4", "3"}},
        {"CheckBox3", "KM_NAME_Edit", "_", {"3"}},
        {"CheckBox1", "SEI_CODE_RENBAN_Edit", "%", {}},
        {"CheckBox1", "SEI_CODE_RENBAN_Edit", "0002", {"2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.keys);
        TFRM_WK_USN_SeikyuMainFrame f;
        f.resize(1300, 600);
        f.FormFieldClear();
        for (QComboBox* b : {f.SEI_SEIKYUYM_ComboBox1, f.SEI_SEIKYUYM_TO_ComboBox1}) b->setEditText("2026");
        for (QComboBox* b : {f.SEI_SEIKYUYM_ComboBox2, f.SEI_SEIKYUYM_TO_ComboBox2}) b->setEditText("12");
        f.DataReadSet_SEIKYU();
        f.ReloadTimer->stop();
        f.show();
        QApplication::setActiveWindow(&f);
        test::RunUntil([&] { return f.isActiveWindow(); });
        ASSERT_EQ(Ids(f), (QStringList{"2", "1", "4", "3"}));
        auto* tick = f.findChild<QCheckBox*>(c.tick);
        auto* box = f.findChild<QLineEdit*>(c.box);
        ASSERT_NE(tick, nullptr);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
        ASSERT_TRUE(tick->isChecked());
        box->setFocus(Qt::TabFocusReason);
        test::PutText(box, test::PutHow::Key, QString::fromUtf8(c.keys), true);
        ASSERT_EQ(box->text(), QString::fromUtf8(c.keys));
        ASSERT_TRUE(f.ReloadTimer->isActive());
        test::RunUntil([&] { return !f.ReloadTimer->isActive(); });
        EXPECT_EQ(Ids(f), c.ids);
    }
}
