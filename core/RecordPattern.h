// One mechanism for every table's record image, reader, clear routine,
// parameter setter and its INSERT / UPDATE / existence statements. A table
// declares its columns once (name, type, field of the record struct); the
// reader, the clear routine, the setter and the statement generators walk
// that declaration, and the registry (core/TableRegistry.h) lets one test
// check every declaration against the database schema.
//
// How to add a table (example: customers, prefix CM):
//
//   struct TMaster_Cust { int CM_ID = 0; QString CM_NAME; Currency CM_ZAN; DateTime CM_INSERT_YMD; };
//   extern TMaster_Cust dtMaster_Cust;                                // the record image
//   const rec::TableDef<TMaster_Cust>& Master_CustDef() {
//       static const rec::TableDef<TMaster_Cust> d{"MASTER_CUST", "CM_ID", {
//           rec::Int("CM_ID", &TMaster_Cust::CM_ID), rec::Str("CM_NAME", &TMaster_Cust::CM_NAME),
//           rec::Cur("CM_ZAN", &TMaster_Cust::CM_ZAN),
//           rec::Date("CM_INSERT_YMD", &TMaster_Cust::CM_INSERT_YMD, rec::kInsertOnly)}};
//       return d; }
//   DOVRA_REGISTER_TABLE(Master_CustDef);                             // in the same .cpp
//   bool DataGet_CM(int id) { return rec::DataGetRecord(Master_CustDef(), UBRAData->IBTransaction_CM,
//                                                       UBRAData->READ_IBQuery_CM, id, dtMaster_Cust); }
//   void DataClear_CM() { rec::ClearRecord(Master_CustDef(), dtMaster_Cust); }
//   void ParamSet_CM(db::Query& q, const TMaster_Cust& r, bool insert) {
//       rec::BindParams(Master_CustDef(), r, q, insert); /* exceptions here */ }
//   bool CheckExsist_CM(int id) { return rec::RecordExists(Master_CustDef(), id); }
//   // statements: rec::InsertSQL(Master_CustDef()), rec::UpdateSQL(Master_CustDef())
//
// Exceptions of a table (a translated value, a parameter set only on insert,
// a column the setter must leave alone) are written beside its declaration:
// flags on the column, or a line after BindParams / an onRow step in the reader.
#pragma once

#include "core/UBRA_DataControl.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dovra::rec {

enum class ColType { Int, Currency, DateTime, String, Text, Blob };

enum ColFlag : unsigned {
    kNone = 0,
    kNoParam = 1,     // in the statements, but bound by the table's own setter (not by BindParams)
    kInsertOnly = 2,  // written only by the insert (left out of the update and not bound for it)
    kReadOnly = 4,    // read into the image only: in no generated statement, never bound
    kKey = 8,         // a further column of the row's key (a line's parent ID): in the update's where, not its set
    kWholeUnits = 16, // a currency column read back in whole units (rounded half to even); written as it is
};

template <class R>
struct Column {
    const char* name;
    ColType type;
    unsigned flags;
    std::variant<int R::*, Currency R::*, DateTime R::*, QString R::*, QByteArray R::*> member;
};

template <class R> Column<R> Int(const char* n, int R::*m, unsigned f = kNone) { return {n, ColType::Int, f, m}; }
template <class R> Column<R> Cur(const char* n, Currency R::*m, unsigned f = kNone) { return {n, ColType::Currency, f, m}; }
template <class R> Column<R> Date(const char* n, DateTime R::*m, unsigned f = kNone) { return {n, ColType::DateTime, f, m}; }
template <class R> Column<R> Str(const char* n, QString R::*m, unsigned f = kNone) { return {n, ColType::String, f, m}; }
// A text blob column.
template <class R> Column<R> Text(const char* n, QString R::*m, unsigned f = kNone) { return {n, ColType::Text, f, m}; }
// A binary blob column.
template <class R> Column<R> Blob(const char* n, QByteArray R::*m, unsigned f = kNone) { return {n, ColType::Blob, f, m}; }

template <class R>
struct TableDef {
    const char* table;  // as written in the reader's statement
    const char* key;    // the column the reader selects by
    std::vector<Column<R>> columns;
    const char* keyParam = "QID";  // the reader's parameter ("QCODE" for jobs)
};

// ---- generated statements ---------------------------------------------------
// Parameters are named "Q" + column, as BindParams sets them. The generators
// take any declaration with `table`, `key` and `columns` (name, flags).

template <class D>
std::string InsertSQL(const D& def) {
    std::string cols, vals;
    for (const auto& c : def.columns) {
        if (c.flags & kReadOnly) continue;
        if (!cols.empty()) { cols += ','; vals += ','; }
        cols += c.name;
        vals += std::string(":Q") + c.name;
    }
    return std::string("insert into ") + def.table + "(" + cols + ") values (" + vals + ")";
}

