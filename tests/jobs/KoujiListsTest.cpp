#include "core/UBRA_DataControl.h"
#include "jobs/KoujiList.h"
#include "jobs/KoujiLists.h"
#include "tests/jobs/KoujiFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class KoujiListsTest : public test::KoujiFixture {
protected:
    // A job of the statement: kind 建築一式, 税抜 unless said otherwise.
    void Job(int id, const char* kana, const char* sub, int64_t sumYen, const char* kansei, const char* kind = "建築一式",
             const char* zei = "税抜", const char* uchi = "", int64_t uchiYen = 0) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN, KM_H_NAME,"
                            " KM_H_SUB_SKBN, KM_H_KENCHIKU, KM_H_ZEI_SKBN, KM_H_SUM_KEIYAKU_KINGAKU, KM_H_KANSEI_YM,"
                            " KM_H_UCHI_SKBN, KM_H_SUM_KEIYAKU_KINGAKU_UCHI, KM_H_JV_SKBN, KM_TEL)"
                            " values (%1, '%1', 1, '工事%1', '%2', 1, '工事%1', '%3', '%4', '%5', %6, '%7', '%8', %9, '0', '03-%1')")
                 .arg(id).arg(QString::fromUtf8(kana), QString::fromUtf8(sub), QString::fromUtf8(kind), QString::fromUtf8(zei))
                 .arg(sumYen).arg(QString::fromUtf8(kansei), QString::fromUtf8(uchi)).arg(uchiYen));
    }
    static KeirekiQuery AllPeriods() {
        KeirekiQuery k;
        k.kenchiku = QStringLiteral("建築一式");
        return k;  // no period ticked: every job of the kind and tax mode
    }
};

QStringList Order(const QList<KeirekiRow>& rows) {
    QStringList out;
    for (const KeirekiRow& r : rows) out << (r.isJob() ? r.cells[0] : QStringLiteral("T") + r.cells[4] + r.cells[7]);
    return out;
}

TEST_F(KoujiListsTest, StatementInStatutoryOrderWithHeadingAndTotals) {
    Job(1, "ｱ", "下請", 5000000, "202403");
    Job(2, "ｲ", "元請", 1000000, "202402");
    Job(3, "ｳ", "元請", 9000000, "202401");
    Job(4, "ｴ", "元請", 7000000, "");       // not completed
    Job(5, "ｵ", "下請", 8000000, "");       // not completed
    Job(6, "ｶ", "応援", 9900000, "202401");  // never listed
    Job(7, "ｷ", "元請", 9900000, "202401", "土木一式");  // another kind
    Job(8, "ｸ", "元請", 9900000, "202401", "建築一式", "税込");  // another tax mode
    Job(9, "ｹ", "下請", 6000000, "202405", "建築一式", "税抜", "PC", 2000000);

    KeirekiQuery k = AllPeriods();
    k.uchi = QStringLiteral("PC");
    const QList<KeirekiRow> rows = KeirekiRows(k);
    EXPECT_EQ(Order(rows), (QStringList{"3", "2", "9", "1", "T(主な未成工事)", "4", "5",
                                        "T完成工事（元請）：2件", "T完成工事（下請）：2件", "T完成工事（合計）：4件"}));
    // Numbers run over the job rows; amounts in thousand yen.
    EXPECT_EQ(rows[0].cells[3], "1");
    EXPECT_EQ(rows[5].cells[3], "5");
    EXPECT_EQ(rows[0].cells[13], "9000");
    EXPECT_EQ(rows[2].cells[15], "2000");  // its うち category is the chosen one
    EXPECT_EQ(rows[3].cells[15], "0");
    const KeirekiRow& total = rows[rows.size() - 1];
    EXPECT_EQ(total.cells[13], "21000");  // 9000 + 1000 + 6000 + 5000
    EXPECT_EQ(total.cells[15], "2000");
    EXPECT_EQ(rows[rows.size() - 3].cells[13], "10000");

    // Unticking a completed 元請 job lowers the 元請 and 合計 counts.
    QList<KeirekiRow> ticked = rows;
    ticked[0].tick = 0;
    KeirekiTotals(ticked);
    EXPECT_EQ(ticked[ticked.size() - 3].cells[7], QStringLiteral("完成工事（元請）：1件"));
    EXPECT_EQ(ticked[ticked.size() - 1].cells[7], QStringLiteral("完成工事（合計）：3件"));
}

TEST_F(KoujiListsTest, StatementPeriodsAndNoHeadingWhenAllCompleted) {
    Job(1, "ｱ", "元請", 5000000, "202403");
    Job(2, "ｲ", "元請", 1000000, "202312");
    KeirekiQuery k = AllPeriods();
    k.kansei.on = true;
    k.kansei.fromYear = "2024";
    k.kansei.fromMonth = "1";
    k.kansei.toYear = "2024";
    k.kansei.toMonth = "12";
    EXPECT_EQ(Order(KeirekiRows(k)).mid(0, 1), QStringList{"1"});
    EXPECT_EQ(KeirekiRows(k).size(), 4);  // one job, three totals, no heading
    // An invalid year opens that end of the range.
    k.kansei.fromYear = "1800";
    EXPECT_EQ(KeirekiRows(k).size(), 5);
    EXPECT_EQ(KeirekiYM("1899", "1", true), "190001");
    EXPECT_EQ(KeirekiYM("2024", "13", false), "290001");
    EXPECT_EQ(KeirekiYM("2024", "4", true), "202404");
    k.kenchiku = QStringLiteral("なし");
    EXPECT_TRUE(KeirekiRows(k).isEmpty());
}

