#include "ledgers/Master_Supplier_Save.h"

#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_Nyukin_Hanyo.h"
#include "ledgers/Master_Cust_Save.h"
#include "ledgers/dtMaster_Cust.h"

namespace dovra {

namespace {

const RecordSaveSpec<TMaster_Supplier>& SupplierSaveSpec() {
    static const RecordSaveSpec<TMaster_Supplier> spec = [] {
        RecordSaveSpec<TMaster_Supplier> s;
        s.def = &Master_SupplierDef();
        s.idTable = QStringLiteral("Master_Supplier");
        s.assignId = [](TMaster_Supplier& r, int id) {
            r.SM_ID = id;
            r.SM_CODE = QString::number(id);
        };
        s.bind = [](db::Query& q, const TMaster_Supplier& r) { ParamSet_SM(q, r); };
        return s;
    }();
    return spec;
}

}  // namespace

SupplierCheckResult SupplierInputCheck(TMaster_Supplier& in, const std::function<bool(int)>& groupExists) {
    if (in.SM_NAME.isEmpty()) return {QStringLiteral("作業者の入力が必要です。"), SupplierField::Name};
    in.SM_KANA = ToHalfWidth(in.SM_KANA);
    if (in.SM_KANA.isEmpty()) return {QStringLiteral("カナ名の入力が必要です。"), SupplierField::Kana};
    in.SM_KANA = ToHalfWidth(HiraToKata(in.SM_KANA));
    if (HasWideChar(in.SM_KANA, QStringLiteral("Meiryo UI")))
        return {QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), SupplierField::Kana};
    in.SM_SHIMEBI = ToHalfWidth(in.SM_SHIMEBI);
    in.SM_SHIHARAIYOTEIDD = ToHalfWidth(in.SM_SHIHARAIYOTEIDD);
    // The month end stays "末" (a full-width character) after the conversion.
    // The payment notices reckon with these days: either may be left empty,
    // but a day given is one the customers' closing days allow.
    if (!in.SM_SHIMEBI.isEmpty()) {
        if (QString m = LedgerDayCheck(in.SM_SHIMEBI, QStringLiteral("締日")); !m.isEmpty())
            return {m, SupplierField::Shimebi};
    }
    if (!in.SM_SHIHARAIYOTEIDD.isEmpty()) {
        if (QString m = LedgerDayCheck(in.SM_SHIHARAIYOTEIDD, QStringLiteral("振込予定(日)")); !m.isEmpty())
            return {m, SupplierField::YoteiDD};
    }
    in.SM_MAIL = ToHalfWidth(in.SM_MAIL);
    if (!CheckMailAddress(in.SM_MAIL, true))
        return {QStringLiteral("正しいメールアドレスを入力して下さい。"), SupplierField::Mail};
    if (in.SM_SMGID > 0) {
        const bool exists = groupExists ? groupExists(in.SM_SMGID) : CheckExsist_SMG(in.SM_SMGID);
        if (!exists)
            return {QStringLiteral("選択したグループは、他のユーザーによって削除されました。"), SupplierField::Group};
    }
    return {};
}

QString SupplierAtena(const QString& name, int keitai, const QString& current) {
    if (name.isEmpty() || keitai <= 0) return current;
    if (keitai == 3) return name + QStringLiteral(" 御中");
    if (keitai == 4) return {};
    return name + QStringLiteral(" 殿");
}

bool SupplierRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                          const QString& newDD) {
    return loadedMM != newMM || loadedDD != newDD;
}

SaveStatus SupplierSave(const TMaster_Supplier& in, int& id, const SupplierSaveOptions& opt, db::Transaction& tr,
                        db::Query& q) {
    TMaster_Supplier rec = in;
    if (!opt.insert) {
        rec.SM_ID = id;
        rec.SM_CODE = QString::number(id);
        LastID_SM = id;
    }
    const SaveStatus st = SaveRecord(SupplierSaveSpec(), rec, opt.insert, id, tr, q, [&](int smId) {
        if (opt.insert) LastID_SM = smId;
        if (opt.afterStore && !opt.afterStore(smId)) return false;
        if (!opt.recompute) return true;
        const QString dd = MonthEndToStored(rec.SM_SHIHARAIYOTEIDD);
        return opt.recomputeFn ? opt.recomputeFn(smId, rec.SM_SHIHARAIYOTEIMM, dd)
                               : ShiharaiYoteiUpdate(smId, rec.SM_SHIHARAIYOTEIMM, dd);
    });
    if (opt.insert && id > 0) LastID_SM = id;
    return st;
}

}  // namespace dovra
