// The data the summary tests share: customers, workers, jobs, goods and
// groups, invoices over two years with their sales lines, and payment
// notices with their lines. Every figure a test expects follows from the
// rows below.
#pragma once

#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/SumFixture.h"

#include <QList>
#include <QStringList>

#include <string>

namespace dovra::test {

// Grid rows as a table, one line per row, cells joined by " | ".
inline std::string Table(const QList<QStringList>& rows) {
    QString s;
    for (const QStringList& r : rows) s += r.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    return s.toStdString();
}
inline std::string Table(const QStringList& lines) { return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(); }

class SumDataTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        AddCustomer(1, "C001", "株式会社山田建設");
        AddCustomer(2, "C002", "有限会社 ABC");
        AddCustomer(3, "C003", "山田建設工業株式会社");
        AddCustomer(4, "C004", "佐藤工務店");
        AddCustomer(5, "C005", "鈴木/田中組");

        AddJob(1, 1, "駅前ビル新築", "民間", "自社受注");
        AddJob(2, 1, "市役所改修", "官庁", "他社受注");
        AddJob(3, 2, "県道補修", "官庁", "自社受注");
        AddJob(4, 3, "個人邸", "民間", "他社受注");

        // Billing months 2024/04 to 2024/06, open and closed alike.
        AddInvoice(1, 1, 1, "202404", "300000", "330000", 1);
        AddInvoice(2, 1, 2, "202405", "100000", "110000", 0);
        AddInvoice(3, 1, 0, "202406", "50000", "55000", 1);
        AddInvoice(4, 2, 3, "202404", "200000", "220000", 1);
        AddInvoice(5, 3, 4, "202405", "200000", "220000", 0);
        AddInvoice(6, 4, 0, "202406", "10000", "11000", 1);
        AddInvoice(7, 4, 0, "202406", "-10000", "-11000", 1);  // credit note
        // Outside that range.
        AddInvoice(8, 2, 3, "202304", "90909", "100000", 1);
        AddInvoice(9, 1, 1, "202305", "181818", "200000", 1);
        AddInvoice(10, 5, 0, "202407", "45455", "50000", 0);
        AddInvoice(11, 3, 4, "202403", "90000", "99000", 1);

        // Goods: group 0 "未設定" is delivered with the database.
        AddGoodsGroup(1, "内装", 2);
        AddGoodsGroup(2, "外構", 1);
        AddGoods(1, "A01", "クロス張替", 1);
        AddGoods(2, "A02", "床張替", 1);
        AddGoods(3, "B01", "ブロック塀", 2);
        AddGoods(4, "C01", "諸経費", 0);
        AddGoods(5, "D01", "撤去", 7);  // its group is gone
        AddGoods(6, "99999", "品名なし", 0);

        // Sales lines of March 2024 ...
        AddSalesLine(1, 1, "2024-03-01", "A01", "2", "60000");
        AddSalesLine(1, 2, "2024-03-31", "A01", "3", "90000");
        AddSalesLine(4, 1, "2024-03-15", "A02", "3", "10000");
        AddSalesLine(5, 1, "2024-03-10", "B01", "0", "500");
        AddSalesLine(3, 1, "2024-03-20", "99999", "1", "2000");
        AddSalesLine(4, 2, "2024-03-20", "Z99", "1", "7000");  // not in the goods ledger
        AddSalesLine(5, 2, "2024-03-05", "D01", "2", "4000");
        AddSalesLine(1, 3, "2024-04-01", "A01", "1", "99999");  // after the range
        AddSalesLine(1, 4, "2024-02-29", "A01", "1", "88888");  // before it
        // ... and of March 2023.
        AddSalesLine(8, 1, "2023-03-10", "A01", "1", "100000");
        AddSalesLine(8, 2, "2023-03-10", "C01", "1", "3000");
        AddSalesLine(8, 3, "2023-03-11", "A02", "1", "500");
        AddSalesLine(8, 4, "2023-03-12", "A02", "1", "-500");
        AddSalesLine(8, 5, "2023-03-31", "Z99", "1", "1000");
        AddSalesLine(8, 6, "2023-04-01", "A01", "1", "77777");  // after the previous range

        AddSupplier(1, "S001", "高橋工業株式会社");
        AddSupplier(2, "S002", "伊藤電気");
        AddSupplier(3, "S003", "渡辺塗装");
        AddPaymentNotice(1, 1, "202404", "80000");
        AddPaymentNotice(2, 2, "202404", "120000");
        AddPaymentNotice(3, 1, "202405", "60000");
        AddPaymentNotice(4, 3, "202405", "-5000");
        AddPaymentNotice(5, 2, "202304", "40000");
        AddPaymentLine(1, 1, "2024-03-04", 1, "A01", "2", "30000");
        AddPaymentLine(1, 2, "2024-03-05", 2, "A01", "1", "20000");
        AddPaymentLine(2, 1, "2024-03-06", 3, "B01", "4", "10000");
        AddPaymentLine(2, 2, "2024-03-07", 0, "Z99", "1", "1500");
        AddPaymentLine(5, 1, "2023-03-06", 1, "A01", "1", "40000");
    }
};

// The shared data on the invoices alone (false) and again with the copies
// of their amounts that the upgrade adds (true, core/SeikyuKingaku.h),
// which the invoice summaries read where they are; the tests' own invoices
// go in through the copies' trigger.
class SumDataCopiesTest : public SumDataTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SumDataTest::SetUp();
        if (GetParam()) {
            RecordingMessages quiet;
            ASSERT_TRUE(DBUpdateRun(DBUpdateStep::V440));
        }
    }
};
inline std::string SumDataCopiesName(const ::testing::TestParamInfo<bool>& i) {
    return i.param ? "Copies" : "Invoices";
}

}  // namespace dovra::test
