#include "core/ZipLookup.h"

#include "core/ListDef.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

namespace dovra {

namespace {

ZipPicker& picker() {
    static ZipPicker p;
    return p;
}

bool pick(int mode, QString& code, QString& address, QString& name) {
    if (!picker()) return false;
    return picker()(mode, code, address, name);
}

// Runs a select on the data module's read query under the main transaction
// and rolls the transaction back in every case. Throws on a database error.
template <class Bind, class Row>
void readZip(const std::string& sql, Bind bind, Row row) {
    db::Query& q = UBRAData->READ_IBQuery;
    db::Transaction& tr = UBRAData->UbraIBTransaction;
    try {
        q.close();
        TUBRAData::StartIfInactive(tr);
        q.setSQL(sql);
        bind(q);
        q.open();
        while (!q.eof()) {
            row(q);
            q.next();
        }
        q.close();
    } catch (...) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        throw;
    }
    TUBRAData::RollbackQuietly(tr);
}

// The rows whose `column` is LIKE `pattern` (made by LikeContains or
// LikeStartsWith: what was typed matches itself).
std::optional<std::vector<ZipRow>> search(const char* column, const char* param, const QString& pattern) {
    std::vector<ZipRow> rows;
    try {
        readZip(
            "Select ZIP_KEN_ID,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME from ZIP where " + std::string(column) + " like " +
                LikeParam(param).toStdString() + kLikeEscape + " order by ZIP_KEN_ID,ZIP_CODE",
            [&](db::Query& q) { SetLikeParam(q.param(param), pattern); },
            [&](db::Query& q) {
                rows.push_back({q.field("ZIP_KEN_ID").asInt(), q.field("ZIP_CODE").asQString(),
                                q.field("ZIP_ADDRESS").asQString(), q.field("ZIP_OFFICE_NAME").asQString()});
            });
    } catch (...) {
        return std::nullopt;
    }
    return rows;
}

}  // namespace

ZipPicker SetZipPicker(ZipPicker p) {
    ZipPicker old = std::move(picker());
    picker() = std::move(p);
    return old;
}

QString ZipWithHyphen(const QString& code) {
    if (code.size() <= 3) return code;
    return code.left(3) + u'-' + code.mid(3);
}

bool ZipToAddress(QString& zip, QString& address) {
    QString office;
    return ZipToAddressEx(zip, address, office);
}

bool ZipToAddressEx(QString& zip, QString& address, QString& officeName) {
    QString code = zip;
    code.remove(u'-');
    for (QChar c : code)
        if (c < u'0' || c > u'9') return false;

    if (code.size() == 7) {
        std::vector<std::pair<QString, QString>> found;
        bool ok = true;
        try {
            readZip(
                "Select ZIP_ADDRESS,ZIP_OFFICE_NAME from ZIP where ZIP_CODE = :QZIP_CODE",
                [&](db::Query& q) { q.param("QZIP_CODE").setString(code); },
                [&](db::Query& q) {
                    found.emplace_back(q.field("ZIP_ADDRESS").asQString(), q.field("ZIP_OFFICE_NAME").asQString());
                });
        } catch (...) {
            ok = false;
        }
        if (ok && found.size() == 1) {
            address = found[0].first;
            officeName = found[0].second;
            return true;
        }
    }

    QString pCode = code, pAddress, pName;
    if (!pick(1, pCode, pAddress, pName)) return false;
    zip = ZipWithHyphen(pCode);
    address = pAddress;
    officeName = pName;
    return true;
}

bool AddressToZip(QString& address, QString& zip) {
    QString office;
    return AddressToZipEx(address, zip, office);
}

bool AddressToZipEx(QString& address, QString& zip, QString& officeName) {
    QString head, tail;
    if (!address.isEmpty()) {
        SplitAtDigit(address, head, tail);
        std::vector<std::pair<QString, QString>> found;
        bool ok = true;
        try {
            readZip(
                "Select ZIP_CODE,ZIP_OFFICE_NAME from ZIP where ZIP_ADDRESS Like " +
                    LikeParam("QZIP_ADDRESS").toStdString() + kLikeEscape,
                [&](db::Query& q) { SetLikeParam(q.param("QZIP_ADDRESS"), LikeContains(head)); },
                [&](db::Query& q) {
                    found.emplace_back(q.field("ZIP_CODE").asQString(), q.field("ZIP_OFFICE_NAME").asQString());
                });
        } catch (...) {
            ok = false;
        }
        if (ok && found.size() == 1) {
            zip = ZipWithHyphen(found[0].first);
            officeName = found[0].second;
            return true;
        }
    }

    QString pCode, pAddress = head, pName;
    if (!pick(2, pCode, pAddress, pName)) return false;
    address = (pAddress == head) ? pAddress + tail : pAddress;
    zip = ZipWithHyphen(pCode);
    officeName = pName;
    return true;
}

std::optional<std::vector<ZipRow>> ZipSearchByCode(const QString& prefix) {
    if (prefix.isEmpty()) return std::nullopt;
    return search("ZIP_CODE", "QZIP_CODE", LikeStartsWith(prefix));
}

std::optional<std::vector<ZipRow>> ZipSearchByAddress(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return search("ZIP_ADDRESS", "QZIP_ADDRESS", LikeContains(text));
}

}  // namespace dovra
