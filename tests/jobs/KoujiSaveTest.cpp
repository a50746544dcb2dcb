#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "jobs/Master_Kouji_Save.h"
#include "jobs/dtMaster_Kouji.h"
#include "tests/jobs/KoujiFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

const QString kGone = QStringLiteral("選択したデータは他のユーザーによって削除されました。");
const QString kError = QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

TEST(KoujiSenen, ThousandYenConversions) {
    struct C { const char* text; std::optional<int64_t> yen; };
    const C cases[] = {
        {"", 0}, {"1,234", 1234000}, {"1234.5", 1234500}, {" 12 ", 12000}, {"-3", -3000},
        {"999,999,999", 999999999000LL}, {"12a", std::nullopt}, {"１２", std::nullopt},
    };
    for (const C& c : cases) {
        const auto v = SenenToYen(QString::fromUtf8(c.text));
        if (!c.yen) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, Currency::fromInt(*c.yen)) << c.text;
    }
    EXPECT_EQ(YenToSenenText(Currency::fromInt(1234000)), "1,234");
    EXPECT_EQ(YenToSenenText(Currency::fromInt(0)), "");
    EXPECT_EQ(YenToSenenText(Currency::fromInt(1234500)), "1,234.5");
}

TEST(KoujiYM, YearAndMonthTexts) {
    EXPECT_EQ(KoujiYMText("2023", "4"), "202304");
    EXPECT_EQ(KoujiYMText("2023", "12"), "202312");
    EXPECT_EQ(KoujiYMText("2023", ""), "2023");
    EXPECT_EQ(KoujiYMText("", ""), "");
}

TEST(KoujiDate, MaskedTexts) {
    EXPECT_EQ(KoujiDateOf("    /  /  ").value(), DateTime());
    EXPECT_EQ(KoujiDateOf("//").value(), DateTime());
    EXPECT_EQ(KoujiDateOf("2024/02/29").value(), *DateTime::fromYMD(2024, 2, 29));
    EXPECT_FALSE(KoujiDateOf("2023/02/29"));
    EXPECT_FALSE(KoujiDateOf("2023/13/01"));
    EXPECT_FALSE(KoujiDateOf("2023/1 /  "));
}

class KoujiSaveTest : public test::KoujiFixture {
protected:
    static KoujiInput Valid() {
        KoujiInput in;
        in.rec.KM_NAME = QStringLiteral("駅前ビル新築");
        in.rec.KM_KANA = QStringLiteral("ｴｷﾏｴ");
        in.rec.KM_CMID = 5;
        in.cmName = QStringLiteral("山田工務店");
        in.rec.KM_KEIZOKU_IKBN = 1;
        in.rec.KM_H_SUB_SKBN = QStringLiteral("元請");
        in.dates[kDateJutaku] = "2024/04/01";
        in.senen[kSenKeiyaku] = "1,234";
        in.senen[kSenTsuika1] = "100.5";
        in.senen[kSenSum] = "1";  // whatever the field shows
        in.ymYear[kYmChakou] = "2024";
        in.ymMonth[kYmChakou] = "4";
        in.docNames[0] = QStringLiteral("施工計画書");
        in.docDates[0] = "2024/04/10";
        in.docDates[1] = "2024/04/11";  // no name: dropped
        return in;
    }
    SaveStatus Save(KoujiInput in, KoujiSaveState& st) {
        KoujiRows rows = KoujiBuild(in, st.id);
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        return KoujiSave(rows, in.estimateLoaded, st, tr, q);
    }
    // Rows of the table; MASTER_KOUJI's row 0 ("no job") is not counted.
    int Count(const char* table) {
        const QString key = QString::fromLatin1(table) == QLatin1String("MASTER_KOUJI") ? " where KM_ID > 0" : "";
        return Scalar(QStringLiteral("select count(*) from %1%2").arg(table, key)).toInt();
    }
    RecordingMessages rec;
};

struct KoujiCheckCase {
    const char* what;
    void (*change)(KoujiInput&);
    QString message;
    KoujiField field;
    int index = 0;
};

