// Renders the job prints with the real fonts to PNG files for looking at
// them (DOVRA_SHOT_DIR, default /tmp/dovra-print-shots):
//   dovra_ui_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_RenderKouji*'
#include "core/dtSystem_Info.h"
#include "platform/print/PageRenderer.h"
#include "printing/Print_Arari.h"
#include "printing/Print_Keirekisyo.h"
#include "jobs/Print_KoujiDaichou.h"
#include "printing/Print_KoujiJitsuseki.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/PrintShots.h"

#include <gtest/gtest.h>

#include <QDir>

namespace dovra::test {
namespace {

class KoujiPrintShots : public KoujiFixture {};

TEST_F(KoujiPrintShots, DISABLED_RenderKouji) {
    dtSystem_Info.SI_CORP_NAME = QStringLiteral("株式会社北斗建設");
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_JUTAKU_YMD, KM_SHANAITANTO_SMID, KM_ADS1_GENBA,"
         " KM_ADS2_GENBA, KM_ORDER_NAME, KM_MOTOUKE_NAME, KM_SEKOUSYA_NAME, KM_H_JV_SKBN, KM_H_SUB_SKBN, KM_H_KENCHIKU,"
         " KM_H_GIJYUTSUSHA_NAME, KM_H_CHAKOU_YM, KM_H_KANSEI_YOTEI_YM, KM_H_KANSEI_YM, KM_TANTOSYA_NAME, KM_TANTOSYA_TEL,"
         " KM_TANTOSYA_MAIL, KM_TANTOSYA_TEL2, KM_MEMO, KM_H_KEIYAKU_YMD, KM_H_KEIYAKU_KINGAKU, KM_H_TSUIKA_YMD1,"
         " KM_H_TSUIKA_KINGAKU1, KM_H_SUM_KEIYAKU_KINGAKU) values (3, '3', 1, '市民会館改修工事（第二期）', '2024-04-01', 7,"
         " '東京都千代田区丸の内一丁目', '市民会館別館', '千代田区役所', '大手建設株式会社', '山田工務店', '1', '元請',"
         " '建築一式', '鈴木一郎', '202404', '202503', '', '高橋', '090-1234-5678', 'takahashi@example.jp', '03-1111-2222',"
         " '外壁の補修と屋上防水を含む。' || ascii_char(13) || ascii_char(10) || '工期中は近隣への騒音に配慮すること。',"
         " '2024-04-10', 12000000, '2024-08-01',"
         " 1500000, 13500000)");
    for (int i = 0; i < 17; ++i)
        Exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_YMD, "
                            "SEI_SEIKYU_KINGAKU, SEI_NYUKIN_YMD, SEI_NYUKIN_KINGAKU) values (%1, 1, 3, '2024%2', "
                            "'2024-%2-25', %3, %4, %5)")
                 .arg(100 + i)
                 .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                 .arg(550000 + i * 1000)
                 .arg(i < 15 ? QStringLiteral("'2024-%1-28'").arg(i % 12 + 1, 2, 10, QLatin1Char('0')) : "null")
                 .arg(i < 15 ? 550000 : 0));
    {
        PrintCanvas prev;
        PrintKoujiDaichouFormat02(prev, Dated(KoujiDaichouListRequest({3})));
        SavePages(prev, "report29");
    }
    {
        TPrintRows rows{{"2024/04/25", "550000", "2024/04/28", "550000", "0"},
                        {"2024/05/25", "551000", "", "0", "551000"},
                        {" 合 計", "1101000", "", "550000", "551000"}};
        PrintCanvas prev;
        PrintKoujiDaichouFormat01(prev, Dated(KoujiDaichouRequest("3", "2024/04/01", "佐藤", rows)));
        SavePages(prev, "report26");
    }
    {
        TPrintRows rows{{"0", "2024/04", "550000"}, {"0", "2024/05", "551000"}, {"0", " 合 計", "1101000"}};
        PrintCanvas prev;
        PrintArariFormat02(prev, Dated(KoujiSalesPrintRequest("市民会館改修工事（第二期）", true,
                                                              {"2024", "04", "2024", "05"}, rows)),
                           "KOUJI");
        SavePages(prev, "report7");
    }
    TPrintRows records;
    for (int i = 1; i <= 6; ++i)
        records << QStringList{QString::number(i), "", "2024/04/01", "2024/05", "2024/09",
                               i == 2 ? QStringLiteral("駅前再開発ビル新築工事（第二期）北棟および南棟の外構工事一式")
                                      : QStringLiteral("倉庫新築工事%1").arg(i),
                               "山田工務店", "千代田区", "大手建設株式会社", "12,000,000",
                               i == 3 ? QStringLiteral("鉄骨造2階建 延床面積1,200㎡ 外壁ALC版") : QStringLiteral("鉄骨造2階建"),
                               "施工管理・品質管理"};
    {
        PrintCanvas prev;
        PrintKoujiJitsusekiFormat01(prev, Dated(KoujiJitsusekiRequest(27, records)));
        SavePages(prev, "report27");
    }
    {
        PrintCanvas prev;
        PrintKoujiJitsusekiFormat02(prev, Dated(KoujiJitsusekiRequest(28, records)));
        SavePages(prev, "report28");
    }
    TPrintRows st;
    const QStringList orderers{"千代田区", "株式会社大手建設", "関東地方整備局", "山田不動産株式会社", "北区"};
    for (int i = 1; i <= 15; ++i) {
        QStringList c;
        for (int k = 0; k < 22; ++k) c << QString();
        if (i == 12) {
            c[1] = "T";
            c[4] = QStringLiteral("(主な未成工事)");
            st << c;
            continue;
        }
        c[0] = QString::number(i);
        c[1] = "D";
        c[3] = QString::number(i);
        c[4] = orderers[i % 5];
        c[5] = i % 3 ? QStringLiteral("元請") : QStringLiteral("下請");
        c[6] = i == 4 ? QStringLiteral("JV") : QString();
        c[7] = i == 2 ? QStringLiteral("市民会館改修工事（第二期）外壁補修及び屋上防水工事") : QStringLiteral("倉庫新築工事%1").arg(i);
        c[8] = QStringLiteral("東京都");
        c[9] = i % 2 ? QStringLiteral("千代田区") : QStringLiteral("八王子市");
        c[10] = QStringLiteral("鈴木一郎");
        c[11] = i % 4 ? QStringLiteral("レ") : QString();
        c[12] = i % 4 ? QString() : QStringLiteral("レ");
        c[13] = QString::number(120000 / i);
        c[15] = i == 5 ? QStringLiteral("3000") : QStringLiteral("0");
        c[18] = "202404";
        c[19] = "202503";
        c[20] = i < 12 ? QStringLiteral("2025%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')) : QString();
        c[21] = c[20];
        st << c;
    }
    {
        PrintCanvas prev;
        PrintKeirekisyo(prev, Dated(KeirekisyoRequest(st, "建築一式", true, "PC", true, true)));
        SavePages(prev, "keirekisyo");
    }
}

}  // namespace
}  // namespace dovra::test
