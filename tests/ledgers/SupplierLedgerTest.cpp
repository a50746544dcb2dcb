// The worker record, its checks and addressee, the worker list's statement
// and the group list; the mailto link and the CSV file-name part.
#include "core/MailLink.h"
#include "core/UBRA_DataControl.h"
#include "core/X_CSV_DOWN.h"
#include "ledgers/Master_Supplier_Save.h"
#include "ledgers/SupplierList.h"
#include "ledgers/dtMaster_Supplier.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class SupplierLedgerTest : public DataRootFixture {
protected:
    void AddGroup(int id, const QString& name, int sort) {
        Exec(QStringLiteral("insert into MASTER_SUPPLIER_GROUP (SMG_ID, SMG_CODE, SMG_NAME, SMG_SORT) values "
                            "(%1, '%1', '%2', %3)")
                 .arg(id)
                 .arg(name)
                 .arg(sort));
    }
    void AddWorker(int id, const QString& name, const QString& kana, int keitai, int group, int active = 1,
                   const QString& tel = {}) {
        Exec(QStringLiteral("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_KEITAI_IKBN, SM_SMGID, "
                            "SM_TORIHIKIJOUKYOU_IKBN, SM_TEL, SM_SHIMEBI) values (%1, '%1', '%2', '%3', %4, %5, %6, "
                            "'%7', '99')")
                 .arg(id)
                 .arg(name, kana)
                 .arg(keitai)
                 .arg(group)
                 .arg(active)
                 .arg(tel));
    }
    static QStringList Ids(const QList<QStringList>& rows) {
        QStringList ids;
        for (const QStringList& r : rows) ids << r[kSupColID];
        return ids;
    }
};

TEST_F(SupplierLedgerTest, ReadMissingRowClearsTheImageAndStoredDaysRoundTrip) {
    AddWorker(7, QStringLiteral("鈴木"), QStringLiteral("ｽｽﾞｷ"), 1, 0);
    ASSERT_TRUE(DataGet_SM(7));
    EXPECT_EQ(dtMaster_Supplier.SM_NAME, QStringLiteral("鈴木"));
    EXPECT_EQ(dtMaster_Supplier.SM_SHIMEBI, QStringLiteral("末"));  // stored "99"
    EXPECT_FALSE(DataGet_SM(8));
    EXPECT_EQ(dtMaster_Supplier.SM_ID, 0);
    EXPECT_TRUE(dtMaster_Supplier.SM_NAME.isEmpty());
    EXPECT_TRUE(dtMaster_Supplier.SM_SHIMEBI.isEmpty());
}

TEST_F(SupplierLedgerTest, SaveStoresTheCodeAsTheIdAndEmptyTransferSettings) {
    TMaster_Supplier in;
    in.SM_NAME = QStringLiteral("田中");
    in.SM_KANA = QStringLiteral("ﾀﾅｶ");
    in.SM_KEITAI_IKBN = 1;
    in.SM_TORIHIKIJOUKYOU_IKBN = 1;
    Exec("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME) values (6, '6', 'x')");
    int id = 0;
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    RecordingMessages msgs;
    int recomputes = 0;
    SupplierSaveOptions opt;
    opt.insert = true;
    opt.recomputeFn = [&](int, const QString&, const QString&) { return ++recomputes > 0; };
    ASSERT_EQ(SupplierSave(in, id, opt, tr, q), SaveStatus::Saved);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(LastID_SM, 7);
    EXPECT_EQ(Scalar("select SM_CODE from MASTER_SUPPLIER where SM_ID = 7"), QStringLiteral("7"));
    EXPECT_EQ(Scalar("select SM_SHIMEBI || '|' || SM_SHIHARAIYOTEIMM || '|' || SM_SHIHARAIYOTEIDD from "
                     "MASTER_SUPPLIER where SM_ID = 7"),
              QStringLiteral("||"));
    EXPECT_EQ(recomputes, 0);

    // A month-end transfer day is stored as "99"; the recompute gets the stored form.
    in.SM_SHIHARAIYOTEIMM = "1";
    in.SM_SHIHARAIYOTEIDD = QStringLiteral("末");
    QString gotDay;
    opt.insert = false;
    opt.recompute = true;
    opt.recomputeFn = [&](int smId, const QString&, const QString& dd) {
        gotDay = dd;
        return smId == 7;
    };
    ASSERT_EQ(SupplierSave(in, id, opt, tr, q), SaveStatus::Saved);
    EXPECT_EQ(Scalar("select SM_SHIHARAIYOTEIDD from MASTER_SUPPLIER where SM_ID = 7"), QStringLiteral("99"));
    EXPECT_EQ(gotDay, QStringLiteral("99"));

    // An update of a row another machine deleted is reported, not "保存しました。".
    Exec("delete from MASTER_SUPPLIER where SM_ID = 7");
    msgs.messages.clear();
    msgs.notices.clear();
    EXPECT_EQ(SupplierSave(in, id, opt, tr, q), SaveStatus::Deleted);
    EXPECT_EQ(msgs.messages, QStringList{QStringLiteral("選択したデータは他のユーザーによって削除されました。")});
    EXPECT_TRUE(msgs.notices.isEmpty());
}

