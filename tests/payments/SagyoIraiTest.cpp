#include "core/MailLink.h"
#include "core/UBRA_DataControl.h"
#include "payments/SagyoIrai.h"
#include "tests/jobs/SagyoTestData.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Two slips of 2024/04/01 (job 7), workers 11 (佐藤, staff, with mail) and
// 12 (鈴木, partner company); earlier slips of the job for the history.
class SagyoIraiTest : public test::SagyoFixture {
protected:
    void SetUp() override {
        SagyoFixture::SetUp();
        Exec("update MASTER_SUPPLIER set SM_SMGID = 0, SM_KANA = SM_NAME, SM_KEITAI_IKBN = 1, "
             "SM_MAIL = 'sato@example.jp' where SM_ID = 11");
        Exec("update MASTER_SUPPLIER set SM_SMGID = 0, SM_KANA = SM_NAME, SM_KEITAI_IKBN = 3 where SM_ID = 12");
        Exec("update MASTER_KOUJI set KM_KANA = 'ｴｷ', KM_ADS1 = '東京都', KM_ADS2 = '港区1', KM_TEL = '03-1' "
             "where KM_ID = 7");
    }
    int Save(DateTime day, const char* from = "", const char* to = "") {
        TSagyoSaveData d = NewSlip(day);
        d.workers[1].taken = false;
        d.slip.SGY_JIKAN_FROM = QString::fromUtf8(from);
        d.slip.SGY_JIKAN_TO = QString::fromUtf8(to);
        EXPECT_TRUE(SagyoSave(d).ok());
        return LastID_SGY;
    }
};

}  // namespace

TEST(SagyoMailUrl, SubjectAndBodyCannotAddHeadersOrRecipients) {
    struct Case {
        QString subject, body, expectSubject, expectBody;
    } cases[] = {
        {"04月01日の作業シート　（A&B様）", "a\r\nb", "04%E6%9C%8801%E6%97%A5%E3%81%AE%E4%BD%9C%E6%A5%AD%E3%82%B7%E3%83%BC%E3%83%88%E3%80%80%EF%BC%88A%26B%E6%A7%98%EF%BC%89",
         "a%0D%0Ab"},
        {"x?cc=evil@c.jp", "y&bcc=evil@c.jp#z", "x%3Fcc%3Devil%40c.jp", "y%26bcc%3Devil%40c.jp%23z"},
        {"100%", "line1\nline2\rline3", "100%25", "line1%0D%0Aline2%0D%0Aline3"},
        {"a+b c", "", "a%2Bb%20c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        const QString url = MailtoUrl("to@example.jp", c.subject, c.body);
        EXPECT_EQ(url, "mailto:to@example.jp?subject=" + c.expectSubject + "&body=" + c.expectBody);
        // Read back as a mail program does: exactly the two fields, unchanged.
        const QUrlQuery q(QUrl(url).query(QUrl::FullyEncoded));
        EXPECT_EQ(q.queryItems().size(), 2);
        EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), c.subject);
        EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded),
                  QString(c.body).replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n"));
    }
    // The address stays one part too.
    EXPECT_TRUE(MailtoUrl("a@b.jp?cc=x@y.jp", "s", "b").startsWith("mailto:a@b.jp%3Fcc%3Dx@y.jp?subject=s&body=b"));
}

TEST(SagyoDeleteRefusalTexts, ByTakenMarks) {
    EXPECT_EQ(SagyoDeleteRefusal(false, false, "W5"), "");
    EXPECT_EQ(SagyoDeleteRefusal(true, false, "W5"),
              "売上伝票へ取込み済みのため削除できません。\r\n削除するには「W5」を取り込んだ売上伝票を削除する必要があります。");
    EXPECT_EQ(SagyoDeleteRefusal(false, true, "W5"),
              "支払伝票へ取込み済みのため削除できません。\r\n削除するには「W5」を取り込んだ支払伝票を削除する必要があります。");
    EXPECT_EQ(SagyoDeleteRefusal(true, true, "W5"),
              "売上伝票・支払伝票へ取込み済みのため削除できません。\r\n削除するには「W5」を取り込んだ売上伝票・支払伝票を削除する必要があります。");
}

TEST_F(SagyoIraiTest, DayListShowsTheTakenMarksThatStillHold) {
    const int a = Save(Day(2024, 4, 1), "08:00", "17:00");
    const int b = Save(Day(2024, 4, 1));
    const int c = Save(Day(2024, 4, 1));
    Save(Day(2024, 4, 2));
    Exec(QString("update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = 1, SGY_KASYO = '1階\r\n2階' where SGY_ID in (%1, %2)").arg(a).arg(b));
    Exec(QString("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (1, 1, %1)").arg(a));  // b's line is gone
    Exec(QString("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (1, 1, %1)").arg(c));
    const auto rows = SagyoDayList(Day(2024, 4, 1));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].code, QString("W%1").arg(a));
    EXPECT_TRUE(rows[0].uriageTaken);
    EXPECT_FALSE(rows[0].meisaiTaken);
    EXPECT_EQ(rows[0].SGY_KASYO, "1階2階");
    EXPECT_EQ(rows[0].CM_NAME, "山田建設");
    EXPECT_FALSE(rows[1].uriageTaken);
    EXPECT_FALSE(rows[1].meisaiTaken);
    EXPECT_TRUE(rows[2].meisaiTaken);
    EXPECT_TRUE(SagyoDayList(Day(2024, 4, 3)).empty());
}

