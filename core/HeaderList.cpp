#include "core/HeaderList.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

namespace dovra {

QString HeaderListDateCell(DateTime d) { return d.ticks() <= 0 ? QString() : SafeDateToStr(d); }

QString HeaderListMemoCell(QString memo) {
    memo.remove(QStringLiteral("\r\n"));
    return memo;
}

QString HeaderListMonthCell(const QString& ym) { return ym.left(4) + "/" + ym.mid(4, 2); }

QString HeaderListShimebiCell(const QString& shimebi) {
    return shimebi == QLatin1String("99") ? QStringLiteral("末日") : shimebi + QStringLiteral("日");
}

QHash<int, QString> HeaderListMemos(const char* select, const std::vector<int>& ids) {
    return ReadInOwnTransaction([&](db::Query& q) {
        QHash<int, QString> memos;
        for (int id : ids) memos.insert(id, QString());
        ForIdLists(q, select, ids, [&](db::Query& r) {
            memos.insert(r.field(0).asInt(), HeaderListMemoCell(r.field(1).asQString()));
        });
        return memos;
    });
}

}  // namespace dovra
