#include "core/DB_TABLE_UPDATE.h"

#include "core/Messages.h"
#include "core/SeikyuKingaku.h"
#include "core/UBRA_DataControl.h"
#include "core/UriageNenkei.h"
#include "platform/DateTime.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dovra {
namespace {

enum class Def { Int, Text, DateTime, Numeric };

struct Column {
    const char* name;
    const char* type;  // as in ALTER TABLE ... ADD
    Def def;
    int intValue = 0;              // Int default
    const char* textValue = "";    // Text default
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

// A key or index the step adds. A primary key counts as there when the
// table has any.
enum class KeyKind { Primary, Unique, DescendingIndex };
struct Key {
    const char* table;
    const char* name;
    KeyKind kind;
    const char* columns;
};

// An index the step drops: another index serves every statement that used
// it, and with forced writes each index a save changes costs a synchronous
// page write. It goes only while `servedBy` is there.
struct Drop {
    const char* table;
    const char* name;
    const char* servedBy;
};

struct Step {
    const char* version;
    // Fails while the step's objects are missing. It runs at every start, so
    // it reads a row at most: a condition on a column without an index made
    // the engine read the whole table to find nothing.
    const char* probe;
    std::vector<Table> tables;
    std::vector<Key> keys = {};
    const DerivedTable* derived = nullptr;  // a table the database keeps (core/DerivedTable.h)
    std::vector<Drop> drops = {};
    bool nenkeiUnkeyed = false;  // their change rows without key and sequence
};

constexpr const char* kV20 = "VARCHAR(20) CHARACTER SET UNICODE_FSS";
constexpr const char* kV30 = "VARCHAR(30) CHARACTER SET UNICODE_FSS";
constexpr const char* kV10 = "VARCHAR(10) CHARACTER SET UNICODE_FSS";
constexpr const char* kV40 = "VARCHAR(40) CHARACTER SET UNICODE_FSS";
constexpr const char* kV60 = "VARCHAR(60) CHARACTER SET UNICODE_FSS";
constexpr const char* kV100 = "VARCHAR(100) CHARACTER SET UNICODE_FSS";
constexpr const char* kMemo = "BLOB SUB_TYPE 1 CHARACTER SET UNICODE_FSS";
constexpr const char* kTs = "TIMESTAMP";
constexpr const char* kInt = "INTEGER";
constexpr const char* kNum = "NUMERIC(15,0)";

Column text(const char* n, const char* t, const char* v = "") { return {n, t, Def::Text, 0, v}; }
Column integer(const char* n, int v) { return {n, kInt, Def::Int, v, ""}; }
Column stamp(const char* n) { return {n, kTs, Def::DateTime, 0, ""}; }
Column numeric(const char* n) { return {n, kNum, Def::Numeric, 0, ""}; }

const Step& StepOf(DBUpdateStep s) {
    static const Step v321{
        "3.2.1",
        "Select SI_TAX_NOT_PRINT_IKBN_SHR from SYSTEM_INFO",
        {
            {"SYSTEM_INFO", {integer("SI_TAX_NOT_PRINT_IKBN_SHR", 0), text("SI_VERSION", kV20, kSchemaVersionText)}},
            {"SEIKYU",
             {stamp("SEI_PRINT_NOHINHSYO_YMD"), stamp("SEI_PRINT_RYOSYUSYO_YMD"),
              text("SEI_TITLE01", kV30, "請　求　書"), text("SEI_TITLE02", kV30, "下記の通りご請求申し上げます。"),
              text("SEI_TITLE03", kV30, "ご請求金額"), integer("SEI_PRINT01_IKBN", 1),
              integer("SEI_PRINT02_IKBN", 1)}},
            {"SHIHARAI",
             {text("SHR_TITLE01", kV30, "支払明細書"), text("SHR_TITLE02", kV30, "下記の通りお支払い申し上げます。"),
              text("SHR_TITLE03", kV30, "お支払金額")}},
        }};
    // URI_SORT_KM's default depends on the row; see FillDefaults.
    static const Step v321_02{
        "3.2.1_02", "Select URI_SORT_KM from URIAGE", {{"URIAGE", {integer("URI_SORT_KM", 0)}}}};
    static const Step v400{
        "4.0.0",
        "Select SEI_PRINT_UCHIWAKESYO_YMD from SEIKYU",
        {
            {"SEIKYU", {stamp("SEI_PRINT_UCHIWAKESYO_YMD"), stamp("SEI_PRINT_MITSUMORISYO_YMD")}},
            {"MASTER_KOUJI",
             {
                 text("KM_ORDER_NAME", kV100), text("KM_MOTOUKE_NAME", kV100),
                 text("KM_POSTNO_GENBA", kV20), text("KM_TEL_GENBA", kV60), text("KM_FAX_GENBA", kV60),
                 text("KM_TANTOSYA_TEL", kV60), text("KM_TANTOSYA_MAIL", kV100),
                 text("KM_TANTOSYA_MEMO", kMemo), text("KM_TANTOSYA_NAME2", kV60),
                 text("KM_TANTOSYA_TEL2", kV60), text("KM_TANTOSYA_MAIL2", kV100),
                 text("KM_TANTOSYA_MEMO2", kMemo), text("KM_TANTOSYA_NAME3", kV60),
                 text("KM_TANTOSYA_TEL3", kV60), text("KM_TANTOSYA_MAIL3", kV100),
                 text("KM_TANTOSYA_MEMO3", kMemo), text("KM_H_KENCHIKU", kV40),
                 text("KM_H_ZEI_SKBN", kV10), text("KM_H_ORDER_NAME", kV100),
                 text("KM_H_SUB_SKBN", kV10), text("KM_H_JV_SKBN", kV10, "0"),
                 text("KM_H_NAME", kV100), text("KM_H_KEN_GENBA", kV60), text("KM_H_SHI_GENBA", kV60),
                 text("KM_H_GIJYUTSUSHA_NAME", kV60), text("KM_H_GIJYUTSUSHA_SKBN", kV10),
                 stamp("KM_H_KEIYAKU_YMD"), numeric("KM_H_KEIYAKU_KINGAKU"),
                 stamp("KM_H_TSUIKA_YMD1"), numeric("KM_H_TSUIKA_KINGAKU1"),
                 stamp("KM_H_TSUIKA_YMD2"), numeric("KM_H_TSUIKA_KINGAKU2"),
                 stamp("KM_H_TSUIKA_YMD3"), numeric("KM_H_TSUIKA_KINGAKU3"),
                 numeric("KM_H_SUM_KEIYAKU_KINGAKU"), numeric("KM_H_CUR_KEIYAKU_KINGAKU"),
                 text("KM_H_UCHI_SKBN", kV10), numeric("KM_H_SUM_KEIYAKU_KINGAKU_UCHI"),
                 numeric("KM_H_CUR_KEIYAKU_KINGAKU_UCHI"), text("KM_H_CHAKOU_YM", kV10),
                 text("KM_H_KANSEI_YOTEI_YM", kV10), text("KM_H_KANSEI_YM", kV10),
                 text("KM_H_SCALE", kV100), text("KM_H_GYOMU", kV100),
             }},
        }};
    // Keys only: the probe always passes, the missing keys tell.
    static const Step v410{"4.1.0",
                           "Select SEI_ID from SEIKYU where SEI_ID = 0",
                           {},
                           {{"SEIKYU", "PK_SEIKYU", KeyKind::Primary, "SEI_ID"},
                            {"SEIKYU", "UQ_SEIKYU_CODE", KeyKind::Unique, "SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN"},
                            // the largest slip code is read on every new slip
                            {"URIAGE", "IDX_URI_DENPYO_CODE_DESC", KeyKind::DescendingIndex, "URI_DENPYO_CODE"},
                            // the largest invoice ID is read on every new invoice (save, split, month change)
                            {"SEIKYU", "IDX_SEI_ID_DESC", KeyKind::DescendingIndex, "SEI_ID"},
                            // the same for payment slips, and the largest link-row ID
                            {"MEISAI", "IDX_MEI_DENPYO_CODE_DESC", KeyKind::DescendingIndex, "MEI_DENPYO_CODE"},
                            {"SHIHARAI_KOUJI", "IDX_SHRK_ID_DESC", KeyKind::DescendingIndex, "SHRK_ID"}}};
    // The yearly sales totals with the triggers that keep them, then their
    // first fill from the lines.
    static const Step v420{"4.2.0", "Select first 1 UNK_ID from URIAGE_NENKEI", {}, {}, &UriageNenkeiDerived()};
    // Indexes only: the probe always passes, the indexes still there tell.
    static const Step v430{"4.3.0",
                           "Select first 1 URI_ID from URIAGE",
                           {},
                           {},
                           nullptr,
                           {// a slip's lines are read by invoice and code (the primary key's first
                            // column), the largest code through the descending index, which also
                            // finds one code
                            {"URIAGE", "IDX_URI_DENPYO_CODE", "IDX_URI_DENPYO_CODE_DESC"},
                            // the first two columns of the invoice code's unique key
                            {"SEIKYU", "IDX_SEI_CODE", "UQ_SEIKYU_CODE"}},
                           true};
    // Each invoice's amount with its customer and month, kept by a trigger,
    // then their first fill from the invoices.
    static const Step v440{"4.4.0", "Select first 1 SKG_SEIID from SEIKYU_KINGAKU", {}, {}, &SeikyuKingakuDerived()};
    switch (s) {
    case DBUpdateStep::V321: return v321;
    case DBUpdateStep::V321_02: return v321_02;
    case DBUpdateStep::V400: return v400;
    case DBUpdateStep::V410: return v410;
    case DBUpdateStep::V420: return v420;
    case DBUpdateStep::V430: return v430;
    case DBUpdateStep::V440: break;
    }
    return v440;
}

// Marks a column whose existing rows have not yet received their default.
// It is set in the transaction that adds the column and cleared in the one
// that fills it, so an interrupted step is recognised and finished.
constexpr const char* kPendingMark = "dovra: defaults pending";

// Open check sessions (DBUpdateCheckSession): while one is open the checks
// share one transaction of IBTransaction_CHK instead of one each.
int g_checkSessions = 0;

// Starts the checks' transaction (a fresh one outside a session).
void BeginCheckRead(TUBRAData& d) {
    if (g_checkSessions == 0) TUBRAData::RollbackQuietly(d.IBTransaction_CHK);
    TUBRAData::StartIfInactive(d.IBTransaction_CHK);
}

// Ends it, unless a session keeps it for the next check.
void EndCheckRead(TUBRAData& d) {
    if (g_checkSessions == 0) TUBRAData::RollbackQuietly(d.IBTransaction_CHK);
}

// Runs `read(q)` with the checks' query in the checks' transaction; an error
// closes the query, rolls the transaction back and propagates.
template <class F>
auto CheckRead(F&& read) {
    TUBRAData& d = *UBRAData;
    BeginCheckRead(d);
    try {
        d.IBQuery_CHK.close();
        auto result = read(d.IBQuery_CHK);
        d.IBQuery_CHK.close();
        EndCheckRead(d);
        return result;
    } catch (...) {
        try { d.IBQuery_CHK.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(d.IBTransaction_CHK);
        throw;
    }
}

// A definition (its text as it stands: procedure bodies name variables with
// ':') in a transaction of its own, committed.
void RunDefinition(const std::string& ddl) {
    TUBRAData& d = *UBRAData;
    TUBRAData::StartIfInactive(d.UbraIBTransaction);
    d.UPD_IBQuery.setRawSQL(ddl);
    d.UPD_IBQuery.execute();
    d.UPD_IBQuery.close();
    d.UbraIBTransaction.commit();
}

// The columns a table has now, with whether their defaults are still pending.
std::map<std::string, bool> ExistingColumns(const char* table) {
    return CheckRead([&](db::Query& q) {
        std::map<std::string, bool> names;
        q.setSQL("select RDB$FIELD_NAME, RDB$DESCRIPTION from RDB$RELATION_FIELDS "
                 "where RDB$RELATION_NAME = :QTABLE");
        q.param("QTABLE").setString(table);
        q.open();
        while (!q.eof()) {
            std::string n = q.field(0).asString();
            while (!n.empty() && n.back() == ' ') n.pop_back();
            names[n] = !q.field(1).isNull() && q.field(1).asBlob() == kPendingMark;
            q.next();
        }
        return names;
    });
}

std::vector<const Column*> MissingOf(const Table& t, std::vector<const Column*>* pending = nullptr) {
    std::map<std::string, bool> have = ExistingColumns(t.name);
    std::vector<const Column*> out;
    for (const Column& c : t.columns) {
        auto it = have.find(c.name);
        if (it == have.end()) out.push_back(&c);
        else if (it->second && pending) pending->push_back(&c);
    }
    return out;
}

void Run(db::Query& q, const std::string& sql) {
    q.close();
    q.setSQL(sql);
    q.execute();
    q.close();
}

void BindDefault(db::Query& q, const Column& c) {
    db::Param& p = q.param(std::string("Q") + c.name);
    switch (c.def) {
    case Def::Int: p.setInt(c.intValue); break;
    case Def::Numeric: p.setCurrency(Currency()); break;
    case Def::DateTime: p.setDateTime(DateTime()); break;
    case Def::Text: p.setText(std::string(c.textValue)); break;
    }
}

// Gives every NULL of the table's step columns its default (values already
// set stay) and clears the pending marks, all in one transaction.
void FillDefaults(const Table& t) {
    std::vector<const Column*> pending;
    MissingOf(t, &pending);
    TUBRAData& d = *UBRAData;
    db::Query& q = d.UPD_IBQuery;
    TUBRAData::StartIfInactive(d.UbraIBTransaction);
    if (std::string(t.name) == "URIAGE") {
        // Lines without a job sort first (0), lines with one after them (999).
        q.close();
        q.setSQL("update URIAGE set URI_SORT_KM = :QURI_SORT_KM where URI_SORT_KM is null "
                 "and (URI_KMID is null or URI_KMID <= 0)");
        q.param("QURI_SORT_KM").setInt(0);
        q.execute();
        q.close();
        q.setSQL("update URIAGE set URI_SORT_KM = :QURI_SORT_KM where URI_SORT_KM is null "
                 "and URI_KMID > 0");
        q.param("QURI_SORT_KM").setInt(999);
        q.execute();
    } else {
        // One statement per column, so that a column's NULLs are filled
        // without touching the other columns of the same row.
        for (const Column& c : t.columns) {
            q.close();
            q.setSQL(std::string("update ") + t.name + " set " + c.name + " = :Q" + c.name + " where " +
                     c.name + " is null");
            BindDefault(q, c);
            q.execute();
        }
    }
    for (const Column* c : pending) Run(q, std::string("comment on column ") + t.name + "." + c->name + " is null");
    q.close();
    d.UbraIBTransaction.commit();
}

bool KeyExists(const Key& k) {
    return CheckRead([&](db::Query& q) {
        switch (k.kind) {
        case KeyKind::Primary:
            q.setSQL("select 1 from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :QTABLE "
                     "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
            break;
        case KeyKind::Unique:
            q.setSQL("select 1 from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :QTABLE "
                     "and RDB$CONSTRAINT_NAME = :QNAME");
            break;
        case KeyKind::DescendingIndex:
            q.setSQL("select 1 from RDB$INDICES where RDB$RELATION_NAME = :QTABLE "
                     "and RDB$INDEX_NAME = :QNAME");
            break;
        }
        q.param("QTABLE").setString(k.table);
        if (k.kind != KeyKind::Primary) q.param("QNAME").setString(k.name);
        q.open();
        return !q.eof();
    });
}

// A primary or unique key cannot go on while stored rows already share its
// values (saved by two machines at once before the key existed). Those rows
// are left as they are: their numbers may stand on printed documents. The key
// is then left off; new numbers are still taken inside the writing
// transaction behind the numbering gate.
bool KeyBlocked(const Key& k) {
    if (k.kind == KeyKind::DescendingIndex) return false;
    return CheckRead([&](db::Query& q) {
        q.setSQL(std::string("select first 1 1 from ") + k.table + " group by " + k.columns + " having count(*) > 1");
        q.open();
        return !q.eof();
    });
}

void AddKeys(const Step& step) {
    TUBRAData& d = *UBRAData;
    for (const Key& k : step.keys) {
        if (KeyExists(k) || KeyBlocked(k)) continue;
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        if (k.kind == KeyKind::DescendingIndex)
            Run(d.UPD_IBQuery, std::string("create descending index ") + k.name + " on " + k.table + " (" +
                                   k.columns + ")");
        else
            Run(d.UPD_IBQuery, std::string("alter table ") + k.table + " add constraint " + k.name +
                                   (k.kind == KeyKind::Primary ? " primary key (" : " unique (") + k.columns + ")");
        d.UbraIBTransaction.commit();
    }
}

bool IndexExists(const char* name) {
    return CheckRead([&](db::Query& q) {
        q.setSQL("select 1 from RDB$INDICES where RDB$INDEX_NAME = :QNAME");
        q.param("QNAME").setString(name);
        q.open();
        return !q.eof();
    });
}

// Whether the step has still to drop the index.
bool DropDue(const Drop& x) { return IndexExists(x.name) && IndexExists(x.servedBy); }

// What the totals' rows still have of their numbering: the procedures that
// number them, and the key.
std::pair<std::vector<const DbObject*>, bool> NenkeiNumbering() {
    return CheckRead([](db::Query& q) {
        std::pair<std::vector<const DbObject*>, bool> out{{}, false};
        if (DbObjectExists(q, UriageNenkeiObjects().front())) {
            out.first = NenkeiProceduresToRenew(q);
            out.second = NenkeiKeyThere(q);
        }
        return out;
    });
}

// The procedures first, so that no row is numbered 0 while the key is there.
void UnkeyNenkei() {
    TUBRAData& d = *UBRAData;
    const auto [procedures, key] = NenkeiNumbering();
    for (const DbObject* o : procedures) {
        static constexpr std::string_view kCreate = "CREATE PROCEDURE";
        const std::string_view body = std::string_view(o->ddl).substr(kCreate.size());
        RunDefinition(std::string("CREATE OR ALTER PROCEDURE").append(body));
    }
    if (key) {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        Run(d.UPD_IBQuery, std::string("alter table ") + kNenkeiTable + " drop constraint PK_URIAGE_NENKEI");
        d.UbraIBTransaction.commit();
    }
}

void DropIndexes(const Step& step) {
    TUBRAData& d = *UBRAData;
    for (const Drop& x : step.drops) {
        if (!DropDue(x)) continue;
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        Run(d.UPD_IBQuery, std::string("drop index ") + x.name);
        d.UbraIBTransaction.commit();
    }
}

// The objects of the derived table that the database lacks, and whether
// its first fill is still to come; read through IBQuery_CHK.
std::pair<std::vector<const DbObject*>, bool> DerivedMissing(const DerivedTable& t) {
    return CheckRead([&](db::Query& q) {
        std::pair<std::vector<const DbObject*>, bool> out{{}, false};
        for (const DbObject& o : t.objects())
            if (!DbObjectExists(q, o)) out.first.push_back(&o);
        out.second = !t.ready(q);
        return out;
    });
}

void AddDerived(const DerivedTable& t) {
    TUBRAData& d = *UBRAData;
    const auto [missing, fillDue] = DerivedMissing(t);
    for (const DbObject* o : missing) RunDefinition(o->ddl);
    if (!fillDue) return;
    // The rows written by the triggers before this fill are replaced by it.
    TUBRAData::StartIfInactive(d.UbraIBTransaction);
    t.fill(d.UPD_IBQuery);
    d.UPD_IBQuery.close();
    d.UbraIBTransaction.commit();
}

bool RunStep(DBUpdateStep s) {
    const Step& step = StepOf(s);
    TUBRAData& d = *UBRAData;
    // 1. columns: one alter statement per table, committed at once
    try {
        TUBRAData::StartIfInactive(d.UbraIBTransaction);
        d.UPD_IBQuery.close();
        for (const Table& t : step.tables) {
            std::vector<const Column*> missing = MissingOf(t);
            if (missing.empty()) continue;
            std::string sql = std::string("alter table ") + t.name;
            for (size_t i = 0; i < missing.size(); ++i)
                sql += std::string(i ? ", add " : " add ") + missing[i]->name + " " + missing[i]->type;
            TUBRAData::StartIfInactive(d.UbraIBTransaction);
            Run(d.UPD_IBQuery, sql);
            for (const Column* c : missing)
                Run(d.UPD_IBQuery, std::string("comment on column ") + t.name + "." + c->name + " is '" +
                                       kPendingMark + "'");
            d.UbraIBTransaction.commit();
        }
    } catch (...) {
        d.UPD_IBQuery.close();
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        ShowMsgBox(QStringLiteral("Already add Version %1 !").arg(step.version));
        return false;
    }
    // 2. defaults for the rows that are there
    try {
        for (const Table& t : step.tables) FillDefaults(t);
        AddKeys(step);
        if (step.derived) AddDerived(*step.derived);
        DropIndexes(step);
        if (step.nenkeiUnkeyed) UnkeyNenkei();
    } catch (...) {
        d.UPD_IBQuery.close();
        TUBRAData::RollbackQuietly(d.UbraIBTransaction);
        ShowMsgBox(QStringLiteral("Update Error Version %1 !").arg(step.version));
        return false;
    }
    return true;
}

}  // namespace

bool DBUpdate_321() { return RunStep(DBUpdateStep::V321); }
bool DBUpdate_321_02() { return RunStep(DBUpdateStep::V321_02); }
bool DBUpdate_400() { return RunStep(DBUpdateStep::V400); }
bool DBUpdate_410() { return RunStep(DBUpdateStep::V410); }
bool DBUpdate_420() { return RunStep(DBUpdateStep::V420); }
bool DBUpdate_430() { return RunStep(DBUpdateStep::V430); }
bool DBUpdate_440() { return RunStep(DBUpdateStep::V440); }

bool DBUpdateRun(DBUpdateStep step) {
    switch (step) {
    case DBUpdateStep::V321: return DBUpdate_321();
    case DBUpdateStep::V321_02: return DBUpdate_321_02();
    case DBUpdateStep::V400: return DBUpdate_400();
    case DBUpdateStep::V410: return DBUpdate_410();
    case DBUpdateStep::V420: return DBUpdate_420();
    case DBUpdateStep::V430: return DBUpdate_430();
    case DBUpdateStep::V440: break;
    }
    return DBUpdate_440();
}

DBUpdateCheckSession::DBUpdateCheckSession() { ++g_checkSessions; }

DBUpdateCheckSession::~DBUpdateCheckSession() {
    if (--g_checkSessions == 0 && UBRAData) TUBRAData::RollbackQuietly(UBRAData->IBTransaction_CHK);
}

bool DBUpdateCheckSession::open() { return g_checkSessions > 0; }

QString DBUpdateProbeSQL(DBUpdateStep step) { return QString::fromUtf8(StepOf(step).probe); }

QStringList DBUpdateMissingColumns(DBUpdateStep step) {
    QStringList out;
    for (const Table& t : StepOf(step).tables)
    {
        std::vector<const Column*> pending;
        for (const Column* c : MissingOf(t, &pending))
            out << QString::fromUtf8(t.name) + "." + QString::fromUtf8(c->name);
        for (const Column* c : pending)
            out << QString::fromUtf8(t.name) + "." + QString::fromUtf8(c->name) + " (defaults pending)";
    }
    for (const Key& k : StepOf(step).keys)
        if (!KeyExists(k) && !KeyBlocked(k))
            out << QString::fromUtf8(k.table) + "." + QString::fromUtf8(k.name) + " (key)";
    if (const DerivedTable* t = StepOf(step).derived) {
        const auto [missing, fillDue] = DerivedMissing(*t);
        for (const DbObject* o : missing) out << QString::fromUtf8(o->name) + " (object)";
        if (fillDue) out << QString::fromUtf8(t->table) + " (fill pending)";
    }
    for (const Drop& x : StepOf(step).drops)
        if (DropDue(x)) out << QString::fromUtf8(x.table) + "." + QString::fromUtf8(x.name) + " (index to drop)";
    if (StepOf(step).nenkeiUnkeyed) {
        const auto [procedures, key] = NenkeiNumbering();
        for (const DbObject* o : procedures) out << QString::fromUtf8(o->name) + " (procedure to renew)";
        if (key) out << QString::fromUtf8(kNenkeiTable) + ".PK_URIAGE_NENKEI (key to drop)";
    }
    return out;
}

}  // namespace dovra
