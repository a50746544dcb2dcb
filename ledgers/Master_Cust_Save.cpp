#include "ledgers/Master_Cust_Save.h"

#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_Nyukin_Hanyo.h"
#include "ledgers/dtMaster_Cust.h"

#include <exception>

namespace dovra {

namespace {

const QString kMonthEnd = QStringLiteral("末");

QString DayRangeMessage(const QString& item) {
    return item + QStringLiteral("29日以降は「末」を設定してください。\r\n"
                                 "例えば閏年でない2月の処理が正常に動作しないためです。同じ理由で30日、31日も同様です。\r\n"
                                 "「末」を設定するとその月の末日で処理を行います。");
}

const RecordSaveSpec<TMaster_Cust>& CustSaveSpec() {
    static const RecordSaveSpec<TMaster_Cust> spec = [] {
        RecordSaveSpec<TMaster_Cust> s;
        s.def = &Master_CustDef();
        s.idTable = QStringLiteral("Master_Cust");
        s.assignId = [](TMaster_Cust& r, int id) {
            r.CM_ID = id;
            r.CM_CODE = QString::number(id);
        };
        s.bind = [](db::Query& q, const TMaster_Cust& r) { ParamSet_CM(q, r); };
        return s;
    }();
    return spec;
}

}  // namespace

QString LedgerDayCheck(const QString& day, const QString& item) {
    if (day == kMonthEnd) return {};
    const int n = SafeStrToInt(day, 0);
    if (n <= 0) return item + QStringLiteral("は半角数値の入力です。");
    if (n > 28) return DayRangeMessage(item);
    return {};
}

CustCheckResult CustInputCheck(TMaster_Cust& in) {
    if (in.CM_NAME.isEmpty()) return {QStringLiteral("顧客名の入力が必要です。"), CustField::Name};
    if (in.CM_KANA.isEmpty()) return {QStringLiteral("カナ名の入力が必要です。"), CustField::Kana};
    if (in.CM_SHIMEBI.isEmpty()) return {QStringLiteral("締日の入力が必要です。"), CustField::Shimebi};

    // A voiced kana takes two half-width characters (が → ｶﾞ): the reading is
    // cut to the column's 20, as leaving the field cuts it.
    in.CM_KANA = ToHalfWidth(HiraToKata(in.CM_KANA)).left(20);
    if (HasWideChar(in.CM_KANA, QStringLiteral("Meiryo UI")))
        return {QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), CustField::Kana};

    in.CM_SHIMEBI = ToHalfWidth(in.CM_SHIMEBI);
    in.CM_NYUKINYOTEIDD = ToHalfWidth(in.CM_NYUKINYOTEIDD);
    if (QString m = LedgerDayCheck(in.CM_SHIMEBI, QStringLiteral("締日")); !m.isEmpty()) return {m, CustField::Shimebi};
    if (!in.CM_NYUKINYOTEIDD.isEmpty()) {
        if (QString m = LedgerDayCheck(in.CM_NYUKINYOTEIDD, QStringLiteral("入金予定(日)")); !m.isEmpty())
            return {m, CustField::NyukinDD};
    }

    in.CM_MAIL = ToHalfWidth(in.CM_MAIL);
    if (!CheckMailAddress(in.CM_MAIL, true))
        return {QStringLiteral("正しいメールアドレスを入力して下さい。"), CustField::Mail};
    return {};
}

bool CustRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                      const QString& newDD) {
    return loadedMM != newMM || loadedDD != newDD;
}

CustSaveStatus CustSave(const TMaster_Cust& in, int& id, const CustSaveOptions& opt, db::Transaction& tr,
                        db::Query& q) {
    TMaster_Cust rec = in;
    if (!opt.insert) {
        rec.CM_ID = id;
        rec.CM_CODE = QString::number(id);
        LastID_CM = id;
    }
    const CustSaveStatus st = SaveRecord(CustSaveSpec(), rec, opt.insert, id, tr, q, [&](int cmId) {
        if (opt.insert) LastID_CM = cmId;
        if (opt.afterStore && !opt.afterStore(cmId)) return false;
        if (!opt.recompute) return true;
        return opt.recomputeFn ? opt.recomputeFn(cmId, rec.CM_NYUKINYOTEIMM, rec.CM_NYUKINYOTEIDD)
                               : NyukinYoteiUpdate(cmId, rec.CM_NYUKINYOTEIMM, rec.CM_NYUKINYOTEIDD);
    });
    // A new row is the list's current row also when a later step failed.
    if (opt.insert && id > 0) LastID_CM = id;
    return st;
}

}  // namespace dovra
