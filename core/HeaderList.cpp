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
        memos.reserve(qsizetype(ids.size()));
        // One row by its key, run for each ID: the statement is prepared in a
        // fraction of the time of a list of IDs, which matters for the few
        // dozen rows of a screenful.
        q.setSQL(select);
        for (int id : ids) {
            q.param("ID").setInt(id);
            q.open();
            memos.insert(id, q.eof() ? QString() : HeaderListMemoCell(q.field(0).asQString()));
            q.close();
        }
        return memos;
    });
}

}  // namespace dovra
