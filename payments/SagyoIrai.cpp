#include "payments/SagyoIrai.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_HAITA_Hanyo.h"
#include "jobs/SagyoCheck.h"
#include "jobs/SagyoLoad.h"

#include <QHash>

#include <algorithm>
#include <string>
#include <tuple>

namespace dovra {

namespace {

QString NoBreaks(QString s) { return s.remove(QStringLiteral("\r\n")); }
QString StrSagyoIrai(const db::Query& q, const char* col) { return q.field(col).asQString(); }
QString CodeText(const QString& code) { return QStringLiteral("W") + NormalizeIntStr(code); }
QString DayText(DateTime d) { return QString::fromStdString(d.toDateString(true)); }

const char* const kCrLf = "\r\n";

}  // namespace

std::vector<TSagyoDayRow> SagyoDayList(DateTime day) {
    return ReadInOwnTransaction([&](db::Query& q) {
        // The taken marks come with the slips: the sales mark holds only while
        // a sales line still refers to the slip.
        q.setSQL(
            "Select SGY_ID, KM_ID, SGY_DENPYO_CODE, KM_NAME, CM_NAME, KM_SEKOUSYA_NAME, SGY_AREA, SGY_JIKAN_FROM,"
            " SGY_JIKAN_TO, SGY_KASYO, SGY_NAIYO, SGY_ATTENTION, SGY_DOCUMENT,"
            " (case when SGY_TORIKOMI_URIAGE_IKBN = 1 and exists (select 1 from URIAGE where URI_SGYID = SGY_ID)"
            "  then 1 else 0 end) as URI_TAKEN,"
            " (case when exists (select 1 from MEISAI where MEI_SGYID = SGY_ID) then 1 else 0 end) as MEI_TAKEN"
            " From SAGYO,Master_Kouji,Master_Cust"
            " where SGY_SAGYO_YMD = :QSGY_SAGYO_YMD"
            " and SGY_KMID = KM_ID"
            " and SGY_CMID = CM_ID"
            " order by SGY_SAGYO_YMD,KM_KANA,SGY_ID");
        q.param("QSGY_SAGYO_YMD").setDateTime(day.datePart());
        q.open();
        std::vector<TSagyoDayRow> rows;
        for (; !q.eof(); q.next()) {
            TSagyoDayRow r;
            r.SGY_ID = q.field("SGY_ID").asInt();
            r.KM_ID = q.field("KM_ID").asInt();
            r.uriageTaken = q.field("URI_TAKEN").asInt() == 1;
            r.meisaiTaken = q.field("MEI_TAKEN").asInt() == 1;
            r.code = CodeText(StrSagyoIrai(q, "SGY_DENPYO_CODE"));
            r.KM_NAME = StrSagyoIrai(q, "KM_NAME");
            r.CM_NAME = StrSagyoIrai(q, "CM_NAME");
            r.KM_SEKOUSYA_NAME = StrSagyoIrai(q, "KM_SEKOUSYA_NAME");
            r.SGY_AREA = StrSagyoIrai(q, "SGY_AREA");
            r.SGY_JIKAN_FROM = StrSagyoIrai(q, "SGY_JIKAN_FROM");
            r.SGY_JIKAN_TO = StrSagyoIrai(q, "SGY_JIKAN_TO");
            r.SGY_KASYO = NoBreaks(StrSagyoIrai(q, "SGY_KASYO"));
            r.SGY_NAIYO = NoBreaks(StrSagyoIrai(q, "SGY_NAIYO"));
            r.SGY_ATTENTION = NoBreaks(StrSagyoIrai(q, "SGY_ATTENTION"));
            r.SGY_DOCUMENT = NoBreaks(StrSagyoIrai(q, "SGY_DOCUMENT"));
            rows.push_back(std::move(r));
        }
        return rows;
    });
}

QString SagyoDeleteRefusal(bool uriageTaken, bool meisaiTaken, const QString& codeText) {
    if (uriageTaken && meisaiTaken)
        return QStringLiteral("売上伝票・支払伝票へ取込み済みのため削除できません。\r\n削除するには「") + codeText +
               QStringLiteral("」を取り込んだ売上伝票・支払伝票を削除する必要があります。");
    if (uriageTaken)
        return QStringLiteral("売上伝票へ取込み済みのため削除できません。\r\n削除するには「") + codeText +
               QStringLiteral("」を取り込んだ売上伝票を削除する必要があります。");
    if (meisaiTaken)
        return QStringLiteral("支払伝票へ取込み済みのため削除できません。\r\n削除するには「") + codeText +
               QStringLiteral("」を取り込んだ支払伝票を削除する必要があります。");
    return {};
}

QString SagyoDeleteLockRefusal(int sgyId) {
    QString pc;
    if (!HAITA_GetHolder(kHAI_Sagyou, QString::number(sgyId), pc)) return {};
    return QStringLiteral("【排他情報】\r\n現在 ") + pc + QStringLiteral(" が編集中のため削除機能が使用できません。");
}

std::vector<TSagyoDayWorkerRow> SagyoWorkersOfDay(DateTime day, SagyoWorkerFilter filter, int filterValue,
                                               SagyoWorkerOrder order) {
    return ReadInOwnTransaction([&](db::Query& q) {
        std::string sql =
            "Select SGYS_SGYID, SGYS_SMID, SGYS_COMMENT, SGYS_MAIL_SEND_IKBN, SGYS_PRINT_IKBN, SM_NAME, SM_TEL, SM_FAX,"
            " SM_MAIL, SM_KEITAI_IKBN, SMG_NAME, SGY_DENPYO_CODE, SGY_AREA, SGY_JIKAN_FROM, SGY_JIKAN_TO, KM_NAME,"
            " KM_SEKOUSYA_NAME"
            " From SAGYO_SUPPLIER,SAGYO,Master_Kouji,Master_Supplier,MASTER_SUPPLIER_GROUP"
            " where SGYS_SAGYO_YMD = :QSGYS_SAGYO_YMD"
            " and   SGYS_SGYID     = SGY_ID"
            " and   SGY_KMID       = KM_ID"
            " and   SGYS_SMID      = SM_ID"
            " and   SM_SMGID       = SMG_ID"
            " and   SM_KEITAI_IKBN       < 4";
        if (filter == SagyoWorkerFilter::Group) sql += " and SM_SMGID = :QSMGID";
        if (filter == SagyoWorkerFilter::Keitai) sql += " and SM_KEITAI_IKBN  = :QKBN";
        switch (order) {
            case SagyoWorkerOrder::Group: sql += " order by SMG_SORT,SM_KANA,SM_ID,KM_KANA"; break;
            case SagyoWorkerOrder::Keitai: sql += " order by SM_KEITAI_IKBN,SM_KANA,SM_ID,KM_KANA"; break;
            case SagyoWorkerOrder::Kouji: sql += " order by KM_KANA,KM_ID,SM_KEITAI_IKBN,SM_KANA,SM_ID"; break;
        }
        q.setSQL(sql);
        q.param("QSGYS_SAGYO_YMD").setDateTime(day.datePart());
        if (filter == SagyoWorkerFilter::Group) q.param("QSMGID").setInt(filterValue);
        if (filter == SagyoWorkerFilter::Keitai) q.param("QKBN").setInt(filterValue);
        q.open();
        std::vector<TSagyoDayWorkerRow> rows;
        for (; !q.eof(); q.next()) {
            TSagyoDayWorkerRow r;
            r.SGYS_SGYID = q.field("SGYS_SGYID").asInt();
            r.SGYS_SMID = q.field("SGYS_SMID").asInt();
            r.SM_KEITAI_IKBN = q.field("SM_KEITAI_IKBN").asInt();
            r.SM_NAME = StrSagyoIrai(q, "SM_NAME");
            r.className = SagyoWorkerClassName(r.SM_KEITAI_IKBN);
            r.SM_TEL = StrSagyoIrai(q, "SM_TEL");
            r.SM_FAX = StrSagyoIrai(q, "SM_FAX");
            r.code = NormalizeIntStr(StrSagyoIrai(q, "SGY_DENPYO_CODE"));
            r.SGYS_COMMENT = StrSagyoIrai(q, "SGYS_COMMENT");
            r.SMG_NAME = StrSagyoIrai(q, "SMG_NAME");
            r.KM_NAME = StrSagyoIrai(q, "KM_NAME");
            r.KM_SEKOUSYA_NAME = StrSagyoIrai(q, "KM_SEKOUSYA_NAME");
            r.SGY_AREA = StrSagyoIrai(q, "SGY_AREA");
            r.SGY_JIKAN_FROM = StrSagyoIrai(q, "SGY_JIKAN_FROM");
            r.SGY_JIKAN_TO = StrSagyoIrai(q, "SGY_JIKAN_TO");
            r.SM_MAIL = StrSagyoIrai(q, "SM_MAIL");
            r.mailSent = q.field("SGYS_MAIL_SEND_IKBN").asInt() == 1;
            r.printed = q.field("SGYS_PRINT_IKBN").asInt() == 1;
            rows.push_back(std::move(r));
        }
        return rows;
    });
}

std::optional<QList<TSagyoPrintKey>> SagyoPrintMarkSet(DateTime day, const QList<TSagyoPrintKey>& keys) {
    QList<TSagyoPrintKey> marked;
    if (keys.isEmpty() || day.isEmpty()) return marked;
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    try {
        tr.start();
        q.setSQL(
            "Update SAGYO_SUPPLIER set"
            " SGYS_PRINT_IKBN = :QSGYS_PRINT_IKBN"
            " where SGYS_SAGYO_YMD = :QYMD"
            "  and  SGYS_SGYID = :QSGYS_SGYID"
            "  and  SGYS_SMID = :QSGYS_SMID");
        for (const TSagyoPrintKey& k : keys) {
            q.param("QSGYS_PRINT_IKBN").setInt(1);
            q.param("QYMD").setDateTime(day.datePart());
            q.param("QSGYS_SGYID").setInt(k.sgyId);
            q.param("QSGYS_SMID").setInt(k.smId);
            if (q.execute() > 0) marked.push_back(k);
        }
        tr.commit();
        return marked;
    } catch (const std::exception&) {
        if (tr.active()) tr.rollback();
        return std::nullopt;
    }
}

namespace {

struct TMailHistory {
    QString day, place, content, workers;
};

QString HistoryText(const std::vector<TMailHistory>& h) {
    if (h.empty()) return QStringLiteral("【履歴】\r\n   作業履歴なし");
    static const char* const kHeads[] = {"【履歴１】", "【履歴２】", "【履歴３】"};
    QString out;
    for (size_t i = 0; i < h.size() && i < 3; ++i) {
        if (i) out += kCrLf;
        out += QString::fromUtf8(kHeads[i]) + kCrLf + QStringLiteral("   作業日:") + h[i].day + kCrLf +
               QStringLiteral("   作業場所:") + h[i].place + kCrLf + QStringLiteral("   作業内容:") + h[i].content +
               kCrLf + QStringLiteral("   作業者:") + h[i].workers;
    }
    return out;
}

}  // namespace

std::optional<TSagyoMailDraft> SagyoMailDraft(int sgyId, int smId, DateTime day) {
    struct Row {
        bool request = false;
        QString to, name, sagyobi, comment, kmName, kmAds, genbaAds, seko, kasyo, naiyo, hoho, attention, document;
        DateTime workDay;
        int kmId = 0;
    };
    std::optional<Row> row = ReadInOwnTransaction([&](db::Query& q) -> std::optional<Row> {
        q.setSQL(
            "Select * From SAGYO_SUPPLIER,SAGYO,Master_Supplier,MASTER_SUPPLIER_GROUP,Master_Kouji"
            " where SGYS_SAGYO_YMD = :QSGYS_SAGYO_YMD"
            "  and  SGYS_SGYID = :QSGYS_SGYID"
            "  and  SGYS_SMID = :QSGYS_SMID"
            "  and  SAGYO.SGY_ID = SAGYO_SUPPLIER.SGYS_SGYID"
            "  and  Master_Supplier.SM_ID = SAGYO_SUPPLIER.SGYS_SMID"
            "  and  MASTER_SUPPLIER_GROUP.SMG_ID = Master_Supplier.SM_SMGID"
            "  and  Master_Kouji.KM_ID = SAGYO.SGY_KMID");
        q.param("QSGYS_SAGYO_YMD").setDateTime(day.datePart());
        q.param("QSGYS_SGYID").setInt(sgyId);
        q.param("QSGYS_SMID").setInt(smId);
        q.open();
        if (q.eof()) return std::nullopt;
        Row r;
        r.request = q.field("SM_KEITAI_IKBN").asInt() == 3;
        r.to = StrSagyoIrai(q, "SM_MAIL");
        r.name = StrSagyoIrai(q, "SM_NAME");
        r.workDay = q.field("SGY_SAGYO_YMD").asDateTime();
        r.kmId = q.field("SGY_KMID").asInt();
        const QString d = DayText(r.workDay);
        QString times;
        if (!StrSagyoIrai(q, "SGY_JIKAN_FROM").isEmpty()) times = StrSagyoIrai(q, "SGY_JIKAN_FROM") + QStringLiteral("～");
        if (!StrSagyoIrai(q, "SGY_JIKAN_TO").isEmpty()) times += StrSagyoIrai(q, "SGY_JIKAN_TO");
        r.sagyobi = d.mid(0, 4) + QStringLiteral("　年　") + d.mid(5, 2) + QStringLiteral("　月　") + d.mid(8, 2) +
                    QStringLiteral("　日　") + QStringLiteral("（ ") + DayOfWeekName(2, r.workDay) +
                    QStringLiteral(" ）  ") + times;
        r.comment = StrSagyoIrai(q, "SGYS_COMMENT");
        r.kmName = StrSagyoIrai(q, "KM_NAME");
        r.kmAds = StrSagyoIrai(q, "KM_ADS1") + StrSagyoIrai(q, "KM_ADS2");
        if (!StrSagyoIrai(q, "KM_TEL").isEmpty()) r.kmAds += QStringLiteral(" (") + StrSagyoIrai(q, "KM_TEL") + u')';
        r.genbaAds = StrSagyoIrai(q, "KM_ADS1_GENBA") + StrSagyoIrai(q, "KM_ADS2_GENBA");
        if (r.genbaAds.isEmpty()) r.genbaAds = QStringLiteral(" ");
        r.seko = StrSagyoIrai(q, "KM_SEKOUSYA_NAME");
        r.naiyo = StrSagyoIrai(q, "SGY_NAIYO");
        r.kasyo = StrSagyoIrai(q, "SGY_KASYO");
        r.hoho = StrSagyoIrai(q, "SGY_SYURUI");
        r.attention = StrSagyoIrai(q, "SGY_ATTENTION");
        r.document = StrSagyoIrai(q, "SGY_DOCUMENT");
        return r;
    });
    if (!row) return std::nullopt;

    QString header, footer;
    ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL("Select * From SYSTEM_INFO where SI_ID = :QID");
        q.param("QID").setInt(1);
        q.open();
        if (q.eof()) return 0;
        header = StrSagyoIrai(q, row->request ? "SI_REQUEST_HEADER" : "SI_DIRECTION_HEADER");
        footer = StrSagyoIrai(q, row->request ? "SI_REQUEST_FOOTER" : "SI_DIRECTION_FOOTER");
        return 0;
    });
    const QString dayText = DayText(day);
    const QString mmdd = dayText.mid(5, 2) + QStringLiteral("月") + dayText.mid(8, 2) + QStringLiteral("日");

    TSagyoMailDraft m;
    m.to = row->to;
    m.subject = mmdd + (row->request ? QStringLiteral("の応援のご依頼") : QStringLiteral("の作業シート")) +
                QStringLiteral("　（") + row->name + QStringLiteral("様）");
    auto block = [](const char* head, const QString& value) {
        return QString::fromUtf8(head) + kCrLf + value + kCrLf + kCrLf;
    };
    QString body;
    if (row->request)
        body = row->name + QStringLiteral(" 御中") + kCrLf + kCrLf + kCrLf + header + kCrLf + kCrLf +
               QStringLiteral("=ご依頼内容") + QString(43, u'=') + kCrLf;
    else
        body = header + kCrLf + kCrLf + QStringLiteral("=作業内容") + QString(43, u'=') + kCrLf;
    body += block("【作業日時】", row->sagyobi) + block("【コメント】", row->comment) +
            block("【現 場 名】", row->kmName) + block("【現場事務所】", row->kmAds) +
            block("【現場住所】", row->genbaAds) + block("【施工会社】", row->seko) +
            block("【作業場所】", row->kasyo) + block("【作業内容】", row->naiyo) + block("【作業方法】", row->hoho);
    if (row->request) {
        body += block("【提出書類】", row->document) + block("【現場注意事項】", row->attention) + footer;
    } else {
        // The job's three latest earlier slips.
        std::vector<std::pair<int, TMailHistory>> earlier = ReadInOwnTransaction([&](db::Query& q) {
            q.setSQL(
                "Select SGY_ID, SGY_SAGYO_YMD, SGY_KASYO, SGY_NAIYO From SAGYO"
                " where SGY_SAGYO_YMD < :QYMD1"
                " and SGY_KMID = :QKMID"
                " order by SGY_SAGYO_YMD desc, SGY_ID desc");
            q.param("QYMD1").setDateTime(row->workDay);
            q.param("QKMID").setInt(row->kmId);
            q.open();
            std::vector<std::pair<int, TMailHistory>> out;
            for (; !q.eof() && out.size() < 3; q.next()) {
                const DateTime d = q.field("SGY_SAGYO_YMD").asDateTime();
                out.push_back({q.field("SGY_ID").asInt(),
                               {DayText(d).mid(5, 5) + u'(' + DayOfWeekName(2, d) + u')', StrSagyoIrai(q, "SGY_KASYO"),
                                StrSagyoIrai(q, "SGY_NAIYO"), {}}});
            }
            return out;
        });
        std::vector<TMailHistory> h;
        for (auto& [id, e] : earlier) {
            SagyoSupplierNamesGet(id, e.workers);
            h.push_back(e);
        }
        body += block("【現場注意事項】", row->attention) + HistoryText(h) + kCrLf + kCrLf + footer;
    }
    m.body = body;
    return m;
}

