#include "jobs/KoujiList.h"

#include "core/UBRA_DataControl.h"
#include "core/X_KanaIndex.h"
#include "platform/db/Database.h"

namespace dovra {

const std::vector<ListColumn>& KoujiListColumns() {
    static const std::vector<ListColumn> c{
        {"KM_ID", 0, 0, ColAlign::Left, false},
        {"✔", 0, 0, ColAlign::Left, false},
        {"コード", 40, 40, ColAlign::Left, true, SortKind::Code},
        {"工事名", 235, 235},
        {"請求先", 150, 150},
        {"事務所TEL", 105, 105, ColAlign::Center},
        {"事務所FAX", 105, 0, ColAlign::Center},
        {"現場担当者1", 100, 0},
        {"担当者1TEL", 105, 0, ColAlign::Center},
        {"担当者1メール", 110, 0},
        {"発注者", 100, 100},
        {"元請会社", 100, 100},
        {"施工者", 140, 140},
    };
    return c;
}

const QStringList& KoujiSearch1Items() {
    static const QStringList items{QStringLiteral("請求先"), QStringLiteral("施工者"), QStringLiteral("発注者"),
                                   QStringLiteral("元請会社")};
    return items;
}

const QStringList& KoujiSearch2Items() {
    static const QStringList items{QStringLiteral("工事名"), QStringLiteral("事務所TEL"), QStringLiteral("コード")};
    return items;
}

QString KoujiListSQL(const KoujiListQuery& k) {
    QString sql = QStringLiteral(
        "Select KM_ID,KM_CODE,KM_NAME,CM_NAME,KM_TEL,KM_FAX,KM_TANTOSYA_NAME,KM_TANTOSYA_TEL,KM_TANTOSYA_MAIL,"
        "KM_ORDER_NAME,KM_MOTOUKE_NAME,KM_SEKOUSYA_NAME From MASTER_KOUJI,Master_Cust");
    sql += k.active ? QStringLiteral(" where KM_KEIZOKU_IKBN = 1") : QStringLiteral(" where KM_KEIZOKU_IKBN = 0");
    sql += QStringLiteral(" and KM_ID > 0");
    if (k.mode == 1) {
        const QString kana = SQL_KanaIndex_Create(QStringLiteral("KM_KANA"), k.word);
        if (!kana.isEmpty()) sql += QLatin1Char(' ') + kana;
    } else {
        if (!k.word1.isEmpty()) {
            static const char* const col1[] = {"CM_NAME", "KM_SEKOUSYA_NAME", "KM_ORDER_NAME", "KM_MOTOUKE_NAME"};
            sql += QStringLiteral(" and (%1 LIKE %2%3)").arg(col1[int(k.item1)], LikeParam("QWORD1"), kLikeEscape);
        }
        if (!k.word2.isEmpty()) {
            static const char* const col2[] = {"KM_NAME", "KM_TEL", "KM_CODE"};
            sql += QStringLiteral(" and (%1 LIKE %2%3)").arg(col2[int(k.item2)], LikeParam("QWORD2"), kLikeEscape);
        }
    }
    sql += QStringLiteral(" and KM_CMID = CM_ID order by KM_KANA,KM_ID");
    return sql;
}

QList<QStringList> KoujiListRows(const KoujiListQuery& k) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(KoujiListSQL(k).toStdString());
        if (k.mode == 2) {
            if (!k.word1.isEmpty()) SetLikeParam(q.param("QWORD1"), LikeContains(k.word1));
            if (!k.word2.isEmpty()) SetLikeParam(q.param("QWORD2"), LikeContains(k.word2));
        }
        q.open();
        const int n = q.fieldCount();  // the select list's order
        return QueryRows(q, [&](db::Query&) {
            QStringList r;
            r.reserve(kKmColCount);
            r << q.field(0).asQString() << QString();
            for (int c = 1; c < n; ++c) r << q.field(c).asQString();
            return r;
        });
    });
}

}  // namespace dovra
