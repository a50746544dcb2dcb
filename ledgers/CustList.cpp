#include "ledgers/CustList.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_KanaIndex.h"
#include "core/X_Nyukin_Hanyo.h"
#include "platform/db/Database.h"

namespace dovra {

const std::vector<ListColumn>& CustListColumns() {
    static const std::vector<ListColumn> c{
        {"ID", 0, 0, ColAlign::Left, false},
        {"コード", 50, 50, ColAlign::Left, true, SortKind::Code},
        {"顧客名", 400, 400},
        {"カナ名", 0, 0},
        {"締日", 70, 0, ColAlign::Center},
        {"郵便番号", 0, 0},
        {"住所", 0, 0},
        {"TEL", 130, 130, ColAlign::Center},
        {"FAX", 130, 0, ColAlign::Center},
        {"メールアドレス", 200, 0},
        {"担当者名", 200, 0},
        {"入金予定日", 100, 0, ColAlign::Center},
    };
    return c;
}

const QStringList& CustSearchItems() {
    static const QStringList items{QStringLiteral("顧客名"), QStringLiteral("TEL"), QStringLiteral("コード")};
    return items;
}

QString CustListSQL(int mode, const QString& word, CustSearch search, bool active) {
    // Only the columns the list shows: the rows travel and convert faster.
    QString sql = QStringLiteral(
        "Select CM_ID,CM_CODE,CM_NAME,CM_KANA,CM_SHIMEBI,CM_POSTNO,CM_ADS1,CM_ADS2,CM_TEL,CM_FAX,CM_MAIL,"
        "CM_TANTOSYA_NAME,CM_NYUKINYOTEIMM,CM_NYUKINYOTEIDD From MASTER_CUST");
    sql += active ? QStringLiteral(" where CM_TORIHIKIJOUKYOU_IKBN = 1")
                  : QStringLiteral(" where CM_TORIHIKIJOUKYOU_IKBN = 0");
    if (mode == 1) {
        const QString kana = SQL_KanaIndex_Create(QStringLiteral("CM_KANA"), word);
        if (!kana.isEmpty()) sql += QLatin1Char(' ') + kana;
    } else if (mode == 2) {
        switch (search) {
        case CustSearch::Tel: sql += QStringLiteral(" and CM_TEL LIKE "); break;
        case CustSearch::Code: sql += QStringLiteral(" and CM_CODE LIKE "); break;
        case CustSearch::Name: sql += QStringLiteral(" and CM_NAME LIKE "); break;
        }
        sql += LikeParam("QWORD") + QLatin1String(kLikeEscape);
    }
    sql += QStringLiteral(" order by CM_KANA,CM_ID");
    return sql;
}

QString CustShimebiText(const QString& day) {
    if (day.isEmpty()) return {};
    if (day == QLatin1String("99")) return QStringLiteral("末日");
    return ZeroPad(day, 2) + QStringLiteral("日");
}

QString CustNyukinText(const QString& monthCode, const QString& day) {
    QString s = monthCode.isEmpty() ? QString() : MonthOffsetName(monthCode);
    if (day == QLatin1String("99")) s += QStringLiteral("末日");
    else if (!day.isEmpty()) s += ZeroPad(day, 2) + QStringLiteral("日");
    return s;
}

QList<QStringList> CustListRows(int mode, const QString& word, CustSearch search, bool active,
                                const ListFirstRows& first) {
    TListFirstRowsClock firstClock;
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(CustListSQL(mode, word, search, active).toStdString());
        if (mode == 2) SetLikeParam(q.param("QWORD"), LikeContains(word));
        q.open();
        // Column positions once, not per row.
        enum { ID, CODE, NAME, KANA, SHIMEBI, POSTNO, ADS1, ADS2, TEL, FAX, MAIL, TANTO, MM, DD, N };
        static const char* const names[N] = {"CM_ID",   "CM_CODE",  "CM_NAME", "CM_KANA",          "CM_SHIMEBI",
                                             "CM_POSTNO", "CM_ADS1", "CM_ADS2", "CM_TEL",           "CM_FAX",
                                             "CM_MAIL", "CM_TANTOSYA_NAME", "CM_NYUKINYOTEIMM", "CM_NYUKINYOTEIDD"};
        int at[N];
        for (int i = 0; i < N; ++i) {
            at[i] = -1;
            for (int c = 0; c < q.fieldCount(); ++c)
                if (q.fieldName(c) == names[i]) { at[i] = c; break; }
        }
        auto get = [&](int i) { return at[i] < 0 ? QString() : q.field(at[i]).asQString(); };
        // The engine hands the rows over in the order of the index on the
        // reading: the first screenful is there long before the last row
        // (handed over once the load has run a while, core/ListDef.h).
        std::vector<QStringList> rows;
        for (; !q.eof(); q.next()) {
            QStringList r;
            r.reserve(kCustColCount);
            r << get(ID) << get(CODE) << get(NAME) << get(KANA) << CustShimebiText(get(SHIMEBI)) << get(POSTNO)
              << get(ADS1) + get(ADS2) << get(TEL) << get(FAX) << get(MAIL) << get(TANTO)
              << CustNyukinText(get(MM), get(DD));
            rows.push_back(std::move(r));
            if (first && firstClock.Due(rows.size())) first(rows);
        }
        return QList<QStringList>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    });
}

}  // namespace dovra
