// A table the database keeps from other tables through its own triggers, in
// the transaction that changes them, so that a summary reads a few narrow
// rows instead of the wide rows they come from. Its objects are made by an
// upgrade step in their order, then the table is filled once from what is
// there; a mark row tells that the fill is done, and until it is there the
// readers go to the rows the table comes from.
#pragma once

#include "platform/db/Database.h"

#include <vector>

namespace dovra {

enum class DbObjectKind { Table, Index, Sequence, Procedure, Trigger };
struct DbObject {
    const char* name;
    DbObjectKind kind;
    const char* ddl;
};

// Whether the object is in the database (read through `q`, whose
// transaction is active).
bool DbObjectExists(db::Query& q, const DbObject& o);

struct DerivedTable {
    const char* table;
    // What the database needs, in the order of creation; the table first.
    const std::vector<DbObject>& (*objects)();
    // The first fill's mark is there (false without the table).
    bool (*ready)(db::Query& q);
    // The first fill, in `q`'s transaction (the caller commits): the rows the
    // triggers wrote before it are replaced, the mark is written.
    void (*fill)(db::Query& q);
};

}  // namespace dovra
