#include "jobs/KoujiLists.h"

#include "core/ListDef.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "platform/db/Database.h"

#include <functional>
#include <map>

namespace dovra {

namespace {

// Runs `fill` on a query of its own transaction (always rolled back).
void ReadListRows(const QString& sql, const std::function<void(db::Query&)>& bind,
              const std::function<void(db::Query&)>& row) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    try {
        TUBRAData::StartIfInactive(tr);
        q.setSQL(sql.toStdString());
        bind(q);
        q.open();
        while (!q.eof()) {
            row(q);
            q.next();
        }
        q.close();
    } catch (...) {
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
}

QString str(const db::Query& q, const char* col) { return q.field(col).asQString(); }

QString senenText(Currency yen) { return QString::number((yen / 1000).toScaled(0)); }

bool validYM(const QString& year, const QString& month, int& y, int& m) {
    bool a = false, b = false;
    y = year.trimmed().toInt(&a);
    m = month.trimmed().toInt(&b);
    return a && b && y >= 1900 && m >= 1 && m <= 12;
}

QString slashYM(const QString& six) { return six.size() >= 6 ? six.left(4) + "/" + six.mid(4, 2) : six; }

}  // namespace

// ---- work-history statement ---------------------------------------------------------------

QString KeirekiYM(const QString& year, const QString& month, bool from) {
    int y, m;
    if (!validYM(year, month, y, m)) return from ? QStringLiteral("190001") : QStringLiteral("290001");
    return QString::number(y) + ZeroPad(QString::number(m), 2);
}

QString KeirekiSQL(const KeirekiQuery& k) {
    QStringList s;
    s << "Select * From Master_Kouji"
      << " where (KM_ID          > 0)"
      << "  and  ((KM_H_SUB_SKBN = :QMotouke) or (KM_H_SUB_SKBN = :QShitauke))"
      << " and KM_H_KENCHIKU = :QKM_H_KENCHIKU"
      << " and KM_H_ZEI_SKBN = :QKM_H_ZEI_SKBN";
    const QString lines[4] = {
        "      ((KM_H_KANSEI_YM       >=:QKM_H_KANSEI_YM1)      and(KM_H_KANSEI_YM       <=:QKM_H_KANSEI_YM2))",
        "      ((KM_H_KANSEI_YOTEI_YM >=:QKM_H_KANSEI_YOTEI_YM1)and(KM_H_KANSEI_YOTEI_YM <=:QKM_H_KANSEI_YOTEI_YM2))",
        "      ((KM_H_CHAKOU_YM       >=:QKM_H_CHAKOU_YM1)      and(KM_H_CHAKOU_YM       <=:QKM_H_CHAKOU_YM2))",
        "      ((KM_JUTAKU_YMD        >=:QKM_JUTAKU_YMD1)       and(KM_JUTAKU_YMD        <=:QKM_JUTAKU_YMD2))"};
    const bool on[4] = {k.kansei.on, k.kanseiYotei.on, k.chakou.on, k.jutaku.on};
    if (on[0] || on[1] || on[2] || on[3]) {
        s << " and (";
        bool first = true;
        for (int i = 0; i < 4; ++i) {
            if (!on[i]) continue;
            s << (first ? lines[i] : QStringLiteral("   or ") + lines[i].mid(6));
            first = false;
        }
        s << ")";
    }
    s << " order by "
      << " case KM_H_KANSEI_YM when :QKM_H_KANSEI_YM then 1 else 0 end,"
      << " case KM_H_SUB_SKBN  when :QMotouke  then 0   when :QShitauke then 1 end,"
      << " KM_H_SUM_KEIYAKU_KINGAKU DESC, "
      << " KM_H_KANSEI_YM";
    return s.join(QString());
}

QList<KeirekiRow> KeirekiRows(const KeirekiQuery& k) {
    QList<KeirekiRow> rows;
    bool heading = false;
    int no = 0;
    const QString motouke = QStringLiteral("元請"), shitauke = QStringLiteral("下請");
    ReadListRows(
        KeirekiSQL(k),
        [&](db::Query& q) {
            q.param("QMotouke").setString(motouke);
            q.param("QShitauke").setString(shitauke);
            q.param("QKM_H_KENCHIKU").setString(k.kenchiku);
            q.param("QKM_H_ZEI_SKBN").setString(k.zeikomi ? QStringLiteral("税込") : QStringLiteral("税抜"));
            q.param("QKM_H_KANSEI_YM").setString(" ");
            auto range = [&](const YMRange& r, const char* p1, const char* p2) {
                if (!r.on) return;
                q.param(p1).setString(KeirekiYM(r.fromYear, r.fromMonth, true));
                q.param(p2).setString(KeirekiYM(r.toYear, r.toMonth, false));
            };
            range(k.kansei, "QKM_H_KANSEI_YM1", "QKM_H_KANSEI_YM2");
            range(k.kanseiYotei, "QKM_H_KANSEI_YOTEI_YM1", "QKM_H_KANSEI_YOTEI_YM2");
            range(k.chakou, "QKM_H_CHAKOU_YM1", "QKM_H_CHAKOU_YM2");
            if (k.jutaku.on) {
                int y, m;
                const DateTime from = validYM(k.jutaku.fromYear, k.jutaku.fromMonth, y, m)
                                          ? *DateTime::fromYMD(y, m, 1)
                                          : *DateTime::fromYMD(1900, 1, 1);
                const DateTime to = validYM(k.jutaku.toYear, k.jutaku.toMonth, y, m)
                                        ? *DateTime::fromYMD(y, m, DateTime::daysInMonth(y, m))
                                        : *DateTime::fromYMD(2900, 12, 31);
                q.param("QKM_JUTAKU_YMD1").setDateTime(from);
                q.param("QKM_JUTAKU_YMD2").setDateTime(to);
            }
        },
        [&](db::Query& q) {
            const QString kansei = str(q, "KM_H_KANSEI_YM");
            if (!heading && kansei.trimmed().isEmpty()) {
                KeirekiRow h;
                h.cells[1] = QStringLiteral("T");
                h.cells[4] = QStringLiteral("(主な未成工事)");
                h.tick = 1;
                rows.push_back(h);
                heading = true;
            }
            KeirekiRow r;
            auto& c = r.cells;
            c[0] = str(q, "KM_ID");
            c[1] = QStringLiteral("D");
            c[3] = QString::number(++no);
            c[4] = str(q, "KM_H_ORDER_NAME");
            c[5] = str(q, "KM_H_SUB_SKBN");
            c[6] = str(q, "KM_H_JV_SKBN").trimmed() == QLatin1String("1") ? QStringLiteral("JV") : QString();
            c[7] = str(q, "KM_H_NAME");
            c[8] = str(q, "KM_H_KEN_GENBA");
            c[9] = str(q, "KM_H_SHI_GENBA");
            c[10] = str(q, "KM_H_GIJYUTSUSHA_NAME");
            const QString gij = str(q, "KM_H_GIJYUTSUSHA_SKBN");
            c[11] = gij == QStringLiteral("主任技術者") ? QStringLiteral("レ") : QString();
            c[12] = gij == QStringLiteral("監理技術者") ? QStringLiteral("レ") : QString();
            c[13] = senenText(q.field("KM_H_SUM_KEIYAKU_KINGAKU").asCurrency());
            c[14] = senenText(q.field("KM_H_CUR_KEIYAKU_KINGAKU").asCurrency());
            const bool uchi = str(q, "KM_H_UCHI_SKBN") == k.uchi;
            c[15] = uchi ? senenText(q.field("KM_H_SUM_KEIYAKU_KINGAKU_UCHI").asCurrency()) : QStringLiteral("0");
            c[16] = uchi ? senenText(q.field("KM_H_CUR_KEIYAKU_KINGAKU_UCHI").asCurrency()) : QStringLiteral("0");
            c[17] = SafeDateToStr(q.field("KM_JUTAKU_YMD").asDateTime()).left(7);
            c[18] = str(q, "KM_H_CHAKOU_YM");
            c[19] = str(q, "KM_H_KANSEI_YOTEI_YM");
            c[20] = kansei;
            c[21] = kansei;
            r.tick = 1;
            rows.push_back(r);
        });
    if (no == 0) return {};
    for (int i = 0; i < 3; ++i) {
        KeirekiRow t;
        t.cells[1] = QStringLiteral("T");
        rows.push_back(t);
    }
    KeirekiTotals(rows);
    return rows;
}

void KeirekiTotals(QList<KeirekiRow>& rows) {
    if (rows.size() < 3) return;
    int count[2] = {0, 0};
    int64_t sum[2][4] = {};
    for (int r = 0; r < rows.size() - 3; ++r) {
        const KeirekiRow& row = rows[r];
        if (!row.isJob() || row.tick != 1 || row.cells[20].trimmed().isEmpty()) continue;
        const int k = row.cells[5] == QStringLiteral("元請") ? 0 : row.cells[5] == QStringLiteral("下請") ? 1 : -1;
        if (k < 0) continue;
        ++count[k];
        for (int c = 0; c < 4; ++c) sum[k][c] += row.cells[13 + c].toLongLong();
    }
    const QString labels[3] = {QStringLiteral("完成工事（元請）："), QStringLiteral("完成工事（下請）："),
                               QStringLiteral("完成工事（合計）：")};
    for (int i = 0; i < 3; ++i) {
        KeirekiRow& t = rows[rows.size() - 3 + i];
        const int n = i < 2 ? count[i] : count[0] + count[1];
        t.cells[7] = labels[i] + QString::number(n) + QStringLiteral("件");
        for (int c = 0; c < 4; ++c)
            t.cells[13 + c] = QString::number(i < 2 ? sum[i][c] : sum[0][c] + sum[1][c]);
    }
}

// ---- construction records ------------------------------------------------------------------

QString JitsusekiSQL(const JitsusekiQuery& k) {
    QString s = QStringLiteral(
        "Select KM_ID, KM_JUTAKU_YMD, KM_H_CHAKOU_YM, KM_H_KANSEI_YM, KM_H_NAME, KM_SEKOUSYA_NAME, KM_H_SUB_SKBN, "
        "KM_KANMIN_SKBN, KM_H_ORDER_NAME, KM_MOTOUKE_NAME, KM_H_SUM_KEIYAKU_KINGAKU, KM_H_SCALE, KM_H_GYOMU"
        " From  Master_Kouji  Where KM_ID > 0 ");
    static const char* const cols[] = {"", "KM_SEKOUSYA_NAME", "KM_H_ORDER_NAME", "KM_MOTOUKE_NAME", "KM_H_SCALE",
                                       "KM_H_GYOMU"};
    if (k.keywordItem == 0 && k.kmId > 0) s += " And KM_ID = :QKMID";
    else if (k.keywordItem >= 1 && k.keywordItem <= 5)
        s += QStringLiteral(" And (%1 LIKE %2%3)").arg(cols[k.keywordItem], LikeParam("QWORD1"), kLikeEscape);
    const int ticks = int(k.motouke) + int(k.shitauke) + int(k.ouen);
    if (ticks == 2) s += " And KM_H_SUB_SKBN <> :QKM_H_SUB_SKBN";
    else if (ticks == 1) s += " And KM_H_SUB_SKBN = :QKM_H_SUB_SKBN";
    if (k.minkan != k.kancho) s += " And KM_KANMIN_SKBN = :QKM_KANMIN_SKBN";
    if (!k.chakouYear.isEmpty() && !k.chakouMonth.isEmpty()) s += " And (KM_H_CHAKOU_YM >= :QYM1)";
    if (!k.kanseiYear.isEmpty() && !k.kanseiMonth.isEmpty())
        s += " And (KM_H_KANSEI_YM <> :Q2) And (KM_H_KANSEI_YM <= :QYM2)";
    if (!k.jutakuFromYear.isEmpty() && !k.jutakuFromMonth.isEmpty()) s += " And (KM_JUTAKU_YMD >= :QYMD1)";
    if (!k.jutakuToYear.isEmpty() && !k.jutakuToMonth.isEmpty())
        s += " And (KM_JUTAKU_YMD > :QYMD3) And (KM_JUTAKU_YMD <= :QYMD2)";
    s += " order by KM_H_CHAKOU_YM Desc";
    return s;
}

QList<QStringList> JitsusekiRows(const JitsusekiQuery& k) {
    QList<QStringList> rows;
    const QString sql = JitsusekiSQL(k);
    ReadListRows(
        sql,
        [&](db::Query& q) {
            if (q.hasParam("QKMID")) q.param("QKMID").setInt(k.kmId);
            if (q.hasParam("QWORD1")) SetLikeParam(q.param("QWORD1"), LikeContains(k.word));
            if (q.hasParam("QKM_H_SUB_SKBN")) {
                const int ticks = int(k.motouke) + int(k.shitauke) + int(k.ouen);
                const bool pick = ticks == 1;  // the ticked one; else the unticked one
                QString v;
                if (k.motouke == pick) v = QStringLiteral("元請");
                else if (k.shitauke == pick) v = QStringLiteral("下請");
                else v = QStringLiteral("応援");
                q.param("QKM_H_SUB_SKBN").setString(v);
            }
            if (q.hasParam("QKM_KANMIN_SKBN"))
                q.param("QKM_KANMIN_SKBN").setString(k.minkan ? QStringLiteral("民間") : QStringLiteral("官庁"));
            if (q.hasParam("QYM1")) q.param("QYM1").setString(k.chakouYear + ZeroPad(k.chakouMonth, 2));
            if (q.hasParam("QYM2")) {
                q.param("Q2").setString(QString());
                q.param("QYM2").setString(k.kanseiYear + ZeroPad(k.kanseiMonth, 2));
            }
            if (q.hasParam("QYMD1")) {
                const auto d = DateTime::fromYMD(k.jutakuFromYear.toInt(), k.jutakuFromMonth.toInt(), 1);
                q.param("QYMD1").setDateTime(d.value_or(DateTime()));
            }
            if (q.hasParam("QYMD2")) {
                const int y = k.jutakuToYear.toInt(), m = k.jutakuToMonth.toInt();
                const auto d = (m >= 1 && m <= 12) ? DateTime::fromYMDHMS(y, m, DateTime::daysInMonth(y, m), 23, 59, 59, 9990)
                                                   : std::optional<DateTime>();
                q.param("QYMD2").setDateTime(d.value_or(DateTime()));
                q.param("QYMD3").setDateTime(DateTime());
            }
        },
        [&](db::Query& q) {
            QStringList r;
            r << str(q, "KM_ID") << QStringLiteral("1") << SafeDateToStr(q.field("KM_JUTAKU_YMD").asDateTime())
              << slashYM(str(q, "KM_H_CHAKOU_YM")) << slashYM(str(q, "KM_H_KANSEI_YM")) << str(q, "KM_H_NAME")
              << str(q, "KM_SEKOUSYA_NAME") << str(q, "KM_H_ORDER_NAME") << str(q, "KM_MOTOUKE_NAME")
              << QString::number(q.field("KM_H_SUM_KEIYAKU_KINGAKU").asCurrency().toScaled(0))
              << str(q, "KM_H_SCALE") << str(q, "KM_H_GYOMU");
            rows.push_back(r);
        });
    return rows;
}

// ---- estimate search -----------------------------------------------------------------------

QString MitumoriSQL(const MitumoriQuery& k) {
    QString s = QStringLiteral(
        "Select * From Master_Kouji_Mitumori,Master_Kouji,Master_Cust where KMM_TEISYUTU_YMD >= :QYMD1"
        " and   KMM_TEISYUTU_YMD <= :QYMD2");
    if (k.kmId > 0) s += " and KM_ID = :QKMID";
    if (k.cmId > 0) s += " and CM_ID = :QCMID";
    if (k.smId > 0) s += " and KMM_SHANAITANTO_SMID = :QSMID";
    if (k.wordItem == 3) s += QStringLiteral(" and (KMM_GAIBUTANTO LIKE %1%2)").arg(LikeParam("QWORD1"), kLikeEscape);
    if (k.wordItem == 4) s += QStringLiteral(" and (KMM_NAIYO LIKE %1%2)").arg(LikeParam("QWORD1"), kLikeEscape);
    s += " and KMM_KMID = KM_ID and KM_CMID  = CM_ID order by KMM_TEISYUTU_YMD desc,CM_KANA";
    return s;
}

QList<QStringList> MitumoriRows(const MitumoriQuery& k) {
    std::map<int, QString> staff;
    ReadListRows(QStringLiteral("Select SM_ID,SM_NAME from master_Supplier order by SM_ID"), [](db::Query&) {},
             [&](db::Query& q) { staff[q.field("SM_ID").asInt()] = str(q, "SM_NAME"); });
    QList<QStringList> rows;
    ReadListRows(
        MitumoriSQL(k),
        [&](db::Query& q) {
            q.param("QYMD1").setDateTime(k.datesOn ? k.from : DateTime());
            q.param("QYMD2").setDateTime(k.datesOn ? k.to : *DateTime::fromYMD(2999, 12, 31));
            if (k.kmId > 0) q.param("QKMID").setInt(k.kmId);
            if (k.cmId > 0) q.param("QCMID").setInt(k.cmId);
            if (k.smId > 0) q.param("QSMID").setInt(k.smId);
            if (k.wordItem == 3 || k.wordItem == 4) SetLikeParam(q.param("QWORD1"), LikeContains(k.word));
        },
        [&](db::Query& q) {
            const DateTime d = q.field("KMM_TEISYUTU_YMD").asDateTime();
            const QString gaibu = str(q, "KMM_GAIBUTANTO"), path = str(q, "KMM_FILE_PATH"), naiyo = str(q, "KMM_NAIYO");
            const int sm = q.field("KMM_SHANAITANTO_SMID").asInt();
            const Currency goukei = q.field("KMM_GOUKEI_KINGAKU").asCurrency();
            const Currency zei = q.field("KMM_ZEI_KINGAKU").asCurrency();
            const Currency mit = q.field("KMM_MITUMORI_KINGAKU").asCurrency();
            // A blank estimate (a job saved with an untouched estimate page) is no row.
            if (d.isEmpty() && gaibu.isEmpty() && sm == 0 && goukei.isZero() && zei.isZero() && mit.isZero() &&
                path.isEmpty() && naiyo.isEmpty())
                return;
            QString smName;
            if (sm >= 1) {
                auto it = staff.find(sm);
                if (it != staff.end()) smName = it->second;
            }
            QString flat = naiyo;
            flat.remove(QStringLiteral("\r\n"));
            QStringList r;
            r << str(q, "KMM_KMID") << path << SafeDateToStr(d) << str(q, "CM_NAME") << str(q, "KM_NAME") << gaibu
              << smName << QString::fromStdString(mit.toString()) << QString::fromStdString(zei.toString()) << flat
              << (path.isEmpty() ? QStringLiteral("-") : QStringLiteral("有り"));
            rows.push_back(r);
        });
    return rows;
}

}  // namespace dovra
