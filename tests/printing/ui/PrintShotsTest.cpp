// Renders the list prints, the payment notices and the work sheet with the real fonts to PNG
// files for looking at them (DOVRA_SHOT_DIR, default /tmp/dovra-print-shots):
//   dovra_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Render*'
#include "payments/Print_Shiharai.h"
#include "platform/print/PageRenderer.h"
#include "printing/Print_LIST.h"
#include "printing/Print_SagyoIraiSheet.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/PrintShots.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

using namespace dovra;
using test::Dated;
using test::Row;
using test::SeikyuRow;
using test::SagyoRow;

namespace {

using test::SavePages;

TSagyoNames FakeNames(int id) {
    return {QStringLiteral("山田太郎　鈴木次郎　"), QStringLiteral("型枠工%1　").arg(id)};
}

TMonthListConditions SeikyuConditions() {
    TMonthListConditions c;
    c.fromYear = "2025";
    c.fromMonth = "04";
    c.toYear = "2025";
    c.toMonth = "06";
    c.shimebi = "末日";
    c.totalLabel = "請求金額合計：  14,814,720 円";
    return c;
}

}  // namespace

TEST(PrintShots, DISABLED_RenderLists) {
    TPrintRows seikyu;
    for (int i = 0; i < 15; ++i)
        seikyu << SeikyuRow(i == 1 ? QStringLiteral("202504 0002-01") : QStringLiteral("202504 %1").arg(i + 1, 4, 10, QLatin1Char('0')),
                            i % 2 ? "株式会社佐藤建設" : "北工務店",
                            i % 3 == 0 ? "駅前再開発ビル新築工事（第二期）北棟および南棟" : i % 3 == 1 ? "市民会館改修工事" : "小学校体育館屋根改修工事（耐震補強）",
                            i == 1 ? QStringLiteral("2760183936") : QString::number(123456 * (i + 1)) + (i == 2 ? ".5" : ""),
                            i % 4 == 0 ? "前回分の差額を含む。次回請求で調整予定" : "一括");
    TPrintRows sagyo;
    for (int i = 0; i < 14; ++i)
        sagyo << SagyoRow(i + 1, i % 2 ? "市民会館改修工事" : "駅前再開発ビル新築工事（第二期）北棟",
                          i % 3 ? "3階東側" : "北棟屋上の防水工事と排水溝の清掃および点検作業");
    TPrintRows rireki;
    for (int i = 0; i < 14; ++i)
        rireki << Row(12, {{1, "2025/04/14"}, {2, QStringLiteral("W%1").arg(100 + i)}, {3, "市民会館改修工事"},
                           {4, "佐藤建設"}, {5, "北工務店"}, {6, "型枠"}, {7, "08:00"}, {8, "17:00"},
                           {10, "天井ボード張り"}, {11, "山田／鈴木／佐藤"}});
    TPrintRows shr;
    for (int i = 0; i < 14; ++i)
        shr << Row(13, {{4, QStringLiteral("S202504-%1").arg(i + 1)}, {5, "2025/04"}, {6, "20日"}, {7, "山田工業"},
                        {8, "外注"}, {9, QString::number(55000 * (i + 1))}, {10, "2025/04/20"}, {11, "2025/04/25"},
                        {12, i % 2 ? "振込手数料は先方負担。端数は翌月に繰り越す" : "―"}});
    TPrintRows nyukin = {{"(05/31) 株式会社佐藤建設", "", "", "", "", "", "1234567"},
                         {"　市民会館改修工事", "", "", "", "", "", "1000000"},
                         {"　駅前再開発ビル新築工事", "", "", "", "", "", "234567"},
                         {"(05/20) 北工務店", "", "", "550000", "", "", ""},
                         {"　計", "0", "0", "550000", "0", "0", "1234567"}};
    TPrintRows furikomi = {{"(05/25) 山田工業", "", "", "", "", "80000", ""},
                           {"(05/31) 有限会社鈴木設備", "", "", "", "", "", "1250000"}};
    struct Shot {
        const char* file;
        std::function<void(PrintCanvas&)> draw;
    } shots[] = {
        {"list_10_seikyu", [&](PrintCanvas& p) { PrintListSeikyu(p, Dated(SeikyuListRequest(seikyu, SeikyuConditions()))); }},
        {"list_11_nyukinyotei", [&](PrintCanvas& p) { PrintListNyukinYotei(p, Dated(NyukinYoteiListRequest(nyukin, {"2025", "05", "入金予定合計：  1,784,567 円", true}))); }},
        {"list_12_sagyo", [&](PrintCanvas& p) { PrintListSagyoWith(p, Dated(SagyoListRequest(sagyo, "2025/04/14", "月")), &FakeNames); }},
        {"list_13_sagyorireki", [&](PrintCanvas& p) { PrintListSagyoRireki(p, Dated(SagyoRirekiListRequest(rireki, "作業日：2025/04/01 ～ 2025/04/30"))); }},
        {"list_14_shiharai", [&](PrintCanvas& p) { PrintListShiharai(p, Dated(ShiharaiListRequest(shr, {"2025", "04", "", "", 1, "20日", "支払金額合計：  5,775,000 円"}))); }},
        {"list_17_shiharaiyotei", [&](PrintCanvas& p) { PrintListShiharaiYotei(p, Dated(ShiharaiYoteiListRequest(furikomi, {"2025", "05", "振込予定合計：  1,330,000 円", false}))); }},
    };
    for (const Shot& s : shots) {
        PrintCanvas prev;
        s.draw(prev);
        SavePages(prev, QString::fromLatin1(s.file));
    }
}