TEST_F(SupplierLedgerTest, ChecksRunInOrderAndConvert) {
    struct Case {
        const char* name;
        QString sm_name, kana, mail;
        int group;
        bool groupExists;
        QString message;
        SupplierField field;
        QString kanaAfter;
        QString shimebi, yoteiDD;  // the payment terms' days
    };
    const QString ok;
    const Case cases[] = {
        {"NoName", "", "", "bad", 0, true, QStringLiteral("作業者の入力が必要です。"), SupplierField::Name, ""},
        {"NoKana", "A", "", "bad", 0, true, QStringLiteral("カナ名の入力が必要です。"), SupplierField::Kana, ""},
        {"KanaWithKanji", "A", QStringLiteral("ヤマ田"), "", 0, true,
         QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), SupplierField::Kana,
         QStringLiteral("ﾔﾏ田")},
        {"BadMail", "A", QStringLiteral("やまだ"), QStringLiteral("ｙａｍａ＠"), 0, true,
         QStringLiteral("正しいメールアドレスを入力して下さい。"), SupplierField::Mail, QStringLiteral("ﾔﾏﾀﾞ")},
        {"GroupGone", "A", QStringLiteral("ヤマダ"), QStringLiteral("ｙａｍａ＠ｅｘ．ｊｐ"), 3, false,
         QStringLiteral("選択したグループは、他のユーザーによって削除されました。"), SupplierField::Group,
         QStringLiteral("ﾔﾏﾀﾞ")},
        {"Valid", "A", QStringLiteral("ﾔﾏﾀﾞ"), "", 3, true, ok, SupplierField::None, QStringLiteral("ﾔﾏﾀﾞ")},
        {"ClosingDayNotADay", "A", QStringLiteral("ﾔﾏﾀﾞ"), "bad", 0, true, QStringLiteral("締日は半角数値の入力です。"),
         SupplierField::Shimebi, QStringLiteral("ﾔﾏﾀﾞ"), "ab", ""},
        {"ClosingDay30", "A", QStringLiteral("ﾔﾏﾀﾞ"), "", 0, true,
         QStringLiteral("締日29日以降は「末」を設定してください。\r\n"
                        "例えば閏年でない2月の処理が正常に動作しないためです。同じ理由で30日、31日も同様です。\r\n"
                        "「末」を設定するとその月の末日で処理を行います。"),
         SupplierField::Shimebi, QStringLiteral("ﾔﾏﾀﾞ"), "30", ""},
        {"TransferDayZero", "A", QStringLiteral("ﾔﾏﾀﾞ"), "", 0, true,
         QStringLiteral("振込予定(日)は半角数値の入力です。"), SupplierField::YoteiDD, QStringLiteral("ﾔﾏﾀﾞ"),
         QStringLiteral("末"), "0"},
        {"MonthEndAndFullWidthDay", "A", QStringLiteral("ﾔﾏﾀﾞ"), "", 0, true, ok, SupplierField::None,
         QStringLiteral("ﾔﾏﾀﾞ"), QStringLiteral("末"), QStringLiteral("２５")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMaster_Supplier in;
        in.SM_NAME = c.sm_name;
        in.SM_KANA = c.kana;
        in.SM_MAIL = c.mail;
        in.SM_SMGID = c.group;
        in.SM_SHIMEBI = c.shimebi;
        in.SM_SHIHARAIYOTEIDD = c.yoteiDD;
        const SupplierCheckResult r = SupplierInputCheck(in, [&](int) { return c.groupExists; });
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.field, c.field);
        if (!c.kanaAfter.isEmpty()) EXPECT_EQ(in.SM_KANA, c.kanaAfter);
    }
}

TEST_F(SupplierLedgerTest, AddresseeFollowsTheClass) {
    EXPECT_EQ(SupplierAtena(QStringLiteral("A社"), 3, "x"), QStringLiteral("A社 御中"));
    EXPECT_EQ(SupplierAtena(QStringLiteral("A社"), 4, "x"), QString());
    EXPECT_EQ(SupplierAtena(QStringLiteral("山田"), 1, "x"), QStringLiteral("山田 殿"));
    EXPECT_EQ(SupplierAtena(QStringLiteral("山田"), 5, "x"), QStringLiteral("山田 殿"));
    EXPECT_EQ(SupplierAtena(QString(), 3, "x"), QStringLiteral("x"));
    EXPECT_EQ(SupplierAtena(QStringLiteral("山田"), 0, "x"), QStringLiteral("x"));
}