TEST_F(SagyoIraiTest, LockOfAnotherMachineRefusesTheDelete) {
    const int a = Save(Day(2024, 4, 1));
    EXPECT_EQ(SagyoDeleteLockRefusal(a), "");
    Exec(QString("insert into HAITA (HAI_PROCESS, HAI_TARGET_CODE, HAI_PC_NAME) values ('Sagyou', '%1', 'PC-B')").arg(a));
    EXPECT_EQ(SagyoDeleteLockRefusal(a), "【排他情報】\r\n現在 PC-B が編集中のため削除機能が使用できません。");
}

TEST_F(SagyoIraiTest, WorkersOfTheDayAndThePrintMarks) {
    const int a = Save(Day(2024, 4, 1));
    const int b = Save(Day(2024, 4, 1));
    Exec("insert into MASTER_SUPPLIER (SM_ID, SM_NAME, SM_KEITAI_IKBN, SM_SMGID) values (13, '仕入', 4, 0)");
    Exec(QString("insert into SAGYO_SUPPLIER (SGYS_SGYID, SGYS_SMID, SGYS_SORT, SGYS_SAGYO_YMD) "
                 "values (%1, 13, 3, '2024-04-01')").arg(a));
    auto rows = SagyoWorkersOfDay(Day(2024, 4, 1), SagyoWorkerFilter::None, 0, SagyoWorkerOrder::Keitai);
    ASSERT_EQ(rows.size(), 4u);  // the supplier (class 4) is never listed
    EXPECT_EQ(rows[0].SM_NAME, "佐藤");
    EXPECT_EQ(rows[0].className, "社員");
    EXPECT_EQ(rows[1].SGYS_SMID, 11);
    EXPECT_EQ(rows[2].className, "協力会社");
    rows = SagyoWorkersOfDay(Day(2024, 4, 1), SagyoWorkerFilter::Keitai, 3, SagyoWorkerOrder::Group);
    EXPECT_EQ(rows.size(), 2u);

    // Only the rows handed over are marked; the answer names the rows that
    // carry the mark now: not a row that is gone, nor one of another day.
    const std::optional<QList<TSagyoPrintKey>> marked =
        SagyoPrintMarkSet(Day(2024, 4, 1), {{a, 12}, {b, 11}, {a, 99}});
    ASSERT_TRUE(marked);
    EXPECT_EQ(*marked, (QList<TSagyoPrintKey>{{a, 12}, {b, 11}}));
    EXPECT_EQ(Scalar("select list(SGYS_SGYID || ':' || SGYS_SMID) from (select * from SAGYO_SUPPLIER "
                     "where SGYS_PRINT_IKBN = 1 order by SGYS_SGYID, SGYS_SMID)"),
              QString("%1:12,%2:11").arg(a).arg(b));
    Exec("update SAGYO_SUPPLIER set SGYS_PRINT_IKBN = 0");
    for (const DateTime day : {Day(2024, 4, 2), DateTime()}) {
        const std::optional<QList<TSagyoPrintKey>> none = SagyoPrintMarkSet(day, {{a, 12}, {b, 11}});
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->isEmpty());
    }
    EXPECT_EQ(Count("SAGYO_SUPPLIER where SGYS_PRINT_IKBN = 1"), 0);
}