class PrintShotsDb : public test::DataRootFixture {};

TEST_F(PrintShotsDb, DISABLED_RenderWorkSheetAndLetter) {
    Exec("UPDATE OR INSERT INTO SYSTEM_INFO (SI_ID, SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS, SI_ADS2, "
         "SI_TEL, SI_FAX) VALUES (1, '株式会社ドヴラ建設', '代表取締役　田中一郎', '060-0001', "
         "'札幌市中央区北1条西1丁目', '第一ビル3階', '011-111-1111', '011-111-2222') MATCHING (SI_ID)");
    Exec("INSERT INTO MASTER_KOUJI (KM_ID, KM_CODE, KM_NAME, KM_SEKOUSYA_NAME, KM_ADS1, KM_ADS2, KM_TEL, KM_FAX, "
         "KM_ADS1_GENBA, KM_ADS2_GENBA) VALUES (3, '3', '市民会館改修工事', '北工務店', '札幌市北区', "
         "'北10条西4丁目', '011-700-0001', '011-700-0002', '札幌市北区', '北11条西4丁目')");
    Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES (1, '1', '山田太郎', '011-222-3333')");
    Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES (2, '2', '株式会社鈴木工業', '011-444-5555')");
    Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES (4, '4', '佐藤花子', '')");
    // The day's slip fills its boxes: a place of 70 characters (the form's limit) and papers of 100 (a pick
    // from the job's list) take more than one row of their boxes.
    Exec("UPDATE MASTER_KOUJI SET KM_SEKOUSYA_NAME = '北工務店株式会社　札幌支店　建築部　工事課（担当：北村・南田）　現場代理人　東山　西男' WHERE KM_ID = 3");
    const QString place = QStringLiteral("市民会館本館3階東側会議室および西側控室、北側階段室の天井と壁（既存仕上げ撤去後）、搬入は北側通用口から、養生範囲は添付図面の通りとします。");
    const QString papers = QStringLiteral("作業日報・安全書類（新規入場者教育記録、作業員名簿、有資格者一覧、持込機械届、火気使用届）・施工体制台帳の写し・再下請負通知書・工事写真（着手前、施工中、完了）・産業廃棄物管理票（マニフェスト）の写し");
    const char* slips[][4] = {{"10", "2025-04-14", "3階東側会議室", "天井ボード張り。既存天井の撤去後、軽量鉄骨下地に石膏ボード二重張り。開口部は照明位置を確認のうえ施工してください。"},
                              {"11", "2025-04-11", "3階西側", "軽量鉄骨下地"},
                              {"12", "2025-04-09", "2階廊下", "墨出し"},
                              {"13", "2025-04-07", "1階ホール", "資材搬入"}};
    for (const auto& s : slips)
        Exec(QStringLiteral("INSERT INTO SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_SAGYO_YMD, SGY_KMID, SGY_KASYO, SGY_NAIYO, "
                            "SGY_JIKAN_FROM, SGY_JIKAN_TO, SGY_SYURUI, SGY_DOCUMENT, SGY_ATTENTION) VALUES (%1, '%1', '%2', 3, "
                            "'%3', '%4', '08:00', '17:00', '手元作業', '作業日報・安全書類', 'ヘルメット・安全帯着用。搬入は北側ゲートから。')")
                 .arg(s[0], s[1], s[2], s[3]));
    Exec(QStringLiteral("UPDATE SAGYO SET SGY_KASYO = '%1', SGY_DOCUMENT = '%2' WHERE SGY_ID = 10").arg(place, papers));
    for (int id : {10, 11, 12, 13})
        Exec(QStringLiteral("INSERT INTO SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT) VALUES (%1, 1, 1)").arg(id));
    Exec("INSERT INTO SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT) VALUES (11, 4, 2)");
    QStringList worker, partner;
    for (int c = 0; c < 19; ++c) worker << QString(), partner << QString();
    worker[0] = partner[0] = "10";
    worker[1] = "1";
    partner[1] = "2";
    worker[3] = "社員";
    partner[3] = "協力会社";
    worker[7] = "朝礼（7:50）に参加してください。\r\n2行目\r\n3行目\r\n4行目まで";
    partner[7] = "朝礼（7:50）に参加してください。";
    PrintCanvas prev;
    ASSERT_TRUE(PrintSagyoIraiSheet(prev, SagyoSheetRequest({worker, partner}, "2025/04/14")));
    SavePages(prev, "sagyo_sheet");
}

// The sample notice in each style (縦様式1, 縦様式2, 横様式); style 0 is
// docs/print-payment-notice.png (at half the size).
TEST(PrintShots, DISABLED_RenderNotices) {
    TNoticeCompany co;
    co.corpName = QStringLiteral("株式会社ドヴラ建設");
    co.corpDaihyo = QStringLiteral("代表取締役　山田　一郎");
    co.postNo = QStringLiteral("060-0001");
    co.ads = QStringLiteral("札幌市中央区北１条西２丁目");
    co.tel = QStringLiteral("011-000-0000");
    for (int style : {0, 1, 2}) {
        PrintCanvas prev;
        prev.setOrientation(style == 2 ? PaperOrientation::Landscape : PaperOrientation::Portrait);
        {
            PrintDocScope doc(prev);
            DrawNotices(prev, {SampleNoticeDoc()}, style, QStringLiteral("支払明細書"), co);
        }
        SavePages(prev, QStringLiteral("notice_style%1").arg(style));
    }
}