TEST_F(SupplierLedgerTest, ListFindsByClassGroupAndWordAndSkipsWorkersWithoutGroupRow) {
    AddGroup(1, QStringLiteral("塗装班"), 2);
    AddGroup(2, QStringLiteral("足場班"), 1);
    AddWorker(1, QStringLiteral("社員A"), QStringLiteral("ｱ"), 1, 1, 1, "03-1111");
    AddWorker(2, QStringLiteral("仕入B"), QStringLiteral("ｲ"), 4, 2);
    AddWorker(3, QStringLiteral("その他C"), QStringLiteral("ｳ"), 5, 0);
    AddWorker(4, QStringLiteral("終了D"), QStringLiteral("ｴ"), 4, 0, 0);
    AddWorker(5, QStringLiteral("迷子E"), QStringLiteral("ｵ"), 1, 9);  // its group row is missing
    const auto all = SupplierSearch::Name;
    EXPECT_EQ(Ids(SupplierListRows(1, "ALL", all, true, SupplierOrder::Keitai)), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Ids(SupplierListRows(2, "4", SupplierSearch::Keitai, true, SupplierOrder::Keitai)), QStringList{"2"});
    EXPECT_EQ(Ids(SupplierListRows(2, "4", SupplierSearch::Keitai, false, SupplierOrder::Keitai)), QStringList{"4"});
    EXPECT_EQ(Ids(SupplierListRows(2, "1111", SupplierSearch::Tel, true, SupplierOrder::Keitai)), QStringList{"1"});
    EXPECT_EQ(Ids(SupplierListRows(2, "%", SupplierSearch::Name, true, SupplierOrder::Keitai)), QStringList{});
    EXPECT_EQ(Ids(SupplierListRows(3, "1", all, true, SupplierOrder::Group)), QStringList{"1"});
    EXPECT_EQ(Ids(SupplierListRows(3, "0", all, true, SupplierOrder::Group)), QStringList{"3"});
    // Every group in group order: row 0 (sort 0), then 足場班 (1), then 塗装班 (2).
    EXPECT_EQ(Ids(SupplierListRows(3, "99999", all, true, SupplierOrder::Group)), (QStringList{"3", "2", "1"}));
    const QStringList row = SupplierListRows(2, "1111", SupplierSearch::Tel, true, SupplierOrder::Keitai).value(0);
    ASSERT_EQ(row.size(), kSupColCount);
    EXPECT_EQ(row[kSupColGroup], QStringLiteral("塗装班"));
    EXPECT_EQ(row[kSupColKeitai], QStringLiteral("社員"));
    EXPECT_EQ(row[kSupColShimebi], QStringLiteral("末日"));

    const QList<QStringList> groups = SupplierGroupRows();
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0], (QStringList{"99999", QStringLiteral("全て")}));
    EXPECT_EQ(groups[1][0], "0");
    EXPECT_EQ(groups[2], (QStringList{"2", QStringLiteral("足場班")}));
}

TEST(MailLinkTest, AddressIsOnePercentEncodedPart) {
    EXPECT_EQ(MailtoUrl(QStringLiteral(" taro@example.jp ")), QStringLiteral("mailto:taro@example.jp"));
    EXPECT_EQ(MailtoUrl(QStringLiteral("a@b.jp?subject=x&cc=evil@c.jp")),
              QStringLiteral("mailto:a@b.jp%3Fsubject%3Dx%26cc%3Devil@c.jp"));
    EXPECT_EQ(MailtoUrl(QStringLiteral("a+b@c.jp\r\nbody")), QStringLiteral("mailto:a%2Bb@c.jp%0D%0Abody"));
}

TEST(CsvFileNamePartTest, SeparatorsAndControlCharactersAreReplaced) {
    EXPECT_EQ(CsvFileNamePart(QStringLiteral("A/B\\C")), QStringLiteral("A_B_C"));
    EXPECT_EQ(CsvFileNamePart(QStringLiteral("山田\r\n工務\t店")), QStringLiteral("山田__工務_店"));
    EXPECT_EQ(CsvFileNamePart(QStringLiteral("青木/X\"Q\",C*?")), QStringLiteral("青木_X_Q_,C__"));
    EXPECT_EQ(CsvFileNamePart(QStringLiteral("(株)山田")), QStringLiteral("(株)山田"));
}

}  // namespace
}  // namespace dovra::test
