#include "billing/Uriage.h"

#include "core/MessageTexts.h"
#include "core/SlipMoney.h"
#include "core/TableRegistry.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"

namespace dovra {

TUriage SQLText_URIAGE;
bool UpdFlag_URI = false;

const rec::TableDef<TUriage>& UriageDef() {
    using R = TUriage;
    using rec::kInsertOnly;
    static const rec::TableDef<R> d{
        "URIAGE",
        "URI_ID",
        {
            rec::Int("URI_SEIID", &R::URI_SEIID, rec::kKey),
            rec::Int("URI_ID", &R::URI_ID),
            rec::Str("URI_DENPYO_CODE", &R::URI_DENPYO_CODE, kInsertOnly),
            rec::Date("URI_URIAGE_YMD", &R::URI_URIAGE_YMD),
            rec::Int("URI_SORT", &R::URI_SORT),
            rec::Str("URI_GMCODE", &R::URI_GMCODE),
            rec::Str("URI_HINMEI", &R::URI_HINMEI),
            rec::Str("URI_TEKIYOU", &R::URI_TEKIYOU),
            rec::Cur("URI_SURYO", &R::URI_SURYO),
            rec::Str("URI_TANI", &R::URI_TANI),
            rec::Cur("URI_TANKA", &R::URI_TANKA),
            rec::Cur("URI_KINGAKU", &R::URI_KINGAKU),
            rec::Int("URI_NEBIKI_IKBN", &R::URI_NEBIKI_IKBN),
            rec::Int("URI_WRITE_IKBN", &R::URI_WRITE_IKBN),
            rec::Text("URI_MEMO", &R::URI_MEMO),
            rec::Int("URI_SGYID", &R::URI_SGYID),
            rec::Int("URI_KMID", &R::URI_KMID, kInsertOnly),
            rec::Int("URI_SORT_KM", &R::URI_SORT_KM, kInsertOnly),
        }};
    return d;
}

DOVRA_REGISTER_TABLE(UriageDef);

const std::string& UriageInsertSQL() {
    static const std::string s = rec::InsertSQL(UriageDef());
    return s;
}

const std::string& UriageUpdateSQL() {
    static const std::string s = rec::UpdateSQL(UriageDef());
    return s;
}

void ParamSet_URI(db::Query& Query, const QString& Mode, const TUriage& buf) {
    rec::BindParams(UriageDef(), buf, Query, Mode == QLatin1String("I"));
}

const HeaderTotalsTable& InvoiceTotalsTable() {
    static const HeaderTotalsTable t{"SEIKYU",          "SEI_ID",          "SEI_MANUAL_WRITE_IKBN",
                                     "SEI_TAX_RATE",    "SEI_URIAGE_KINGAKU_GOUKEI", "SEI_ZEI_KINGAKU",
                                     "SEI_SEIKYU_KINGAKU", "URIAGE",       "URI_SEIID",
                                     "URI_KINGAKU"};
    return t;
}

void StoreInvoiceTotals(db::Query& q, int seiId) { StoreHeaderTotals(q, InvoiceTotalsTable(), seiId); }

namespace {

// The invoice road's slips: URIAGE lines of a SEIKYU header.
const SlipRoad& SalesSlips() {
    static const SlipRoad road{"URIAGE",   "URI_SEIID", "URI_ID",   "URI_DENPYO_CODE", "URI_URIAGE_YMD",
                               &InvoiceTotalsTable,     QStringLiteral("売上日"),
                               QStringLiteral("売上データはありません。保存を中止します。"),
                               kMsgLineAmountOverflow,  kMsgInvoiceTotalOverflow,
                               &UpdFlag_URI,            &LastCode_URI};
    return road;
}

std::vector<TUriage> ReadLines(const std::string& sql, const std::function<void(db::Query&)>& bind) {
    return ReadSlipLines<TUriage>(sql, bind, [](const db::Query& q) {
        TUriage r;
        rec::ReadRecord(UriageDef(), q, r);
        return r;
    });
}

// Empty when job `kmId` belongs to the customer of invoice `seiId`, as stored
// or as `cmId` (the invoice form's customer, changed after the invoice was
// first stored and written by the invoice's save); else the message that
// refuses the save. Read on `q` (the writing transaction).
QString SlipJobRefusal(db::Query& q, int seiId, int kmId, int cmId) {
    q.close();
    q.setSQL("Select KM_CMID, (Select SEI_CMID From SEIKYU where SEI_ID = :QSEI_ID) From MASTER_KOUJI"
             " where KM_ID = :QKM_ID");
    q.param("QSEI_ID").setInt(seiId);
    q.param("QKM_ID").setInt(kmId);
    q.open();
    QString refusal;
    if (q.eof()) refusal = kMsgSlipJobDeleted;
    else if (!q.field(1).isNull() && (q.field(0).isNull() || (q.field(0).asInt() != q.field(1).asInt() &&
                                                              (cmId <= 0 || q.field(0).asInt() != cmId))))
        refusal = kMsgSlipJobOfOtherCustomer;  // (an invoice gone fails later in the transaction)
    q.close();
    return refusal;
}

void MarkWorkSlip(db::Query& q, int sgyId, int taken) {
    q.setSQL("Update SAGYO set SGY_TORIKOMI_URIAGE_IKBN = :QTAKEN where SGY_ID = :QID");
    q.param("QTAKEN").setInt(taken);
    q.param("QID").setInt(sgyId);
    q.execute();
    q.close();
}

}  // namespace

std::vector<TUriage> LoadInvoiceLines(int seiId, int seikyuPtn) {
    std::string sql = "Select * From Uriage where URI_SEIID = :QID";
    sql += seikyuPtn == 4 ? " order by URI_SORT_KM,URI_KMID,URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT"
                          : " order by URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT";
    return ReadLines(sql, [&](db::Query& q) { q.param("QID").setInt(seiId); });
}

std::vector<TUriage> LoadSlipLines(int seiId, const QString& denpyoCode) {
    return ReadLines(
        "Select * From Uriage where URI_SEIID         = :QSeiID and   URI_DENPYO_CODE   = :QCode"
        " order by URI_URIAGE_YMD,URI_DENPYO_CODE,URI_SORT",
        [&](db::Query& q) {
            q.param("QSeiID").setInt(seiId);
            q.param("QCode").setString(SlipCode9(denpyoCode));
        });
}

QString CheckSlipDate(const QString& dateText) { return CheckSlipDateNamed(dateText, QStringLiteral("売上日")); }

int CountOtherSlipsOfDate(int seiId, DateTime ymd, const QString& code, int seikyuPtn, int kmId) {
    return CountOtherSlipsOfDate(SalesSlips(), seiId, ymd, code, seikyuPtn == 4 ? "URI_KMID" : nullptr, kmId);
}

SlipSaveResult SaveSlip(const SlipHeader& header, std::vector<SlipRow>& rows, const SlipSaveOptions& opts) {
    const bool byJob = header.seikyuPtn == 4;
    // Lines inserted on a pattern-4 invoice carry the slip's job: it must be
    // one of the invoice's customer, as the transaction sees them.
    bool insertsJob = false;
    if (byJob)
        for (const SlipRow& r : rows) insertsJob = insertsJob || (!r.hinmei.isEmpty() && SafeStrToInt(r.id, 0) <= 0);
    SlipSaveSteps steps;
    // Where the slip's job stands in the invoice's job order: a new line of a
    // job already on the invoice joins its job there (lines without a job
    // join the invoice's other lines without one); a new job goes last.
    int jobPlace = 999;
    steps.begin = [&](db::Query& q) {
        if (!insertsJob) return;
        if (header.kmId > 0)
            if (QString refusal = SlipJobRefusal(q, header.seiId, header.kmId, header.cmId); !refusal.isEmpty())
                throw SlipRefused(SlipSaveStatus::Invalid, refusal);
        q.setSQL("Select min(URI_SORT_KM) From URIAGE where URI_SEIID = :QSEI_ID and URI_KMID = :QKM_ID");
        q.param("QSEI_ID").setInt(header.seiId);
        q.param("QKM_ID").setInt(header.kmId);
        q.open();
        if (!q.eof() && !q.field(0).isNull()) jobPlace = q.field(0).asInt();
        q.close();
    };
    steps.write = [&](db::Query& q, size_t, const SlipLine& l, bool insert) {
        TUriage u;
        u.URI_SEIID = l.parentId;
        u.URI_ID = l.id;
        u.URI_DENPYO_CODE = l.code;
        u.URI_URIAGE_YMD = l.ymd;
        u.URI_SORT = l.sort;
        u.URI_GMCODE = l.gmCode;
        u.URI_HINMEI = l.hinmei;
        u.URI_TEKIYOU = l.tekiyou;
        u.URI_SURYO = l.suryo;
        u.URI_TANI = l.tani;
        u.URI_TANKA = l.tanka;
        u.URI_KINGAKU = l.kingaku;
        u.URI_NEBIKI_IKBN = 0;
        u.URI_WRITE_IKBN = l.writeIkbn;
        u.URI_MEMO = l.memo;
        u.URI_SGYID = l.sgyId;
        u.URI_KMID = byJob ? header.kmId : 0;
        u.URI_SORT_KM = byJob ? jobPlace : 0;
        q.setSQL(insert ? UriageInsertSQL() : UriageUpdateSQL());
        ParamSet_URI(q, insert ? "I" : "U", u);
        return q.execute();
    };
    steps.end = [&](db::Query& q) {
        if (header.torikomiSgyId > 0) MarkWorkSlip(q, header.torikomiSgyId, 1);
    };
    return SaveSlipLines(SalesSlips(), {header.seiId, header.code, header.dateText, header.sgyId}, rows, opts, steps);
}

bool DeleteSlipLine(int seiId, int uriId, QString& Msg) {
    return WriteSlipLines(SalesSlips(), seiId, Msg, true,
                          [&](db::Query& q) { DeleteLineRow(q, SalesSlips(), seiId, uriId); });
}

bool DeleteSlip(int seiId, const QString& denpyoCode, QString& Msg) {
    const QString code = SlipCode9(denpyoCode);
    return WriteSlipLines(SalesSlips(), seiId, Msg, true, [&](db::Query& q) {
        for (int id : LineValues(q, SalesSlips(), "URI_SGYID", seiId, code)) MarkWorkSlip(q, id, 0);
        DeleteSlipRows(q, SalesSlips(), seiId, code);
    });
}

}  // namespace dovra
