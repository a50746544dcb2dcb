#include "payments/ShiharaiYotei.h"
#include "tests/payments/PaymentFixture.h"

#include <QFile>

using namespace dovra;

namespace {

class ShiharaiYoteiTest : public test::PaymentFixture {
protected:
    void Notice(int smId, const char* yotei, int amount) { Notice(smId, yotei, QString::number(amount)); }
    void Notice(int smId, const char* yotei, const QString& amount) {
        const int id = NewNotice(smId, "202401");
        Exec(QString("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = timestamp '%1 00:00:00', "
                     "SHR_SHIHARAI_KINGAKU = %2 where SHR_ID = %3")
                 .arg(yotei)
                 .arg(amount)
                 .arg(id));
    }
};

}  // namespace

TEST_F(ShiharaiYoteiTest, BandsSumsAndTotals) {
    EXPECT_EQ((std::vector<int>{YoteiBand(1), YoteiBand(5), YoteiBand(6), YoteiBand(15), YoteiBand(25), YoteiBand(26),
                                YoteiBand(31)}),
              (std::vector<int>{1, 1, 2, 3, 5, 6, 6}));
    Notice(12, "2024-02-05", 1000);
    Notice(12, "2024-02-06", 2000);
    Notice(13, "2024-02-29", 500);
    Notice(13, "2024-02-29", 700);  // same worker and day: one row
    Notice(13, "2024-03-01", 9);    // another month
    const ShiharaiYoteiResult r = LoadShiharaiYotei("2024", "2", "");
    ASSERT_TRUE(r.hasData);
    std::vector<std::string> rows;
    for (const QStringList& row : r.rows) rows.push_back(row.join('|').toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"(02/05) 佐藤工業|1000|0|0|0|0|0", "(02/06) 佐藤工業|0|2000|0|0|0|0",
                                              "(02/29) 鈴木電設|0|0|0|0|0|1200", "　　計|1000|2000|0|0|0|1200"}));
    EXPECT_EQ(r.footer, "振込予定額合計： 4,200 円");
    EXPECT_EQ(LoadShiharaiYotei("2024", "2", "鈴木").rows.size(), 2u);

    const ShiharaiYoteiResult none = LoadShiharaiYotei("2024", "4", "");
    EXPECT_FALSE(none.hasData);
    EXPECT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.rows[0].value(0), "データはありません");
    EXPECT_EQ(none.footer, "振込予定額合計： ");
    EXPECT_FALSE(LoadShiharaiYotei("2024", "13", "").hasData);

    EXPECT_EQ(ShiharaiYoteiCsvFileName("2024", "02"), "振込予定一覧_2024年02月.csv");
    const QString file = root() + "/yotei.csv";
    WriteShiharaiYoteiCsv(file, LoadShiharaiYotei("2024", "2", "佐藤").rows);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 4);  // titles, two rows, totals
}

// '%', '_' and '\' in the worker filter are text the worker's name must
// hold, not LIKE wildcards. Matching stays "contains", case as typed.
TEST_F(ShiharaiYoteiTest, WorkerFilterTakesLikeCharactersAsText) {
    AddWorker(14, "100%工業", "イチ");
    AddWorker(15, "丸_電設", "マル");
    AddWorker(16, "A\\B設備", "エー");
    Notice(12, "2024-02-05", 1000);
    Notice(14, "2024-02-05", 2000);
    Notice(15, "2024-02-05", 3000);
    Notice(16, "2024-02-05", 4000);
    struct Case {
        const char* filter;
        QStringList rows;  // without the totals row
    };
    const Case cases[] = {
        {"", {"(02/05) 100%工業", "(02/05) A\\B設備", "(02/05) 佐藤工業", "(02/05) 丸_電設"}},
        {"%", {"(02/05) 100%工業"}},
        {"_", {"(02/05) 丸_電設"}},
        {"\\", {"(02/05) A\\B設備"}},
        {"佐藤", {"(02/05) 佐藤工業"}},
        {"100%工", {"(02/05) 100%工業"}},
        {"1%工", {}},
        {"a\\b", {}},  // case as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const ShiharaiYoteiResult r = LoadShiharaiYotei("2024", "2", QString::fromUtf8(c.filter));
        QStringList rows;
        if (r.hasData)
            for (size_t i = 0; i + 1 < r.rows.size(); ++i) rows << r.rows[i][0];
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(r.hasData, !c.rows.isEmpty());
    }
}

// Totals past what an amount holds (notices of 921,801,357,875,187 and
// 1,100,000,000,000 due in one month): the rows are shown, and a band total
// or the month total past the range reads 桁オーバー, as the invoice list's
// footer does. The whole load failed, and the screen kept the month before.
TEST_F(ShiharaiYoteiTest, TotalsPastTheRangeShowTheRowsAndReadOverflow) {
    struct Case {
        const char* name;
        const char* second;  // 鈴木電設's transfer date
        const char* secondAmount;
        std::vector<std::string> rows;
        const char* footer;
    };
    const Case cases[] = {
        {"two bands", "2024-02-29", "1100000000000",
         {"(02/25) 佐藤工業|0|0|0|0|921801357875187|0", "(02/29) 鈴木電設|0|0|0|0|0|1100000000000",
          "　　計|0|0|0|0|921801357875187|1100000000000"},
         "振込予定額合計： 桁オーバー"},
        {"one band", "2024-02-21", "1100000000000",
         {"(02/21) 鈴木電設|0|0|0|0|1100000000000|0", "(02/25) 佐藤工業|0|0|0|0|921801357875187|0",
          "　　計|0|0|0|0|桁オーバー|0"},
         "振込予定額合計： 桁オーバー"},
        {"up to the largest sum", "2024-02-21", "535845810290",
         {"(02/21) 鈴木電設|0|0|0|0|535845810290|0", "(02/25) 佐藤工業|0|0|0|0|921801357875187|0",
          "　　計|0|0|0|0|922337203685477|0"},
         "振込予定額合計： 922,337,203,685,477 円"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("delete from SHIHARAI");
        Notice(12, "2024-02-25", QStringLiteral("921801357875187"));
        Notice(13, c.second, QString::fromUtf8(c.secondAmount));
        const ShiharaiYoteiResult r = LoadShiharaiYotei("2024", "2", "");
        EXPECT_TRUE(r.hasData);
        std::vector<std::string> rows;
        for (const QStringList& row : r.rows) rows.push_back(row.join('|').toStdString());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(r.footer, QString::fromUtf8(c.footer));
    }
}

