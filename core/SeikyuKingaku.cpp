#include "core/SeikyuKingaku.h"

namespace dovra {

namespace {

constexpr const char* kFilledMark = "dovra: filled";

}  // namespace

const std::vector<DbObject>& SeikyuKingakuObjects() {
    static const std::vector<DbObject> objects = {
        // The month and the amounts with the types of SEI_SEIKYUYM,
        // SEI_SEIKYU_KINGAKU and SEI_URIAGE_KINGAKU_GOUKEI, so that a range
        // and a sum give what the invoices give.
        {"SEIKYU_KINGAKU", DbObjectKind::Table,
         "CREATE TABLE SEIKYU_KINGAKU ("
         " SKG_SEIID INTEGER NOT NULL,"
         " SKG_CMID INTEGER,"
         " SKG_KMID INTEGER,"
         " SKG_SEIKYUYM VARCHAR(10) CHARACTER SET UNICODE_FSS,"
         " SKG_KINGAKU NUMERIC(18,4),"
         " SKG_URIAGE_KINGAKU NUMERIC(18,4),"
         " CONSTRAINT PK_SEIKYU_KINGAKU PRIMARY KEY (SKG_SEIID))"},
        {"IDX_SKG_SEIKYUYM", DbObjectKind::Index,
         "CREATE INDEX IDX_SKG_SEIKYUYM ON SEIKYU_KINGAKU (SKG_SEIKYUYM)"},
        {"SEIKYU_KINGAKU_AIUD", DbObjectKind::Trigger,
         "CREATE TRIGGER SEIKYU_KINGAKU_AIUD FOR SEIKYU AFTER INSERT OR UPDATE OR DELETE POSITION 1\n"
         "AS\n"
         "BEGIN\n"
         "  IF (UPDATING AND NEW.SEI_ID = OLD.SEI_ID AND NEW.SEI_CMID IS NOT DISTINCT FROM OLD.SEI_CMID"
         " AND NEW.SEI_KMID IS NOT DISTINCT FROM OLD.SEI_KMID"
         " AND NEW.SEI_SEIKYUYM IS NOT DISTINCT FROM OLD.SEI_SEIKYUYM"
         " AND NEW.SEI_SEIKYU_KINGAKU IS NOT DISTINCT FROM OLD.SEI_SEIKYU_KINGAKU"
         " AND NEW.SEI_URIAGE_KINGAKU_GOUKEI IS NOT DISTINCT FROM OLD.SEI_URIAGE_KINGAKU_GOUKEI) THEN EXIT;\n"
         "  IF (DELETING OR (UPDATING AND NEW.SEI_ID <> OLD.SEI_ID)) THEN\n"
         "    DELETE FROM SEIKYU_KINGAKU WHERE SKG_SEIID = OLD.SEI_ID;\n"
         "  IF (NOT DELETING) THEN\n"
         "    UPDATE OR INSERT INTO SEIKYU_KINGAKU (SKG_SEIID, SKG_CMID, SKG_KMID, SKG_SEIKYUYM, SKG_KINGAKU,"
         " SKG_URIAGE_KINGAKU) VALUES (NEW.SEI_ID, NEW.SEI_CMID, NEW.SEI_KMID, NEW.SEI_SEIKYUYM,"
         " NEW.SEI_SEIKYU_KINGAKU, NEW.SEI_URIAGE_KINGAKU_GOUKEI) MATCHING (SKG_SEIID);\n"
         "END"},
    };
    return objects;
}

bool SeikyuKingakuReady(db::Query& q) {
    q.setSQL("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'SEIKYU_KINGAKU'"
             " and cast(RDB$DESCRIPTION as varchar(40)) = :QMARK");
    q.param("QMARK").setString(kFilledMark);
    q.open();
    const bool ready = !q.eof();
    q.close();
    return ready;
}

InvoiceAmounts InvoiceAmountsOf(db::Query& q) {
    if (SeikyuKingakuReady(q))
        return {"SEIKYU_KINGAKU", "SKG_SEIID", "SKG_CMID", "SKG_KMID", "SKG_SEIKYUYM", "SKG_KINGAKU", "SKG_URIAGE_KINGAKU"};
    return {"SEIKYU", "SEI_ID", "SEI_CMID", "SEI_KMID", "SEI_SEIKYUYM", "SEI_SEIKYU_KINGAKU", "SEI_URIAGE_KINGAKU_GOUKEI"};
}

void SeikyuKingakuFill(db::Query& q) {
    q.setSQL("delete from SEIKYU_KINGAKU");
    q.execute();
    q.setSQL("insert into SEIKYU_KINGAKU (SKG_SEIID, SKG_CMID, SKG_KMID, SKG_SEIKYUYM, SKG_KINGAKU, SKG_URIAGE_KINGAKU)"
             " select SEI_ID, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, SEI_SEIKYU_KINGAKU, SEI_URIAGE_KINGAKU_GOUKEI from SEIKYU");
    q.execute();
    q.setSQL(std::string("comment on table SEIKYU_KINGAKU is '") + kFilledMark + "'");
    q.execute();
}

const DerivedTable& SeikyuKingakuDerived() {
    static const DerivedTable t{kSeikyuKingakuTable, &SeikyuKingakuObjects, &SeikyuKingakuReady, &SeikyuKingakuFill};
    return t;
}

}  // namespace dovra
