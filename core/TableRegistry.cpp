#include "core/TableRegistry.h"

#include <cstring>

namespace dovra::rec {

namespace {
std::vector<TableInfo>& registry() {
    static std::vector<TableInfo> r;
    return r;
}
}  // namespace

const std::vector<TableInfo>& RegisteredTables() { return registry(); }

bool RegisterTableInfo(TableInfo info) {
    for (const TableInfo& t : registry())
        if (qstricmp(t.table, info.table) == 0) return true;
    registry().push_back(std::move(info));
    return true;
}

}  // namespace dovra::rec
