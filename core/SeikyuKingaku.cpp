#include "core/SeikyuKingaku.h"

namespace dovra {

const std::vector<DbObject>& SeikyuKingakuObjects() {
    static const std::vector<DbObject> objects = {
        // The month and the amount with the types of SEI_SEIKYUYM and
        // SEI_SEIKYU_KINGAKU, so that a range and a sum give what the
        // invoices give.
        {"SEIKYU_KINGAKU", DbObjectKind::Table,
         "CREATE TABLE SEIKYU_KINGAKU ("
         " SKG_SEIID INTEGER NOT NULL,"
         " SKG_CMID INTEGER,"
         " SKG_SEIKYUYM VARCHAR(10) CHARACTER SET UNICODE_FSS,"
         " SKG_KINGAKU NUMERIC(18,4),"
         " CONSTRAINT PK_SEIKYU_KINGAKU PRIMARY KEY (SKG_SEIID))"},
        {"IDX_SKG_SEIKYUYM", DbObjectKind::Index,
         "CREATE INDEX IDX_SKG_SEIKYUYM ON SEIKYU_KINGAKU (SKG_SEIKYUYM)"},
        {"SEIKYU_KINGAKU_AIUD", DbObjectKind::Trigger,
         "CREATE TRIGGER SEIKYU_KINGAKU_AIUD FOR SEIKYU AFTER INSERT OR UPDATE OR DELETE POSITION 1\n"
         "AS\n"
         "BEGIN\n"
         "  IF (UPDATING AND NEW.SEI_ID = OLD.SEI_ID AND NEW.SEI_CMID IS NOT DISTINCT FROM OLD.SEI_CMID"
         " AND NEW.SEI_SEIKYUYM IS NOT DISTINCT FROM OLD.SEI_SEIKYUYM"
         " AND NEW.SEI_SEIKYU_KINGAKU IS NOT DISTINCT FROM OLD.SEI_SEIKYU_KINGAKU) THEN EXIT;\n"
         "  IF (NOT INSERTING AND OLD.SEI_ID > 0 AND (DELETING OR NEW.SEI_ID <> OLD.SEI_ID)) THEN\n"
         "    DELETE FROM SEIKYU_KINGAKU WHERE SKG_SEIID = OLD.SEI_ID;\n"
         "  IF (NOT DELETING AND NEW.SEI_ID > 0) THEN\n"
         "    UPDATE OR INSERT INTO SEIKYU_KINGAKU (SKG_SEIID, SKG_CMID, SKG_SEIKYUYM, SKG_KINGAKU)"
         " VALUES (NEW.SEI_ID, NEW.SEI_CMID, NEW.SEI_SEIKYUYM, NEW.SEI_SEIKYU_KINGAKU) MATCHING (SKG_SEIID);\n"
         "END"},
    };
    return objects;
}

bool SeikyuKingakuReady(db::Query& q) {
    if (!DbObjectExists(q, SeikyuKingakuObjects().front())) return false;
    q.setSQL("select 1 from SEIKYU_KINGAKU where SKG_SEIID = 0");
    q.open();
    const bool ready = !q.eof();
    q.close();
    return ready;
}

void SeikyuKingakuFill(db::Query& q) {
    q.setSQL("delete from SEIKYU_KINGAKU");
    q.execute();
    q.setSQL("insert into SEIKYU_KINGAKU (SKG_SEIID, SKG_CMID, SKG_SEIKYUYM, SKG_KINGAKU)"
             " select SEI_ID, SEI_CMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU from SEIKYU where SEI_ID > 0");
    q.execute();
    q.setSQL("insert into SEIKYU_KINGAKU (SKG_SEIID, SKG_CMID, SKG_SEIKYUYM, SKG_KINGAKU) values (0, null, null, null)");
    q.execute();
}

const DerivedTable& SeikyuKingakuDerived() {
    static const DerivedTable t{kSeikyuKingakuTable, &SeikyuKingakuObjects, &SeikyuKingakuReady, &SeikyuKingakuFill};
    return t;
}

}  // namespace dovra