TEST_F(SagyoIraiTest, MailDraftsForAPartnerAndAWorkSheetWithTheHistory) {
    Exec("insert into SYSTEM_INFO (SI_ID, SI_REQUEST_HEADER, SI_REQUEST_FOOTER, SI_DIRECTION_HEADER, "
         "SI_DIRECTION_FOOTER) values (1, 'いつもお世話になります。', '以上', '作業をお願いします。', 'よろしく')");
    Save(Day(2024, 3, 1));
    Save(Day(2024, 3, 2));
    Save(Day(2024, 3, 4));
    Save(Day(2024, 3, 5));
    const int today = Save(Day(2024, 4, 1));
    Exec(QString("update SAGYO_SUPPLIER set SGYS_COMMENT = 'A&B?#%' where SGYS_SGYID = %1").arg(today));

    const auto req = SagyoMailDraft(today, 12, Day(2024, 4, 1));
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(req->subject, "04月01日の応援のご依頼　（鈴木様）");
    EXPECT_TRUE(req->body.startsWith("鈴木 御中\r\n\r\n\r\nいつもお世話になります。\r\n\r\n=ご依頼内容" + QString(43, '=') +
                                     "\r\n【作業日時】\r\n2024　年　04　月　01　日　（ 月 ）  \r\n\r\n【コメント】\r\nA&B?#%\r\n"));
    EXPECT_TRUE(req->body.contains("【現場事務所】\r\n東京都港区1 (03-1)\r\n\r\n【現場住所】\r\n \r\n"));
    EXPECT_TRUE(req->body.contains("【提出書類】"));
    EXPECT_TRUE(req->body.endsWith("\r\n\r\n以上"));
    EXPECT_FALSE(req->body.contains("【履歴"));

    const auto sheet = SagyoMailDraft(today, 11, Day(2024, 4, 1));
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->to, "sato@example.jp");
    EXPECT_EQ(sheet->subject, "04月01日の作業シート　（佐藤様）");
    EXPECT_TRUE(sheet->body.startsWith("作業をお願いします。\r\n\r\n=作業内容"));
    EXPECT_FALSE(sheet->body.contains("【提出書類】"));
    EXPECT_TRUE(sheet->body.contains("【履歴１】\r\n   作業日:03/05(火)\r\n   作業場所:\r\n   作業内容:足場組立\r\n   作業者:佐藤／鈴木"
                                     "\r\n【履歴２】\r\n   作業日:03/04(月)"));
    EXPECT_TRUE(sheet->body.contains("【履歴３】\r\n   作業日:03/02(土)"));
    EXPECT_FALSE(sheet->body.contains("03/01"));
    EXPECT_TRUE(sheet->body.endsWith("\r\n\r\nよろしく"));

    const int first = 1;
    const auto noHistory = SagyoMailDraft(first, 11, Day(2024, 3, 1));
    ASSERT_TRUE(noHistory.has_value());
    EXPECT_TRUE(noHistory->body.contains("【履歴】\r\n   作業履歴なし"));
    EXPECT_FALSE(SagyoMailDraft(today, 99, Day(2024, 4, 1)).has_value());
}

TEST_F(SagyoIraiTest, HistorySearchByKeysWithNameLists) {
    Save(Day(2024, 3, 31));
    const int b = Save(Day(2024, 4, 30));
    Save(Day(2024, 5, 1));
    Exec(QString("delete from SAGYO_SUPPLIER where SGYS_SGYID = %1 and SGYS_SMID = 12").arg(b));
    auto rows = SagyoHistorySearch(Day(2024, 3, 31), Day(2024, 4, 30), {7, 0, 0});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].day, "2024/03/31");
    EXPECT_EQ(rows[1].SGY_ID, b);
    // The names of the listed slips, and nothing for an unknown ID.
    const auto names = SagyoHistoryNames({rows[1].SGY_ID, rows[0].SGY_ID, 9999});
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[rows[0].SGY_ID].workers, "佐藤 鈴木 ");
    EXPECT_EQ(names[rows[0].SGY_ID].items, "足場 ");
    EXPECT_EQ(names[b].workers, "佐藤 ");
    EXPECT_EQ(names[9999].workers, "");
    EXPECT_EQ(names[9999].items, "");
    // More IDs than one list holds: the slip's names come from the second list.
    std::vector<int> many;
    for (int i = 1; i <= 1200; ++i) many.push_back(-i);
    many.push_back(b);
    EXPECT_EQ(SagyoHistoryNames(many)[b].workers, "佐藤 ");
    EXPECT_EQ(SagyoHistorySearch(Day(2024, 3, 31), Day(2024, 4, 30), {0, 0, 12}).size(), 1u);
    EXPECT_EQ(SagyoHistorySearch(Day(2024, 3, 31), Day(2024, 5, 1), {0, 1, 0}).size(), 3u);
    EXPECT_EQ(SagyoHistorySearch(Day(2024, 3, 31), Day(2024, 5, 1), {0, 2, 0}).size(), 0u);
    // Read in parts (the month of the first slip handed over first, also
    // when the period starts in a month without slips): the same rows.
    for (const DateTime start : {Day(2024, 3, 31), Day(2024, 2, 1)})
    for (const TSagyoHistoryKey key : {TSagyoHistoryKey{7, 0, 0}, TSagyoHistoryKey{0, 1, 0}, TSagyoHistoryKey{0, 0, 12}}) {
        std::vector<int> firstIds, ids, whole;
        for (const auto& r : SagyoHistorySearch(start, Day(2024, 5, 1), key)) whole.push_back(r.SGY_ID);
        const auto parts = SagyoHistorySearch(start, Day(2024, 5, 1), key, [&](const auto& firstRows) {
            for (const auto& r : firstRows) firstIds.push_back(r.SGY_ID);
        });
        for (const auto& r : parts) ids.push_back(r.SGY_ID);
        EXPECT_EQ(ids, whole);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(firstIds, std::vector<int>{whole[0]});  // March holds the 31st only
    }
    EXPECT_EQ(SagyoHistoryLabel("駅前改修", "2024/03/31", "2024/04/30"), "■ 駅前改修   2024/03/31 ～ 2024/04/30 の履歴");
    EXPECT_EQ(SagyoHistoryLabel("", "2024/04/30", "2024/04/30"), "■    2024/04/30 の履歴");
    // A slip whose customer is gone is not listed.
    Exec(QString("update SAGYO set SGY_CMID = 999999 where SGY_ID = %1").arg(b));
    rows = SagyoHistorySearch(Day(2024, 3, 31), Day(2024, 4, 30), {7, 0, 0});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].SGY_ID, b);
}
