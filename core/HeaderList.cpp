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

const QString& HeaderListCells::date(DateTime d) {
    const int64_t key = d.ticks() <= 0 ? -1 : d.serialDay();
    auto it = dates_.find(key);
    if (it == dates_.end()) it = dates_.emplace(key, HeaderListDateCell(d)).first;
    return it->second;
}

const QString& HeaderListCells::month(const std::string& ym) {
    auto it = months_.find(ym);
    if (it == months_.end()) it = months_.emplace(ym, HeaderListMonthCell(QString::fromStdString(ym))).first;
    return it->second;
}

const QString& HeaderListCells::shimebi(const std::string& shimebi) {
    auto it = shimebis_.find(shimebi);
    if (it == shimebis_.end())
        it = shimebis_.emplace(shimebi, HeaderListShimebiCell(QString::fromStdString(shimebi))).first;
    return it->second;
}

const QString& HeaderListCells::text(const std::string& utf8) {
    auto it = texts_.find(utf8);
    if (it == texts_.end()) it = texts_.emplace(utf8, QString::fromStdString(utf8)).first;
    return it->second;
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