TEST_F(KoujiSaveTest, ChecksInOrder) {
    const KoujiCheckCase cases[] = {
        {"valid", [](KoujiInput&) {}, {}, KoujiField::None},
        {"no name", [](KoujiInput& i) { i.rec.KM_NAME.clear(); i.rec.KM_KANA.clear(); }, "工事名の入力が必要です。", KoujiField::Name},
        {"no kana", [](KoujiInput& i) { i.rec.KM_KANA.clear(); i.cmName.clear(); }, "カナ名の入力が必要です。", KoujiField::Kana},
        {"no customer", [](KoujiInput& i) { i.cmName.clear(); i.rec.KM_SHANAITANTO_SMID = 99; }, "請求先の入力が必要です。", KoujiField::Customer},
        {"customer gone", [](KoujiInput& i) { i.rec.KM_CMID = 6; i.rec.KM_SHANAITANTO_SMID = 99; },
         "選択した請求先は、他のユーザーによって削除されました。", KoujiField::Customer},
        {"person gone", [](KoujiInput& i) { i.rec.KM_SHANAITANTO_SMID = 99; i.rec.KM_KANA = "漢"; },
         "選択した社内担当者は、他のユーザーによって削除されました。", KoujiField::Shanai},
        {"person kept", [](KoujiInput& i) { i.rec.KM_SHANAITANTO_SMID = 7; }, {}, KoujiField::None},
        {"estimate person gone", [](KoujiInput& i) { i.estimateLoaded = true; i.est.KMM_SHANAITANTO_SMID = 98; i.rec.KM_KANA = "漢"; },
         "選択した社内担当者は、他のユーザーによって削除されました。", KoujiField::EstShanai},
        {"hiragana kana converts", [](KoujiInput& i) { i.rec.KM_KANA = "えきまえ"; }, {}, KoujiField::None},
        {"kanji in kana", [](KoujiInput& i) { i.rec.KM_KANA = "ｴｷ前"; i.senen[kSenKeiyaku] = "0"; },
         "カナ名に全角文字が含まれています。半角カナ入力が必要です。", KoujiField::Kana},
        {"contract 0", [](KoujiInput& i) { i.senen[kSenKeiyaku] = "0"; i.rec.KM_TANTOSYA_MAIL = "x@"; },
         "契約金額を入力して下さい。", KoujiField::KeiyakuSenen},
        {"contract not a number", [](KoujiInput& i) { i.senen[kSenKeiyaku] = "abc"; }, "契約金額を入力して下さい。", KoujiField::KeiyakuSenen},
        {"mail 1", [](KoujiInput& i) { i.rec.KM_TANTOSYA_MAIL = "x@"; i.rec.KM_TANTOSYA_MAIL2 = "y@"; },
         "現場担当者1に正しいメールアドレスを入力して下さい。", KoujiField::Mail1},
        {"mail 2", [](KoujiInput& i) { i.rec.KM_TANTOSYA_MAIL2 = "y@"; }, "現場担当者2に正しいメールアドレスを入力して下さい。", KoujiField::Mail2},
        {"mail 3", [](KoujiInput& i) { i.rec.KM_TANTOSYA_MAIL3 = "z"; }, "現場担当者3に正しいメールアドレスを入力して下さい。", KoujiField::Mail3},
        {"full-width mail", [](KoujiInput& i) { i.rec.KM_TANTOSYA_MAIL = "ａ＠ｂ．ｊｐ"; }, {}, KoujiField::None},
        {"order date", [](KoujiInput& i) { i.dates[kDateJutaku] = "2024/02/30"; }, "受注日に正しい日付を入力して下さい。", KoujiField::Date, kDateJutaku},
        {"addition date", [](KoujiInput& i) { i.dates[kDateTsuika2] = "2024/1 /  "; }, "追加日(2)に正しい日付を入力して下さい。", KoujiField::Date, kDateTsuika2},
        {"addition amount", [](KoujiInput& i) { i.senen[kSenTsuika3] = "1O0"; }, "追加金額3に正しい数値を入力して下さい。", KoujiField::Senen, kSenTsuika3},
        {"total ignored", [](KoujiInput& i) { i.senen[kSenSum] = "x"; }, {}, KoujiField::None},
        {"yen amount", [](KoujiInput& i) { i.keiyakuYen = "1,0,0x"; }, "契約金額に正しい数値を入力して下さい。", KoujiField::KeiyakuYen},
        {"month without year", [](KoujiInput& i) { i.ymYear[kYmKansei].clear(); i.ymMonth[kYmKansei] = "3"; },
         "完成年月の年を入力して下さい。", KoujiField::YearMonth, kYmKansei},
        {"month 13", [](KoujiInput& i) { i.ymMonth[kYmChakou] = "13"; }, "着工年月に正しい年月を入力して下さい。", KoujiField::YearMonth, kYmChakou},
        {"document date", [](KoujiInput& i) { i.docDates[0] = "2024/99/01"; }, "提出日1に正しい日付を入力して下さい。", KoujiField::DocDate, 0},
        {"estimate amount", [](KoujiInput& i) { i.estimateLoaded = true; i.estAmounts[2] = "1.2.3"; }, "見積金額に正しい数値を入力して下さい。", KoujiField::EstAmount, 2},
        {"estimate ignored when not loaded", [](KoujiInput& i) { i.estAmounts[2] = "1.2.3"; }, {}, KoujiField::None},
    };
    for (const KoujiCheckCase& c : cases) {
        KoujiInput in = Valid();
        c.change(in);
        const KoujiCheckResult r = KoujiInputCheck(in);
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.field, c.field) << c.what;
        if (!c.message.isEmpty()) EXPECT_EQ(r.index, c.index) << c.what;
    }
    KoujiInput in = Valid();
    in.rec.KM_KANA = QStringLiteral("えきまえ");
    ASSERT_TRUE(KoujiInputCheck(in).ok());
    EXPECT_EQ(in.rec.KM_KANA, QStringLiteral("ｴｷﾏｴ"));
    EXPECT_TRUE(in.docDates[1].isEmpty());  // a date without its document is dropped
}