TEST_F(KoujiListsTest, JobListSearches) {
    Job(1, "ｱｵｿﾞﾗ", "元請", 0, "");
    Job(2, "ｶｽﾐ", "元請", 0, "");
    Job(3, "ｶﾜ", "元請", 0, "");
    Exec("update MASTER_KOUJI set KM_NAME = '100%補修' where KM_ID = 3");
    Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 0 where KM_ID = 1");
    auto ids = [](const QList<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows) out << r[kKmColID];
        return out;
    };
    KoujiListQuery q;
    q.mode = 1;
    EXPECT_EQ(ids(KoujiListRows(q)), (QStringList{"2", "3"}));
    q.word = QStringLiteral("ｶ");
    EXPECT_EQ(ids(KoujiListRows(q)), (QStringList{"2", "3"}));
    q.active = false;
    q.word.clear();
    EXPECT_EQ(ids(KoujiListRows(q)), QStringList{"1"});
    q = {};
    q.mode = 2;
    q.word2 = "0%";  // '%' matches itself
    EXPECT_EQ(ids(KoujiListRows(q)), QStringList{"3"});
    q.word2.clear();
    q.item1 = KoujiSearch1::Cust;
    q.word1 = QStringLiteral("山田");
    EXPECT_EQ(ids(KoujiListRows(q)), (QStringList{"2", "3"}));
    q.item2 = KoujiSearch2::Tel;
    q.word2 = "03-2";
    EXPECT_EQ(ids(KoujiListRows(q)), QStringList{"2"});
    const QList<QStringList> rows = KoujiListRows(q);
    EXPECT_EQ(rows[0][kKmColCust], QStringLiteral("山田工務店"));
    EXPECT_EQ(rows[0][kKmColCode], "2");
}

TEST_F(KoujiListsTest, EstimateSearchSkipsBlankEstimates) {
    Job(1, "ｱ", "元請", 0, "");
    Job(2, "ｲ", "元請", 0, "");
    Exec("insert into MASTER_KOUJI_MITUMORI(KMM_KMID, KMM_ID, KMM_TEISYUTU_YMD, KMM_GAIBUTANTO, KMM_SHANAITANTO_SMID,"
         " KMM_GOUKEI_KINGAKU, KMM_ZEI_KINGAKU, KMM_MITUMORI_KINGAKU, KMM_NAIYO, KMM_FILE_PATH)"
         " values (1, 1, '2024-05-01', '鈴木', 0, 0, 0, 3000000000, 'a' || ascii_char(13) || ascii_char(10) || 'b', '')");
    Exec("insert into MASTER_KOUJI_MITUMORI(KMM_KMID, KMM_ID, KMM_TEISYUTU_YMD, KMM_GAIBUTANTO, KMM_SHANAITANTO_SMID,"
         " KMM_GOUKEI_KINGAKU, KMM_ZEI_KINGAKU, KMM_MITUMORI_KINGAKU, KMM_NAIYO, KMM_FILE_PATH)"
         " values (2, 1, '1899-12-30', '', 0, 0, 0, 0, '', '')");
    const QList<QStringList> rows = MitumoriRows({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][7], "3000000000");
    EXPECT_EQ(rows[0][9], "ab");
    EXPECT_EQ(rows[0][10], "-");
    MitumoriQuery k;
    k.wordItem = 3;
    k.word = QStringLiteral("佐");
    EXPECT_TRUE(MitumoriRows(k).isEmpty());
}

TEST_F(KoujiListsTest, ConstructionRecordsFilters) {
    Job(1, "ｱ", "元請", 1000000, "202403");
    Job(2, "ｲ", "下請", 2000000, "");
    Job(3, "ｳ", "", 3000000, "202402");
    Exec("update MASTER_KOUJI set KM_H_CHAKOU_YM = '202401'");
    auto ids = [](const QList<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows) out << r[0];
        out.sort();
        return out;
    };
    JitsusekiQuery k;
    EXPECT_EQ(ids(JitsusekiRows(k)), (QStringList{"1", "2", "3"}));
    k.ouen = false;  // 元請 and 下請: an empty order type is still listed
    EXPECT_EQ(ids(JitsusekiRows(k)), (QStringList{"1", "2", "3"}));
    k.shitauke = false;  // 元請 only
    EXPECT_EQ(ids(JitsusekiRows(k)), QStringList{"1"});
    k = {};
    k.kanseiYear = "2024";
    k.kanseiMonth = "3";  // only completed jobs
    EXPECT_EQ(ids(JitsusekiRows(k)), (QStringList{"1", "3"}));
    const QList<QStringList> rows = JitsusekiRows(k);
    EXPECT_EQ(rows[0][3], "2024/01");
    EXPECT_EQ(rows[0][1], "1");
}

}  // namespace
