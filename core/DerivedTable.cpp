#include "core/DerivedTable.h"

namespace dovra {

bool DbObjectExists(db::Query& q, const DbObject& o) {
    switch (o.kind) {
    case DbObjectKind::Table:
        q.setSQL("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :QNAME");
        break;
    case DbObjectKind::Index:
        q.setSQL("select 1 from RDB$INDICES where RDB$INDEX_NAME = :QNAME");
        break;
    case DbObjectKind::Sequence:
        q.setSQL("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :QNAME");
        break;
    case DbObjectKind::Procedure:
        q.setSQL("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :QNAME");
        break;
    case DbObjectKind::Trigger:
        q.setSQL("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :QNAME");
        break;
    }
    q.param("QNAME").setString(o.name);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

}  // namespace dovra
