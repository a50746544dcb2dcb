// The free-text searches of the lists with words as long as the searched
// column and longer: the pattern ('%' + word + '%') is longer than the
// column, which once failed the statement with a string truncation ("エラーが
// 発生しました…" and an empty list). A word filling its column still finds its
// row; a longer one, and one of thousands of characters, finds none.
#include "billing/Nyukin.h"
#include "billing/SeikyuList.h"
#include "core/ListDef.h"
#include "core/ZipLookup.h"
#include "jobs/KoujiList.h"
#include "jobs/KoujiLists.h"
#include "ledgers/CustList.h"
#include "ledgers/GoodsList.h"
#include "ledgers/GroupLedger.h"
#include "ledgers/SupplierList.h"
#include "payments/ShiharaiList.h"
#include "payments/ShiharaiYotei.h"
#include "tests/payments/PaymentFixture.h"

#include <functional>
#include <map>

using namespace dovra;

namespace {

// 30 characters: the whole of CM_NAME.
const QString kLongWordCust = QStringLiteral("山田建設株式会社東京本社営業部第一課工事係担当者様方御中宛て");
// 100 characters each: the whole of KM_NAME, SM_NAME, GM_NAME, GMG_NAME, KM_SEKOUSYA_NAME.
const QString kLongWordJob = QStringLiteral("駅前ビル改修工事") + QString(92, QChar(u'棟'));
const QString kLongWordWorker = QStringLiteral("佐藤工業") + QString(96, QChar(u'鳶'));
const QString kLongWordGoods = QStringLiteral("足場材") + QString(97, QChar(u'管'));
const QString kLongWordGroup = QStringLiteral("仮設資材") + QString(96, QChar(u'組'));
const QString kLongWordSekou = QStringLiteral("施工") + QString(98, QChar(u'者'));
// A memo (text blob) of 300 characters.
const QString kLongWordMemo = QStringLiteral("覚え書き") + QString(296, QChar(u'記'));

class LongSearchWordTest : public test::PaymentFixture {
protected:
    void SetUp() override {
        PaymentFixture::SetUp();
        if (HasFatalFailure()) return;
        AddCustomer(2, "川口工務店", "カワグチ");
        Exec("update MASTER_CUST set CM_TORIHIKIJOUKYOU_IKBN = 1, CM_TEL = '0311112222'");
        Exec(QStringLiteral("update MASTER_CUST set CM_NAME = '%1' where CM_ID = 1").arg(kLongWordCust));
        Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 1, KM_SEKOUSYA_NAME = '別施工' where KM_ID > 0");
        Exec(QStringLiteral("update MASTER_KOUJI set KM_NAME = '%1', KM_SEKOUSYA_NAME = '%2' where KM_ID = 7")
                 .arg(kLongWordJob, kLongWordSekou));
        Exec("update MASTER_SUPPLIER set SM_SMGID = 0, SM_TORIHIKIJOUKYOU_IKBN = 1, SM_KEITAI_IKBN = 1");
        Exec(QStringLiteral("update MASTER_SUPPLIER set SM_NAME = '%1' where SM_ID = 12").arg(kLongWordWorker));
        const QString goods = QStringLiteral(
            "insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_HAIBAN_IKBN, GM_BUNRUI_IKBN) "
            "values (%1, '%1', 0, '%2', '', 1, 1)");
        Exec(goods.arg(1).arg(kLongWordGoods));
        Exec(goods.arg(2).arg(QStringLiteral("単管")));
        const QString group = QStringLiteral(
            "insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (%1, '', '%2', %1)");
        Exec(group.arg(5).arg(kLongWordGroup));
        Exec(group.arg(6).arg(QStringLiteral("資材")));
        Exec("insert into ZIP (ZIP_KEN_ID, ZIP_CODE, ZIP_ADDRESS, ZIP_OFFICE_NAME) values "
             "(13, '1000005', '東京都千代田区丸の内', '')");

        const int mine = NewInvoice(1, 7, 2, "202405");
        const int other = NewInvoice(2, 8, 2, "202405");
        Exec(QStringLiteral("update SEIKYU set SEI_NYUKIN_YOTEI_YMD = timestamp '2024-06-30 00:00:00', "
                            "SEI_SEIKYU_KINGAKU = 1000, SEI_MEMO = '短い' where SEI_ID in (%1, %2)")
                 .arg(mine)
                 .arg(other));
        Exec(QStringLiteral("update SEIKYU set SEI_MEMO = '%1' where SEI_ID = %2").arg(kLongWordMemo).arg(mine));
        const int paid = NewNotice(12, "202405");
        const int unpaid = NewNotice(13, "202405");
        Exec(QStringLiteral("update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = timestamp '2024-06-30 00:00:00', "
                            "SHR_SHIHARAI_KINGAKU = 1000, SHR_MEMO = '短い' where SHR_ID in (%1, %2)")
                 .arg(paid)
                 .arg(unpaid));
        Exec(QStringLiteral("update SHIHARAI set SHR_MEMO = '%1' where SHR_ID = %2").arg(kLongWordMemo).arg(paid));
    }
};

// The number of rows each search finds for `word`.
using LongWordSearch = std::function<int(const QString& word)>;

SeikyuListConditions LongWordMay() {
    SeikyuListConditions k;
    k.fromYear = k.toYear = "2024";
    k.fromMonth = k.toMonth = "5";
    return k;
}

ShiharaiListConditions LongWordPayMay() {
    ShiharaiListConditions k;
    k.year = "2024";
    k.month = "5";
    return k;
}

GoodsListQuery LongWordGoods(GoodsSearch search, const QString& word) {
    GoodsListQuery q;
    q.search = search;
    q.word = word;
    return q;
}

KoujiListQuery LongWordJobs(KoujiSearch1 item1, const QString& word1, KoujiSearch2 item2, const QString& word2) {
    KoujiListQuery q;
    q.mode = 2;
    q.item1 = item1;
    q.word1 = word1;
    q.item2 = item2;
    q.word2 = word2;
    return q;
}

}  // namespace

