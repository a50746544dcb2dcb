#include "core/UriageNenkei.h"

#include "core/UBRA_DataControl.h"
#include "platform/DateTime.h"

namespace dovra {

namespace {

constexpr const char* kCols =
    "UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN, UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN";

}  // namespace

const std::vector<DbObject>& UriageNenkeiObjects() {
    static const std::vector<DbObject> objects = {
        {"URIAGE_NENKEI", DbObjectKind::Table,
         "CREATE TABLE URIAGE_NENKEI ("
         " UNK_ID BIGINT NOT NULL,"
         " UNK_NEN INTEGER NOT NULL,"
         " UNK_TSUKI INTEGER NOT NULL,"
         " UNK_GMCODE VARCHAR(20) CHARACTER SET UNICODE_FSS,"
         " UNK_KANMIN_SKBN VARCHAR(10) CHARACTER SET UNICODE_FSS,"
         " UNK_JUCHU_SKBN VARCHAR(20) CHARACTER SET UNICODE_FSS,"
         " UNK_KINGAKU NUMERIC(18,4),"
         " UNK_SURYO NUMERIC(18,4),"
         " UNK_KENSU INTEGER NOT NULL,"
         " UNK_MATOME_IKBN INTEGER NOT NULL)"},
        {"IDX_UNK_NEN", DbObjectKind::Index, "CREATE INDEX IDX_UNK_NEN ON URIAGE_NENKEI (UNK_NEN, UNK_TSUKI)"},
        {"IDX_UNK_MATOME", DbObjectKind::Index,
         "CREATE INDEX IDX_UNK_MATOME ON URIAGE_NENKEI (UNK_MATOME_IKBN, UNK_NEN)"},
        // Numbered the rows under step 4.2.0; no longer used (see the header).
        {"GEN_UNK_ID", DbObjectKind::Sequence, "CREATE SEQUENCE GEN_UNK_ID"},
        // One line's share in its year and in its month: the category of
        // its invoice's job as it is now.
        {"UNK_ADD", DbObjectKind::Procedure,
         "CREATE PROCEDURE UNK_ADD (YMD TIMESTAMP, GMCODE VARCHAR(20) CHARACTER SET UNICODE_FSS, SEIID INTEGER,"
         " KINGAKU NUMERIC(18,4), SURYO NUMERIC(18,4), KENSU INTEGER)\n"
         "AS\n"
         "DECLARE VARIABLE VK VARCHAR(10) CHARACTER SET UNICODE_FSS;\n"
         "DECLARE VARIABLE VJ VARCHAR(20) CHARACTER SET UNICODE_FSS;\n"
         "BEGIN\n"
         "  IF (YMD IS NULL) THEN EXIT;\n"
         "  SELECT FIRST 1 MK.KM_KANMIN_SKBN, MK.KM_JUCHU_SKBN FROM SEIKYU S"
         " JOIN MASTER_KOUJI MK ON MK.KM_ID = S.SEI_KMID WHERE S.SEI_ID = :SEIID INTO :VK, :VJ;\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " VALUES (0, EXTRACT(YEAR FROM :YMD), 0, :GMCODE, :VK, :VJ, :KINGAKU, :SURYO,"
         " :KENSU, 0);\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " VALUES (0, EXTRACT(YEAR FROM :YMD), EXTRACT(MONTH FROM :YMD), :GMCODE, :VK,"
         " :VJ, :KINGAKU, :SURYO, :KENSU, 0);\n"
         "END"},
        // The lines of one invoice from one category to another, by year
        // and by month.
        {"UNK_MOVE", DbObjectKind::Procedure,
         "CREATE PROCEDURE UNK_MOVE (SEIID INTEGER,"
         " K1 VARCHAR(10) CHARACTER SET UNICODE_FSS, J1 VARCHAR(20) CHARACTER SET UNICODE_FSS,"
         " K2 VARCHAR(10) CHARACTER SET UNICODE_FSS, J2 VARCHAR(20) CHARACTER SET UNICODE_FSS)\n"
         "AS\n"
         "BEGIN\n"
         "  IF (K1 IS NOT DISTINCT FROM K2 AND J1 IS NOT DISTINCT FROM J2) THEN EXIT;\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " SELECT 0, T.N, T.M, T.C, :K1, :J1, -T.A, -T.Q, -T.CNT, 0 FROM"
         " (SELECT EXTRACT(YEAR FROM URI_URIAGE_YMD) AS N, 0 AS M, URI_GMCODE AS C,"
         " SUM(URI_KINGAKU) AS A, SUM(URI_SURYO) AS Q, COUNT(*) AS CNT FROM URIAGE WHERE URI_SEIID = :SEIID"
         " AND URI_URIAGE_YMD IS NOT NULL GROUP BY 1, 2, 3) T;\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " SELECT 0, T.N, T.M, T.C, :K1, :J1, -T.A, -T.Q, -T.CNT, 0 FROM"
         " (SELECT EXTRACT(YEAR FROM URI_URIAGE_YMD) AS N, EXTRACT(MONTH FROM URI_URIAGE_YMD) AS M, URI_GMCODE AS C,"
         " SUM(URI_KINGAKU) AS A, SUM(URI_SURYO) AS Q, COUNT(*) AS CNT FROM URIAGE WHERE URI_SEIID = :SEIID"
         " AND URI_URIAGE_YMD IS NOT NULL GROUP BY 1, 2, 3) T;\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " SELECT 0, T.N, T.M, T.C, :K2, :J2, T.A, T.Q, T.CNT, 0 FROM"
         " (SELECT EXTRACT(YEAR FROM URI_URIAGE_YMD) AS N, 0 AS M, URI_GMCODE AS C,"
         " SUM(URI_KINGAKU) AS A, SUM(URI_SURYO) AS Q, COUNT(*) AS CNT FROM URIAGE WHERE URI_SEIID = :SEIID"
         " AND URI_URIAGE_YMD IS NOT NULL GROUP BY 1, 2, 3) T;\n"
         "  INSERT INTO URIAGE_NENKEI (UNK_ID, UNK_NEN, UNK_TSUKI, UNK_GMCODE, UNK_KANMIN_SKBN, UNK_JUCHU_SKBN,"
         " UNK_KINGAKU, UNK_SURYO, UNK_KENSU, UNK_MATOME_IKBN)"
         " SELECT 0, T.N, T.M, T.C, :K2, :J2, T.A, T.Q, T.CNT, 0 FROM"
         " (SELECT EXTRACT(YEAR FROM URI_URIAGE_YMD) AS N, EXTRACT(MONTH FROM URI_URIAGE_YMD) AS M, URI_GMCODE AS C,"
         " SUM(URI_KINGAKU) AS A, SUM(URI_SURYO) AS Q, COUNT(*) AS CNT FROM URIAGE WHERE URI_SEIID = :SEIID"
         " AND URI_URIAGE_YMD IS NOT NULL GROUP BY 1, 2, 3) T;\n"
         "END"},
        {"URIAGE_NENKEI_AIUD", DbObjectKind::Trigger,
         "CREATE TRIGGER URIAGE_NENKEI_AIUD FOR URIAGE AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
         "AS\n"
         "BEGIN\n"
         "  IF (UPDATING AND NEW.URI_URIAGE_YMD IS NOT DISTINCT FROM OLD.URI_URIAGE_YMD"
         " AND NEW.URI_GMCODE IS NOT DISTINCT FROM OLD.URI_GMCODE AND NEW.URI_SEIID = OLD.URI_SEIID"
         " AND NEW.URI_KINGAKU IS NOT DISTINCT FROM OLD.URI_KINGAKU"
         " AND NEW.URI_SURYO IS NOT DISTINCT FROM OLD.URI_SURYO) THEN EXIT;\n"
         "  IF (NOT INSERTING) THEN EXECUTE PROCEDURE UNK_ADD(OLD.URI_URIAGE_YMD,"
         " OLD.URI_GMCODE, OLD.URI_SEIID, -OLD.URI_KINGAKU, -OLD.URI_SURYO, -1);\n"
         "  IF (NOT DELETING) THEN EXECUTE PROCEDURE UNK_ADD(NEW.URI_URIAGE_YMD,"
         " NEW.URI_GMCODE, NEW.URI_SEIID, NEW.URI_KINGAKU, NEW.URI_SURYO, 1);\n"
         "END"},
        {"SEIKYU_NENKEI_AIUD", DbObjectKind::Trigger,
         "CREATE TRIGGER SEIKYU_NENKEI_AIUD FOR SEIKYU AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
         "AS\n"
         "DECLARE VARIABLE OK VARCHAR(10) CHARACTER SET UNICODE_FSS;\n"
         "DECLARE VARIABLE OJ VARCHAR(20) CHARACTER SET UNICODE_FSS;\n"
         "DECLARE VARIABLE NK VARCHAR(10) CHARACTER SET UNICODE_FSS;\n"
         "DECLARE VARIABLE NJ VARCHAR(20) CHARACTER SET UNICODE_FSS;\n"
         "BEGIN\n"
         "  IF (UPDATING AND NEW.SEI_ID = OLD.SEI_ID AND NEW.SEI_KMID IS NOT DISTINCT FROM OLD.SEI_KMID) THEN EXIT;\n"
         "  IF (NOT INSERTING) THEN SELECT FIRST 1 KM_KANMIN_SKBN, KM_JUCHU_SKBN FROM MASTER_KOUJI"
         " WHERE KM_ID = OLD.SEI_KMID INTO :OK, :OJ;\n"
         "  IF (NOT DELETING) THEN SELECT FIRST 1 KM_KANMIN_SKBN, KM_JUCHU_SKBN FROM MASTER_KOUJI"
         " WHERE KM_ID = NEW.SEI_KMID INTO :NK, :NJ;\n"
         "  IF (UPDATING AND NEW.SEI_ID = OLD.SEI_ID) THEN\n"
         "    EXECUTE PROCEDURE UNK_MOVE(OLD.SEI_ID, :OK, :OJ, :NK, :NJ);\n"
         "  ELSE\n"
         "  BEGIN\n"
         "    IF (NOT INSERTING) THEN EXECUTE PROCEDURE UNK_MOVE(OLD.SEI_ID, :OK, :OJ, NULL, NULL);\n"
         "    IF (NOT DELETING) THEN EXECUTE PROCEDURE UNK_MOVE(NEW.SEI_ID, NULL, NULL, :NK, :NJ);\n"
         "  END\n"
         "END"},
        {"MASTER_KOUJI_NENKEI_AIUD", DbObjectKind::Trigger,
         "CREATE TRIGGER MASTER_KOUJI_NENKEI_AIUD FOR MASTER_KOUJI AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
         "AS\n"
         "DECLARE VARIABLE S INTEGER;\n"
         "BEGIN\n"
         "  IF (UPDATING AND NEW.KM_ID = OLD.KM_ID"
         " AND NEW.KM_KANMIN_SKBN IS NOT DISTINCT FROM OLD.KM_KANMIN_SKBN"
         " AND NEW.KM_JUCHU_SKBN IS NOT DISTINCT FROM OLD.KM_JUCHU_SKBN) THEN EXIT;\n"
         "  IF (UPDATING AND NEW.KM_ID = OLD.KM_ID) THEN\n"
         "    FOR SELECT SEI_ID FROM SEIKYU WHERE SEI_KMID = OLD.KM_ID INTO :S DO\n"
         "      EXECUTE PROCEDURE UNK_MOVE(:S, OLD.KM_KANMIN_SKBN, OLD.KM_JUCHU_SKBN,"
         " NEW.KM_KANMIN_SKBN, NEW.KM_JUCHU_SKBN);\n"
         "  ELSE\n"
         "  BEGIN\n"
         "    IF (NOT INSERTING) THEN\n"
         "      FOR SELECT SEI_ID FROM SEIKYU WHERE SEI_KMID = OLD.KM_ID INTO :S DO\n"
         "        EXECUTE PROCEDURE UNK_MOVE(:S, OLD.KM_KANMIN_SKBN, OLD.KM_JUCHU_SKBN, NULL, NULL);\n"
         "    IF (NOT DELETING) THEN\n"
         "      FOR SELECT SEI_ID FROM SEIKYU WHERE SEI_KMID = NEW.KM_ID INTO :S DO\n"
         "        EXECUTE PROCEDURE UNK_MOVE(:S, NULL, NULL, NEW.KM_KANMIN_SKBN, NEW.KM_JUCHU_SKBN);\n"
         "  END\n"
         "END"},
    };
    return objects;
}

std::vector<const DbObject*> NenkeiProceduresToRenew(db::Query& q) {
    std::vector<const DbObject*> out;
    for (const DbObject& o : UriageNenkeiObjects()) {
        if (o.kind != DbObjectKind::Procedure) continue;
        q.setSQL("select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :QNAME"
                 " and RDB$PROCEDURE_SOURCE containing 'GEN_UNK_ID'");
        q.param("QNAME").setString(o.name);
        q.open();
        if (!q.eof()) out.push_back(&o);
        q.close();
    }
    return out;
}

bool NenkeiKeyThere(db::Query& q) {
    q.setSQL("select 1 from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'PK_URIAGE_NENKEI'");
    q.open();
    const bool there = !q.eof();
    q.close();
    return there;
}

bool UriageNenkeiReady(db::Query& q) {
    if (!DbObjectExists(q, UriageNenkeiObjects().front())) return false;
    q.setSQL("select first 1 1 from URIAGE_NENKEI where UNK_MATOME_IKBN = 2 and UNK_NEN = 0");
    q.open();
    const bool ready = !q.eof();
    q.close();
    return ready;
}

void UriageNenkeiRebuild(db::Query& q, const std::vector<int>& years, bool all) {
    // The year rows (month 0), then the month rows, of the lines that `where` picks.
    auto fill = [&](const std::string& where, int y) {
        for (const char* month : {"0", "extract(month from U.URI_URIAGE_YMD)"}) {
            q.setSQL(std::string("insert into URIAGE_NENKEI (") + kCols +
                     ") select 0, T.N, T.M, T.C, T.K, T.J, T.A, T.Q, T.CNT, 1 from"
                     " (select extract(year from U.URI_URIAGE_YMD) as N, " + month + " as M, U.URI_GMCODE as C,"
                     " MK.KM_KANMIN_SKBN as K, MK.KM_JUCHU_SKBN as J, sum(U.URI_KINGAKU) as A,"
                     " sum(U.URI_SURYO) as Q, count(*) as CNT"
                     " from URIAGE U left join SEIKYU S on S.SEI_ID = U.URI_SEIID"
                     " left join MASTER_KOUJI MK on MK.KM_ID = S.SEI_KMID where " + where +
                     " group by 1, 2, 3, 4, 5) T");
            if (y) {
                q.param("QYMD1").setDateTime(*DateTime::fromYMD(y, 1, 1));
                q.param("QYMD2").setDateTime(*DateTime::fromYMD(y + 1, 1, 1));
            }
            q.execute();
        }
    };
    if (all) {
        q.setSQL("delete from URIAGE_NENKEI");
        q.execute();
        fill("U.URI_URIAGE_YMD is not null", 0);
        q.setSQL(std::string("insert into URIAGE_NENKEI (") + kCols +
                 ") values (0, 0, 0, null, null, null, 0, 0, 0, 2)");
        q.execute();
        return;
    }
    for (int y : years) {
        q.setSQL("delete from URIAGE_NENKEI where UNK_NEN = :QNEN and UNK_MATOME_IKBN < 2");
        q.param("QNEN").setInt(y);
        q.execute();
        fill("U.URI_URIAGE_YMD >= :QYMD1 and U.URI_URIAGE_YMD < :QYMD2", y);
    }
}

const DerivedTable& UriageNenkeiDerived() {
    static const DerivedTable t{kNenkeiTable, &UriageNenkeiObjects, &UriageNenkeiReady,
                                [](db::Query& q) { UriageNenkeiRebuild(q, {}, true); }};
    return t;
}

std::vector<int> UriageNenkeiMergeChanged(int y1, int y2, int threshold) {
    std::vector<int> due = ReadInOwnTransaction([&](db::Query& q) {
        if (!UriageNenkeiReady(q)) return std::vector<int>();
        q.setSQL("select UNK_NEN, count(*) from URIAGE_NENKEI where UNK_MATOME_IKBN = 0"
                 " and UNK_NEN >= :QNEN1 and UNK_NEN <= :QNEN2 group by 1");
        q.param("QNEN1").setInt(y1);
        q.param("QNEN2").setInt(y2);
        q.open();
        std::vector<int> out;
        for (; !q.eof(); q.next())
            if (q.field(1).asInt() > threshold) out.push_back(q.field(0).asInt());
        return out;
    });
    std::vector<int> done;
    db::Database& dbase = MainDatabase();
    for (int y : due) {
        db::Transaction tr(&dbase);
        tr.setParams({"write", "concurrency", "nowait"});
        db::Query q(&dbase, &tr);
        try {
            tr.start();
            UriageNenkeiRebuild(q, {y});
            q.close();
            tr.commit();
            done.push_back(y);
        } catch (const db::DbError&) {
            // Another user rebuilds or changes the year now: its rows stay.
            TUBRAData::RollbackQuietly(tr);
        }
    }
    return done;
}

}  // namespace dovra
