#include "ledgers/SupplierList.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_KanaIndex.h"
#include "ledgers/dtMaster_Supplier.h"
#include "platform/db/Database.h"

namespace dovra {

const std::vector<ListColumn>& SupplierListColumns() {
    static const std::vector<ListColumn> c{
        {"ID", 0, 0, ColAlign::Left, false},
        {"✔", 0, 0, ColAlign::Center, false},
        {"コード", 50, 50, ColAlign::Left, true, SortKind::Code},
        {"グループ", 0, 0},
        {"分類", 80, 80},
        {"作業者", 300, 300},
        {"カナ名", 0, 0},
        {"締日", 0, 0, ColAlign::Center},
        {"郵便番号", 0, 0},
        {"住所", 0, 0},
        {"TEL", 130, 130, ColAlign::Center},
        {"FAX", 130, 130, ColAlign::Center},
        {"メールアドレス", 160, 160},
    };
    return c;
}

const QStringList& SupplierSearchItems() {
    static const QStringList items{QStringLiteral("作業者"), QStringLiteral("TEL"), QStringLiteral("コード"),
                                   QStringLiteral("分類")};
    return items;
}

QString SupplierListSQL(int mode, const QString& word, SupplierSearch search, bool active, SupplierOrder order) {
    QString sql = QStringLiteral(
        "Select SM_ID,SM_CODE,SMG_NAME,SM_KEITAI_IKBN,SM_NAME,SM_KANA,SM_SHIMEBI,SM_POSTNO,SM_ADS1,SM_ADS2,"
        "SM_TEL,SM_FAX,SM_MAIL From MASTER_SUPPLIER,MASTER_SUPPLIER_GROUP");
    sql += active ? QStringLiteral(" where SM_TORIHIKIJOUKYOU_IKBN = 1")
                  : QStringLiteral(" where SM_TORIHIKIJOUKYOU_IKBN = 0");
    if (mode == 1) {
        const QString kana = SQL_KanaIndex_Create(QStringLiteral("SM_KANA"), word);
        if (!kana.isEmpty()) sql += QLatin1Char(' ') + kana;
    } else if (mode == 2) {
        switch (search) {
        case SupplierSearch::Name: sql += QStringLiteral(" and SM_NAME LIKE ") + LikeParam("QWORD") + kLikeEscape; break;
        case SupplierSearch::Tel: sql += QStringLiteral(" and SM_TEL LIKE ") + LikeParam("QWORD") + kLikeEscape; break;
        case SupplierSearch::Code: sql += QStringLiteral(" and SM_CODE LIKE ") + LikeParam("QWORD") + kLikeEscape; break;
        case SupplierSearch::Keitai: sql += QStringLiteral(" and SM_KEITAI_IKBN = :QWORD"); break;
        }
    } else if (mode == 3) {
        if (SafeStrToInt(word, kSupplierAllGroups) != kSupplierAllGroups) sql += QStringLiteral(" and SM_SMGID = :QID");
    }
    sql += QStringLiteral(" and SM_SMGID  = SMG_ID");
    sql += order == SupplierOrder::Keitai ? QStringLiteral(" order by SM_KEITAI_IKBN,SM_KANA,SM_ID")
                                          : QStringLiteral(" order by SMG_SORT,SM_KANA,SM_ID");
    return sql;
}

QString SupplierShimebiText(const QString& day) {
    if (day.isEmpty()) return {};
    if (day == QLatin1String("99")) return QStringLiteral("末日");
    return ZeroPad(day, 2) + QStringLiteral("日");
}

QList<QStringList> SupplierListRows(int mode, const QString& word, SupplierSearch search, bool active,
                                    SupplierOrder order) {
    return ReadInOwnTransaction([&](db::Query& q) {
        q.setSQL(SupplierListSQL(mode, word, search, active, order).toStdString());
        if (mode == 2) {
            if (search == SupplierSearch::Keitai) q.param("QWORD").setInt(SafeStrToInt(word, 0));
            else SetLikeParam(q.param("QWORD"), LikeContains(word));
        } else if (mode == 3 && SafeStrToInt(word, kSupplierAllGroups) != kSupplierAllGroups) {
            q.param("QID").setInt(SafeStrToInt(word, 0));
        }
        q.open();
        // Fields in the order of the statement.
        return QueryRows(q, [&](db::Query&) {
            QStringList r;
            r.reserve(kSupColCount);
            r << q.field(0).asQString() << QString() << q.field(1).asQString() << q.field(2).asQString()
              << SupplierKeitaiName(q.field(3).asInt()) << q.field(4).asQString() << q.field(5).asQString()
              << SupplierShimebiText(q.field(6).asQString()) << q.field(7).asQString()
              << q.field(8).asQString() + q.field(9).asQString() << q.field(10).asQString()
              << q.field(11).asQString() << q.field(12).asQString();
            return r;
        });
    });
}

QList<QStringList> SupplierGroupRows() {
    QList<QStringList> rows;
    rows.push_back({QString::number(kSupplierAllGroups), QStringLiteral("全て")});
    rows += ReadRows("Select SMG_ID,SMG_NAME From MASTER_SUPPLIER_GROUP where SMG_ID >= 0 order by SMG_SORT,SMG_ID",
                     [](db::Query& q) { return QStringList{q.field(0).asQString(), q.field(1).asQString()}; });
    return rows;
}

}  // namespace dovra