namespace {

// The slips of SagyoHistorySearch from `from` to `to`, in its order.
std::vector<TSagyoHistoryRow> HistoryRows(db::Query& q, DateTime from, DateTime to, const TSagyoHistoryKey& key) {
        // A year holds thousands of slips with their wide text columns: the
        // slips are read alone, the names of their jobs and customers once
        // for each job and customer, and the rows are put in order here
        // (work day, job kana, ID) rather than sorted whole in the database.
        std::string sql;
        const char* cols =
            "Select SGY_ID, SGY_SAGYO_YMD, SGY_KMID, SGY_DENPYO_CODE, SGY_CMID, SGY_SYURUI,"
            " SGY_JIKAN_FROM, SGY_JIKAN_TO, SGY_KASYO, SGY_NAIYO, SGY_ATTENTION, SGY_DOCUMENT";
        if (key.smId > 0) {
            // Once per matching worker row of a worker who is in a group.
            sql = std::string(cols) +
                  " From SAGYO_SUPPLIER,SAGYO,Master_Supplier,MASTER_SUPPLIER_GROUP"
                  " where SGY_SAGYO_YMD >= :QYMD1"
                  " and   SGY_SAGYO_YMD <= :QYMD2"
                  " and   SGYS_SMID     = :QSMID"
                  " and   SGYS_SGYID     = SGY_ID"
                  " and   SGYS_SMID      = SM_ID"
                  " and   SM_SMGID       = SMG_ID";
        } else {
            sql = std::string(cols) +
                  " From SAGYO"
                  " where SGY_SAGYO_YMD >= :QYMD1"
                  " and   SGY_SAGYO_YMD <= :QYMD2";
            if (key.kmId > 0) sql += " and SGY_KMID = :QKMID";
            else if (key.cmId > 0) sql += " and SGY_CMID = :QCMID";
        }
        q.setSQL(sql);
        q.param("QYMD1").setDateTime(from.datePart());
        q.param("QYMD2").setDateTime(to.datePart());
        if (key.smId > 0) q.param("QSMID").setInt(key.smId);
        else if (key.kmId > 0) q.param("QKMID").setInt(key.kmId);
        else if (key.cmId > 0) q.param("QCMID").setInt(key.cmId);
        q.open();
        struct Keyed {
            int64_t day;
            int kmId, cmId;
            std::string kana;
            TSagyoHistoryRow row;
        };
        std::vector<Keyed> keyed;
        std::vector<int> kmIds, cmIds;
        // Fields by their place in the column list above.
        for (; !q.eof(); q.next()) {
            TSagyoHistoryRow r;
            const DateTime d = q.field(1).asDateTime();
            r.SGY_ID = q.field(0).asInt();
            r.day = DayText(d);
            r.code = CodeText(q.field(3).asQString());
            r.SGY_SYURUI = q.field(5).asQString();
            r.SGY_JIKAN_FROM = q.field(6).asQString();
            r.SGY_JIKAN_TO = q.field(7).asQString();
            r.SGY_KASYO = NoBreaks(q.field(8).asQString());
            r.SGY_NAIYO = NoBreaks(q.field(9).asQString());
            r.SGY_ATTENTION = NoBreaks(q.field(10).asQString());
            r.SGY_DOCUMENT = NoBreaks(q.field(11).asQString());
            const int km = q.field(2).asInt(), cm = q.field(4).asInt();
            kmIds.push_back(km);
            cmIds.push_back(cm);
            keyed.push_back({d.ticks(), km, cm, {}, std::move(r)});
        }
        q.close();
        auto distinct = [](std::vector<int>& v) {
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
        };
        distinct(kmIds);
        distinct(cmIds);
        struct Job {
            std::string kana;
            QString name, builder;
        };
        QHash<int, Job> jobs;
        ForIdLists(q, "Select KM_ID, KM_KANA, KM_NAME, KM_SEKOUSYA_NAME From Master_Kouji where KM_ID in", kmIds,
                   [&](db::Query& r) {
                       jobs.insert(r.field(0).asInt(),
                                   {r.field(1).asString(), r.field(2).asQString(), r.field(3).asQString()});
                   });
        QHash<int, QString> customers;
        ForIdLists(q, "Select CM_ID, CM_NAME From Master_Cust where CM_ID in", cmIds,
                   [&](db::Query& r) { customers.insert(r.field(0).asInt(), r.field(1).asQString()); });
        // A slip whose job or customer is gone is not listed.
        std::erase_if(keyed, [&](const Keyed& k) { return !jobs.contains(k.kmId) || !customers.contains(k.cmId); });
        for (Keyed& k : keyed) {
            const Job& j = jobs[k.kmId];
            k.kana = j.kana;
            k.row.KM_NAME = j.name;
            k.row.KM_SEKOUSYA_NAME = j.builder;
            k.row.CM_NAME = customers[k.cmId];
        }
        // The database's order of the text (UTF-8 bytes); NULL kana first as empty.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return std::tie(a.day, a.kana, a.row.SGY_ID) < std::tie(b.day, b.kana, b.row.SGY_ID);
        });
        std::vector<TSagyoHistoryRow> rows;
        rows.reserve(keyed.size());
        for (Keyed& k : keyed) rows.push_back(std::move(k.row));
        return rows;
}

}  // namespace

