// The registry of table declarations: every record's rec::TableDef is
// registered here once (DOVRA_REGISTER_TABLE beside its declaration), so that
// one test can check every declared column, key and generated statement
// against the database schema, and tools can list what the program writes.
#pragma once

#include "core/RecordPattern.h"

#include <string>
#include <vector>

namespace dovra::rec {

// A declaration without its record type: what the schema check needs.
struct TableInfo {
    struct Col {
        const char* name;
        unsigned flags;
    };
    const char* table;
    const char* key;
    std::vector<Col> columns;
};

// Every registered declaration, in registration order.
const std::vector<TableInfo>& RegisteredTables();

// Adds a declaration (once per table name; a second registration of the same
// table is ignored). Returns true so that it can initialise a constant.
bool RegisterTableInfo(TableInfo info);

template <class R>
bool RegisterTable(const TableDef<R>& def) {
    TableInfo info{def.table, def.key, {}};
    for (const Column<R>& c : def.columns) info.columns.push_back({c.name, c.flags});
    return RegisterTableInfo(std::move(info));
}

}  // namespace dovra::rec

// Registers the declaration returned by `defFn()` when the program starts.
// Write it at namespace scope in the .cpp that holds the declaration.
#define DOVRA_REGISTER_TABLE(defFn) \
    [[maybe_unused]] static const bool dovraTableRegistered_##defFn = ::dovra::rec::RegisterTable(defFn())