// Every written column but the key columns and the insert-only ones,
// where key = :Qkey (and each kKey column = :Qcolumn).
template <class D>
std::string UpdateSQL(const D& def) {
    std::string set, where;
    for (const auto& c : def.columns) {
        if (c.flags & (kReadOnly | kInsertOnly)) continue;
        if (c.flags & kKey) {
            where += std::string(c.name) + " = :Q" + c.name + " and ";
            continue;
        }
        if (std::string_view(c.name) == def.key) continue;
        if (!set.empty()) set += ", ";
        set += std::string(c.name) + " = :Q" + c.name;
    }
    return std::string("update ") + def.table + " set " + set + " where " + where + def.key + " = :Q" + def.key;
}

// Selects the key of the row with key = :QID.
template <class D>
std::string ExistsSQL(const D& def) {
    return std::string("Select ") + def.key + " From " + def.table + " where " + def.key + " = :QID";
}

// Whether the row with that key exists, read in a short transaction of its
// own on the main connection. A database error reaches the caller.
template <class D>
bool RecordExists(const D& def, int id) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(ExistsSQL(def));
        q.param("QID").setInt(id);
        q.open();
        return !q.eof();
    });
}

// Every number and date 0, every string and blob empty.
template <class R>
void ClearRecord(const TableDef<R>& def, R& rec) {
    for (const Column<R>& c : def.columns) {
        std::visit([&rec](auto m) { rec.*m = {}; }, c.member);
    }
}

// Copies the current row of `q` into `rec`. A column the row does not carry
// (added by a later schema upgrade) is left as it is.
template <class R>
void ReadRecord(const TableDef<R>& def, const db::Query& q, R& rec) {
    for (const Column<R>& c : def.columns) {
        if (!q.hasField(c.name)) continue;
        db::Field f = q.field(c.name);
        switch (c.type) {
        case ColType::Int: rec.*std::get<int R::*>(c.member) = f.asInt(); break;
        case ColType::Currency: {
            const Currency v = f.asCurrency();
            rec.*std::get<Currency R::*>(c.member) = (c.flags & kWholeUnits) ? Currency::fromInt(v.toScaled(0)) : v;
            break;
        }
        case ColType::DateTime: rec.*std::get<DateTime R::*>(c.member) = f.asDateTime(); break;
        case ColType::String:
        case ColType::Text: rec.*std::get<QString R::*>(c.member) = f.asQString(); break;
        case ColType::Blob: rec.*std::get<QByteArray R::*>(c.member) = QByteArray::fromStdString(f.asBlob()); break;
        }
    }
}

// Sets every parameter "Q" + column that the statement contains from `buf`
// (flags decide the columns left out). Parameters the statement does not
// contain are skipped.
template <class R>
void BindParams(const TableDef<R>& def, const R& buf, db::Query& q, bool insert) {
    for (const Column<R>& c : def.columns) {
        if (c.flags & (kNoParam | kReadOnly)) continue;
        if ((c.flags & kInsertOnly) && !insert) continue;
        const std::string p = std::string("Q") + c.name;
        if (!q.hasParam(p)) continue;
        db::Param& par = q.param(p);
        switch (c.type) {
        case ColType::Int: par.setInt(buf.*std::get<int R::*>(c.member)); break;
        case ColType::Currency: par.setCurrency(buf.*std::get<Currency R::*>(c.member)); break;
        case ColType::DateTime: par.setDateTime(buf.*std::get<DateTime R::*>(c.member)); break;
        case ColType::String: par.setString(buf.*std::get<QString R::*>(c.member)); break;
        case ColType::Text: par.setText(buf.*std::get<QString R::*>(c.member)); break;
        case ColType::Blob: {
            const QByteArray& b = buf.*std::get<QByteArray R::*>(c.member);
            if (b.isEmpty()) par.setNull();
            else par.setBlob(b.toStdString());
            break;
        }
        }
    }
}

// The reader: clears the image, starts the family's read transaction when it
// is not active, selects the row by :QID (def.keyParam) on the family's read query and copies
// it into the image; `onRow(q)` runs on the row before the query closes (for a
// table's exceptions). The transaction is rolled back in every case; a
// database error reaches the caller after the rollback.
template <class R, class OnRow>
bool DataGetRecord(const TableDef<R>& def, db::Transaction& tr, db::Query& q, int id, R& image, OnRow&& onRow) {
    ClearRecord(def, image);
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL(std::string("Select * From ") + def.table + " where " + def.key + " = :" + def.keyParam);
        q.param(def.keyParam).setInt(id);
        q.open();
        const bool found = !q.eof();
        if (found) {
            ReadRecord(def, q, image);
            onRow(q);
        }
        q.close();
        tr.rollback();
        return found;
    } catch (...) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
}

template <class R>
bool DataGetRecord(const TableDef<R>& def, db::Transaction& tr, db::Query& q, int id, R& image) {
    return DataGetRecord(def, tr, q, id, image, [](const db::Query&) {});
}

}  // namespace dovra::rec