TEST_F(LongSearchWordTest, AWordFillingItsColumnFindsItsRowALongerOneFindsNone) {
    struct Case {
        const char* search;
        QString fills;  // the whole of one row's column
        LongWordSearch count;
    };
    const std::vector<Case> cases{
        {"顧客 顧客名", kLongWordCust,
         [](const QString& w) { return int(CustListRows(2, w, CustSearch::Name, true).size()); }},
        {"顧客 TEL", QStringLiteral("0311112222") + QString(20, QChar(u'0')),  // matches none: TEL is shorter
         [](const QString& w) { return int(CustListRows(2, w, CustSearch::Tel, true).size()); }},
        {"商品 品名", kLongWordGoods,
         [](const QString& w) { return int(GoodsListRows(LongWordGoods(GoodsSearch::Name, w)).size()); }},
        {"商品 摘要", QString(100, QChar(u'摘')),  // no goods has that 摘要
         [](const QString& w) { return int(GoodsListRows(LongWordGoods(GoodsSearch::Tekiyou, w)).size()); }},
        {"商品グループ", kLongWordGroup,
         [](const QString& w) { return int(GroupListRows(GoodsGroupKind(), w).size()); }},
        {"協力会社 名称", kLongWordWorker,
         [](const QString& w) {
             return int(SupplierListRows(2, w, SupplierSearch::Name, true, SupplierOrder::Keitai).size());
         }},
        {"協力会社 コード", QString(20, QChar(u'9')),
         [](const QString& w) {
             return int(SupplierListRows(2, w, SupplierSearch::Code, true, SupplierOrder::Keitai).size());
         }},
        {"工事 請求先", kLongWordCust,
         [](const QString& w) {
             return int(KoujiListRows(LongWordJobs(KoujiSearch1::Cust, w, KoujiSearch2::Name, {})).size());
         }},
        {"工事 工事名", kLongWordJob,
         [](const QString& w) {
             return int(KoujiListRows(LongWordJobs(KoujiSearch1::Cust, {}, KoujiSearch2::Name, w)).size());
         }},
        {"工事実績 施工者", kLongWordSekou,
         [](const QString& w) {
             JitsusekiQuery q;
             q.keywordItem = 1;
             q.word = w;
             return int(JitsusekiRows(q).size());
         }},
        {"請求一覧 顧客名", kLongWordCust,
         [](const QString& w) {
             SeikyuListConditions k = LongWordMay();
             k.byCustomer = true;
             k.customerName = w;
             return int(LoadSeikyuList(k).rows.size());
         }},
        {"請求一覧 工事名", kLongWordJob,
         [](const QString& w) {
             SeikyuListConditions k = LongWordMay();
             k.byJob = true;
             k.jobName = w;
             return int(LoadSeikyuList(k).rows.size());
         }},
        {"請求一覧 メモ", kLongWordMemo,
         [](const QString& w) {
             SeikyuListConditions k = LongWordMay();
             k.byMemo = true;
             k.memo = w;
             return int(LoadSeikyuList(k).rows.size());
         }},
        {"請求一覧 請求No", QStringLiteral("202405") + QString(10, QChar(u'0')),  // no code that long
         [](const QString& w) {
             SeikyuListConditions k = LongWordMay();
             k.byCode = true;
             k.codeYM = w;
             return int(LoadSeikyuList(k).rows.size());
         }},
        {"入金予定 顧客名", kLongWordCust,
         [](const QString& w) {
             const NyukinYoteiResult r = LoadNyukinYotei({"2024", "6", w, {}, false});
             return r.hasRows ? int(r.rows.size()) - 1 : 0;  // the total row follows the data rows
         }},
        {"入金予定 工事名", kLongWordJob,
         [](const QString& w) {
             const NyukinYoteiResult r = LoadNyukinYotei({"2024", "6", {}, w, false});
             return r.hasRows ? int(r.rows.size()) - 1 : 0;
         }},
        {"支払一覧 協力会社名", kLongWordWorker,
         [](const QString& w) {
             ShiharaiListConditions k = LongWordPayMay();
             k.name = w;
             return int(LoadShiharaiList(k).rows.size());
         }},
        {"支払一覧 メモ", kLongWordMemo,
         [](const QString& w) {
             ShiharaiListConditions k = LongWordPayMay();
             k.memo = w;
             return int(LoadShiharaiList(k).rows.size());
         }},
        {"支払一覧 支払No", QStringLiteral("202405") + QString(10, QChar(u'0')),
         [](const QString& w) {
             ShiharaiListConditions k = LongWordPayMay();
             k.codeYM = w;
             return int(LoadShiharaiList(k).rows.size());
         }},
        {"支払予定 協力会社名", kLongWordWorker,
         [](const QString& w) {
             const ShiharaiYoteiResult r = LoadShiharaiYotei("2024", "6", w);
             return r.hasData ? int(r.rows.size()) - 1 : 0;  // the total row follows the data rows
         }},
        {"郵便番号 住所", QStringLiteral("東京都千代田区丸の内") + QString(390, QChar(u'丁')),
         [](const QString& w) {
             const auto rows = ZipSearchByAddress(w);
             return rows ? int(rows->size()) : -1;  // -1: the search failed
         }},
        {"郵便番号 番号", QStringLiteral("1000005") + QString(3, QChar(u'0')),
         [](const QString& w) {
             const auto rows = ZipSearchByCode(w);
             return rows ? int(rows->size()) : -1;
         }},
    };
    // What each finds for the word filling its column, that word and more,
    // and a word of thousands of characters.
    const std::map<std::string, int> fillFinds{
        {"顧客 顧客名", 1},      {"顧客 TEL", 0},         {"商品 品名", 1},         {"商品 摘要", 0},
        {"商品グループ", 1},     {"協力会社 名称", 1},    {"協力会社 コード", 0},   {"工事 請求先", 2 /* both jobs of the customer */},
        {"工事 工事名", 1},      {"工事実績 施工者", 1},  {"請求一覧 顧客名", 1},   {"請求一覧 工事名", 1},
        {"請求一覧 メモ", 1},    {"請求一覧 請求No", 0},  {"入金予定 顧客名", 1},   {"入金予定 工事名", 1},
        {"支払一覧 協力会社名", 1}, {"支払一覧 メモ", 1}, {"支払一覧 支払No", 0}, {"支払予定 協力会社名", 1},
        {"郵便番号 住所", 0},    {"郵便番号 番号", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        ASSERT_EQ(fillFinds.count(c.search), 1u);
        int found = -2;
        EXPECT_NO_THROW(found = c.count(c.fills));
        EXPECT_EQ(found, fillFinds.at(c.search)) << "the word filling the column";
        found = -2;
        EXPECT_NO_THROW(found = c.count(c.fills + QString(15, QChar(u'様'))));
        EXPECT_EQ(found, 0) << "the word and 15 characters more";
        found = -2;
        EXPECT_NO_THROW(found = c.count(QString(10000, QChar(u'長'))));
        EXPECT_EQ(found, 0) << "a word of 10000 characters";
    }
}

// The parameter holds every pattern up to its length, of characters of
// 3 and 4 bytes; a longer one is bound as NULL, which matches nothing.
TEST_F(LongSearchWordTest, ThePatternParameterTakesItsWholeLength) {
    EXPECT_EQ(LikeParam("QWORD"), QStringLiteral("cast(:QWORD as varchar(8191) character set UTF8)"));
    const QString yoshi = QString::fromUcs4(U"\U00020BB7");  // 𠮷, 4 bytes in UTF-8
    struct Case {
        const char* what;
        QString pattern;
        db::Param::Kind bound;
        int found;
    };
    const Case cases[] = {
        {"8191 characters", QStringLiteral("%") + QString(8189, QChar(u'字')) + QStringLiteral("%"),
         db::Param::Kind::String, 0},
        {"8192 characters", QStringLiteral("%") + QString(8190, QChar(u'字')) + QStringLiteral("%"),
         db::Param::Kind::Null, 0},
        {"4095 of 4 bytes", QStringLiteral("%") + yoshi.repeated(4094) + QStringLiteral("%"),
         db::Param::Kind::String, 0},
        {"a short one", QStringLiteral("%建設%"), db::Param::Kind::String, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Param p;
        SetLikeParam(p, c.pattern);
        EXPECT_EQ(p.kind(), c.bound);
        int found = -2;
        EXPECT_NO_THROW(found = ReadInOwnTransaction([&](db::Query& q) {
                            q.setSQL(("select count(*) from MASTER_CUST where CM_NAME like " + LikeParam("QWORD"))
                                         .toStdString());
                            SetLikeParam(q.param("QWORD"), c.pattern);
                            q.open();
                            return q.field(0).asInt();
                        }));
        EXPECT_EQ(found, c.found);
    }
}