TEST_F(KoujiSaveTest, InsertWritesJobAndDocumentsThenEstimate) {
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_NAME, KM_CMID) values (11, '11', 'x', 5)");
    KoujiInput in = Valid();
    in.estimateLoaded = true;
    in.estAmounts = {"3,000,000,000.5", "300", "2,999,999,999"};
    in.estDate = "2024/05/01";
    ASSERT_TRUE(KoujiInputCheck(in).ok());
    KoujiSaveState st;
    LastID_KM = 0;
    ASSERT_EQ(Save(in, st), SaveStatus::Saved);
    EXPECT_EQ(st.id, 12);
    EXPECT_EQ(LastID_KM, 12);
    EXPECT_TRUE(st.stored && st.docRowExists && st.estRowExists);
    ASSERT_TRUE(DataGet_KM(12));
    const TMaster_Kouji& k = dtMaster_Kouji;
    EXPECT_EQ(k.KM_CODE, "12");
    EXPECT_EQ(k.KM_H_NAME, QStringLiteral("駅前ビル新築"));  // filled from the job name
    EXPECT_EQ(k.KM_H_KEIYAKU_KINGAKU, Currency::fromInt(1234000));
    EXPECT_EQ(k.KM_H_TSUIKA_KINGAKU1, Currency::fromInt(100500));
    EXPECT_EQ(k.KM_H_SUM_KEIYAKU_KINGAKU, Currency::fromInt(1334500));  // the four amounts, not the field
    EXPECT_EQ(k.KM_H_CHAKOU_YM, "202404");
    EXPECT_EQ(k.KM_JUTAKU_YMD, *DateTime::fromYMD(2024, 4, 1));
    EXPECT_EQ(k.KM_H_KEIYAKU_YMD, DateTime());
    TMaster_Kouji_Document doc;
    ASSERT_TRUE(DataGet_KMD(12, doc));
    EXPECT_EQ(doc.KMD_PAPER[0], QStringLiteral("施工計画書"));
    EXPECT_EQ(doc.KMD_DATE[0], *DateTime::fromYMD(2024, 4, 10));
    EXPECT_EQ(doc.KMD_DATE[1], DateTime());
    ASSERT_TRUE(DataGet_KMM(12, 1));
    // Read back in whole yen (the half rounded to even), beyond 32 bits.
    EXPECT_EQ(dtMaster_Kouji_Mitumori.KMM_GOUKEI_KINGAKU, Currency::fromInt(3000000000LL));
    EXPECT_EQ(dtMaster_Kouji_Mitumori.KMM_MITUMORI_KINGAKU, Currency::fromInt(2999999999LL));
    EXPECT_EQ(dtMaster_Kouji_Mitumori.KMM_TEISYUTU_YMD, *DateTime::fromYMD(2024, 5, 1));
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("保存しました。")});
}

