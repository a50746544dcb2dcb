#include "core/X_Nyukin_Hanyo.h"

#include "core/UBRA_DataControl.h"

#include <exception>

namespace dovra {

namespace {

struct MonthOffsetEntry {
    const char* code;
    const char* name;
};
const MonthOffsetEntry kOffsets[] = {
    {"0", "当月"}, {"1", "翌月"}, {"2", "翌々月"}, {"3", "３々月後"}, {"6", "半年後"},
};

// "yyyy/mm" (also "yyyy/m") into year and month.
bool ParseYM(const QString& ym, int& y, int& m) {
    const QStringList parts = ym.trimmed().split('/');
    if (parts.size() != 2) return false;
    bool okY = false, okM = false;
    y = parts[0].toInt(&okY);
    m = parts[1].toInt(&okM);
    return okY && okM && parts[0].size() == 4 && y >= 1 && m >= 1 && m <= 12;
}

}  // namespace

DateTime YoteiYMDGet(const QString& YM, const QString& MonthOffset, const QString& ClosingDay) {
    int y = 0, m = 0;
    if (!ParseYM(YM, y, m)) return {};
    bool okOffset = false;
    int offset = MonthOffset.trimmed().toInt(&okOffset);
    if (!okOffset) offset = 0;

    QString day = ClosingDay.trimmed();
    if (day == QStringLiteral("99")) day = QStringLiteral("末");

    // Target month.
    int idx = y * 12 + (m - 1) + offset;
    if (idx < 12) return {};
    const int ty = idx / 12;
    const int tm = idx % 12 + 1;
    const int last = DateTime::daysInMonth(ty, tm);

    int d = 0;
    if (day == QStringLiteral("末")) {
        d = last;
    } else {
        bool ok = false;
        d = day.toInt(&ok);
        if (!ok || day.size() > 2 || d < 1 || d > 31) return {};
        if (d > last) d = last;
    }
    auto r = DateTime::fromYMD(ty, tm, d);
    return r ? *r : DateTime{};
}

QString YMSlash(const QString& YYYYMM) { return YYYYMM.mid(0, 4) + "/" + YYYYMM.mid(4, 2); }

namespace {

struct YoteiTarget {
    const char* select;
    const char* ownerParam;
    const char* update;
    const char* dateParam;
    const char* idCol;
    const char* ymCol;
};

bool YoteiUpdate(const YoteiTarget& t, int ownerId, const QString& MonthOffset, const QString& ClosingDay) {
    if (!UBRAData) return false;
    TUBRAData& dm = *UBRAData;
    try {
        TUBRAData::StartIfInactive(dm.UbraIBTransaction);
        dm.READ_IBQuery.close();
        dm.READ_IBQuery.setSQL(t.select);
        dm.READ_IBQuery.param(t.ownerParam).setInt(ownerId);
        dm.READ_IBQuery.open();
        int updated = 0;
        while (!dm.READ_IBQuery.eof()) {
            const int id = dm.READ_IBQuery.field(t.idCol).asInt();
            const QString ym = YMSlash(dm.READ_IBQuery.field(t.ymCol).asQString());
            const DateTime date = YoteiYMDGet(ym, MonthOffset, ClosingDay);
            dm.UPD_IBQuery.close();
            dm.UPD_IBQuery.setSQL(t.update);
            dm.UPD_IBQuery.param(t.dateParam).setDateTime(date);
            dm.UPD_IBQuery.param("QID").setInt(id);
            dm.UPD_IBQuery.execute();
            ++updated;
            dm.READ_IBQuery.next();
        }
        dm.READ_IBQuery.close();
        if (updated > 0) {
            dm.UbraIBTransaction.commit();
            dm.RefreshAfterSave();
        }
        return true;
    } catch (const std::exception&) {
        dm.READ_IBQuery.close();
        TUBRAData::RollbackQuietly(dm.UbraIBTransaction);
        return false;
    }
}

}  // namespace

bool NyukinYoteiUpdate(int CmID, const QString& MonthOffset, const QString& ClosingDay) {
    static const YoteiTarget t{
        "Select SEI_ID,SEI_SEIKYUYM From SEIKYU where SEI_CMID =:QSEI_CMID", "QSEI_CMID",
        "update SEIKYU set SEI_NYUKIN_YOTEI_YMD = :QSEI_NYUKIN_YOTEI_YMD where SEI_ID = :QID",
        "QSEI_NYUKIN_YOTEI_YMD", "SEI_ID", "SEI_SEIKYUYM"};
    return YoteiUpdate(t, CmID, MonthOffset, ClosingDay);
}

bool ShiharaiYoteiUpdate(int SmID, const QString& MonthOffset, const QString& ClosingDay) {
    static const YoteiTarget t{
        "Select SHR_ID,SHR_SHIHARAIYM From SHIHARAI where SHR_SMID =:QSHR_SMID", "QSHR_SMID",
        "update SHIHARAI set SHR_SHIHARAI_YOTEI_YMD = :QSHR_SHIHARAI_YOTEI_YMD where SHR_ID = :QID",
        "QSHR_SHIHARAI_YOTEI_YMD", "SHR_ID", "SHR_SHIHARAIYM"};
    return YoteiUpdate(t, SmID, MonthOffset, ClosingDay);
}

QString MonthOffsetName(const QString& code) {
    for (const auto& e : kOffsets)
        if (code == QString::fromUtf8(e.code)) return QString::fromUtf8(e.name);
    return {};
}

int MonthOffsetIndex(const QString& code) {
    int i = 0;
    for (const auto& e : kOffsets) {
        if (code == QString::fromUtf8(e.code)) return i;
        ++i;
    }
    return 255;
}

QString MonthOffsetCode(int index) {
    if (index < 0 || index >= int(std::size(kOffsets))) return {};
    return QString::fromUtf8(kOffsets[index].code);
}

QStringList MonthOffsetNames() {
    QStringList l;
    for (const auto& e : kOffsets) l << QString::fromUtf8(e.name);
    return l;
}

}  // namespace dovra