std::vector<TSagyoHistoryRow> SagyoHistorySearch(DateTime from, DateTime to, const TSagyoHistoryKey& key,
                                                 const std::function<void(const std::vector<TSagyoHistoryRow>&)>& first) {
    return ReadInOwnTransaction([&](db::Query& q) {
        // The rows go by work day first: a period that goes on after the
        // month of its first slip is read up to the end of that month,
        // handed over, then the days after it.
        const DateTime start = from.datePart(), end = to.datePart();
        DateTime monthEnd;
        if (first && !start.isEmpty() && start < end) {
            // The month of the first slip in the period (by the work-day index).
            q.setSQL("select min(SGY_SAGYO_YMD) from SAGYO where SGY_SAGYO_YMD >= :QYMD1 and SGY_SAGYO_YMD <= :QYMD2");
            q.param("QYMD1").setDateTime(start);
            q.param("QYMD2").setDateTime(end);
            q.open();
            const DateTime day = q.eof() || q.field(0).isNull() ? DateTime() : q.field(0).asDateTime().datePart();
            q.close();
            const std::optional<DateTime> m1 =
                day.isEmpty() ? std::nullopt : DateTime::fromYMD(day.year(), day.month(), 1);
            if (m1) monthEnd = m1->addMonths(1).addDays(-1);
        }
        if (monthEnd.isEmpty() || !(monthEnd < end)) return HistoryRows(q, start, end, key);
        std::vector<TSagyoHistoryRow> rows = HistoryRows(q, start, monthEnd, key);
        if (!rows.empty()) first(rows);
        std::vector<TSagyoHistoryRow> rest = HistoryRows(q, monthEnd.addDays(1), end, key);
        rows.insert(rows.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
        return rows;
    });
}

QHash<int, TSagyoHistoryNames> SagyoHistoryNames(const std::vector<int>& slipIds) {
    QHash<int, TSagyoHistoryNames> out;
    if (slipIds.empty()) return out;
    std::vector<int> ids = slipIds;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ReadInOwnTransaction([&](db::Query& q) {
        // slip, order, name: put in order here, each name followed by one blank.
        auto names = [&](const std::string& head, QString TSagyoHistoryNames::*list) {
            std::vector<std::tuple<int, int, QString>> found;
            ForIdLists(q, head, ids, [&](db::Query& r) {
                found.emplace_back(r.field(0).asInt(), r.field(1).asInt(), r.field(2).asQString());
            });
            std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
                return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
            });
            for (const auto& [id, order, name] : found) out[id].*list += name + u' ';
        };
        names("Select SGYS_SGYID, SGYS_SORT, SM_NAME From SAGYO_SUPPLIER join MASTER_SUPPLIER on SM_ID = SGYS_SMID"
              " where SGYS_SGYID in",
              &TSagyoHistoryNames::workers);
        names("Select SGYU_SGYID, SGYU_SORT, GM_NAME From SAGYO_URIAGE join MASTER_GOODS on GM_ID = SGYU_GMID"
              " where SGYU_SGYID in",
              &TSagyoHistoryNames::items);
        return 0;
    });
    for (int id : ids)
        if (!out.contains(id)) out.insert(id, {});
    return out;
}

QString SagyoHistoryLabel(const QString& name, const QString& fromText, const QString& toText) {
    const QString period = fromText == toText ? fromText : fromText + QStringLiteral(" ～ ") + toText;
    return QStringLiteral("■ ") + name + QStringLiteral("   ") + period + QStringLiteral(" の履歴");
}

}  // namespace dovra