TEST_F(KoujiSaveTest, DocumentsFailureLeavesNoJob) {
    KoujiInput in = Valid();
    in.docNames[3] = QString(60, QChar(u'書'));  // longer than the column: the documents row fails
    KoujiSaveState st;
    EXPECT_EQ(Save(in, st), SaveStatus::Failed);
    EXPECT_EQ(rec.messages, QStringList{kError});
    EXPECT_EQ(Count("MASTER_KOUJI"), 0);
    EXPECT_EQ(Count("MASTER_KOUJI_DOCUMENT"), 0);
    EXPECT_FALSE(st.stored);
}

TEST_F(KoujiSaveTest, EstimateFailureAfterInsertThenSecondSaveUpdates) {
    KoujiInput in = Valid();
    in.estimateLoaded = true;
    in.est.KMM_FILE_PATH = QString(300, QChar(u'a'));  // too long: the estimate fails
    KoujiSaveState st;
    EXPECT_EQ(Save(in, st), SaveStatus::Failed);
    EXPECT_EQ(rec.messages, QStringList{kError});
    EXPECT_TRUE(st.stored);
    EXPECT_EQ(st.id, 1);
    EXPECT_EQ(Count("MASTER_KOUJI"), 1);
    EXPECT_EQ(Count("MASTER_KOUJI_MITUMORI"), 0);

    in.est.KMM_FILE_PATH = "C:\\見積\\a.xlsx";
    in.rec.KM_NAME = QStringLiteral("改名");
    ASSERT_EQ(Save(in, st), SaveStatus::Saved);
    EXPECT_EQ(Count("MASTER_KOUJI"), 1);
    EXPECT_EQ(Count("MASTER_KOUJI_DOCUMENT"), 1);
    EXPECT_EQ(Count("MASTER_KOUJI_MITUMORI"), 1);
    EXPECT_EQ(Scalar("select KM_NAME from MASTER_KOUJI where KM_ID = 1"), QStringLiteral("改名"));
}

TEST_F(KoujiSaveTest, UpdateKeepsLegacyColumnsAndOfDeletedJobIsNotSaved) {
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_NAME, KM_CMID, KM_JUCHU_SKBN, KM_TAK_ATENA3, KM_MAPFILE_PATH,"
         " KM_MAPFILE_PATH_GENBA) values (4, '4', 'x', 5, '受注', '宛名', 'a.map', 'g.map')");
    KoujiSaveState st;
    st.id = 4;
    st.stored = true;
    ASSERT_EQ(Save(Valid(), st), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select KM_JUCHU_SKBN from MASTER_KOUJI where KM_ID = 4"), QStringLiteral("受注"));
    EXPECT_EQ(Scalar("select KM_TAK_ATENA3 from MASTER_KOUJI where KM_ID = 4"), QStringLiteral("宛名"));
    EXPECT_EQ(Scalar("select KM_MAPFILE_PATH from MASTER_KOUJI where KM_ID = 4"), "a.map");
    EXPECT_EQ(Scalar("select KM_MAPFILE_PATH_GENBA from MASTER_KOUJI where KM_ID = 4"), "g.map");
    EXPECT_EQ(Scalar("select KM_NAME from MASTER_KOUJI where KM_ID = 4"), QStringLiteral("駅前ビル新築"));
    EXPECT_EQ(Count("MASTER_KOUJI_DOCUMENT"), 1);  // inserted: the job had none

    Exec("delete from MASTER_KOUJI_DOCUMENT");
    Exec("delete from MASTER_KOUJI where KM_ID = 4");  // another machine
    rec.notices.clear();
    EXPECT_EQ(Save(Valid(), st), SaveStatus::Deleted);
    EXPECT_EQ(rec.messages, QStringList{kGone});
    EXPECT_TRUE(rec.notices.isEmpty());
    EXPECT_EQ(Count("MASTER_KOUJI"), 0);
    EXPECT_EQ(Count("MASTER_KOUJI_DOCUMENT"), 0);
}

TEST_F(KoujiSaveTest, NewJobWritesLegacyColumnsEmpty) {
    KoujiInput in = Valid();
    in.rec.KM_JUCHU_SKBN = "x";
    in.rec.KM_TAK_POSTNO = "y";
    KoujiSaveState st;
    ASSERT_EQ(Save(in, st), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select KM_JUCHU_SKBN from MASTER_KOUJI where KM_ID = 1"), "");
    EXPECT_EQ(Scalar("select KM_TAK_POSTNO from MASTER_KOUJI where KM_ID = 1"), "");
    ASSERT_TRUE(DataGet_KM(1));
    EXPECT_EQ(dtMaster_Kouji.KM_H_JV_SKBN, 0);
}

}  // namespace
