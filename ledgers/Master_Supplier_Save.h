// The worker input form's checks, addressee and save, apart from its
// widgets: the form collects its fields into a TMaster_Supplier, runs
// SupplierInputCheck (which also normalises kana, days and mail address in
// place) and then SupplierSave, which is SaveRecord (core/RecordSave.h) with
// the worker's follow-ups: the unit prices, then the expected payment dates.
#pragma once

#include "core/RecordSave.h"
#include "ledgers/dtMaster_Supplier.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace dovra {

enum class SupplierField { None, Name, Kana, Shimebi, YoteiDD, Mail, Group };

struct SupplierCheckResult {
    QString message;  // empty when every check passed
    SupplierField field = SupplierField::None;
    bool ok() const { return message.isEmpty(); }
};

// The checks of a save, in order; the first failure is returned. Converts
// the kana (katakana, half width), both days and the mail address (half
// width) in `in`, also when a later check fails. `groupExists` answers
// whether the group row SM_SMGID (> 0) still exists (CheckExsist_SMG by
// default).
SupplierCheckResult SupplierInputCheck(TMaster_Supplier& in,
                                       const std::function<bool(int smgId)>& groupExists = {});

// The addressee of payment notices derived from name and class (1-based):
// name + " 御中" for a partner company (3), empty for a supplier (4), name +
// " 殿" otherwise; `current` unchanged while the name is empty or no class
// is chosen (0).
QString SupplierAtena(const QString& name, int keitai, const QString& current);

// Whether a change must recompute the expected payment dates.
bool SupplierRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                          const QString& newDD);

using SupplierRecomputeFn = std::function<bool(int smId, const QString& monthOffset, const QString& day)>;

struct SupplierSaveOptions {
    bool insert = false;
    bool recompute = false;
    SupplierRecomputeFn recomputeFn;          // empty: ShiharaiYoteiUpdate
    std::function<bool(int smId)> afterStore;  // the unit-price page's save
};

// Writes the worker (see CustSave for the flow and the messages). `id` is
// set by an insert as soon as the row is committed (LastID_SM too), so a
// caller that saves again after a later failure passes insert = false.
SaveStatus SupplierSave(const TMaster_Supplier& in, int& id, const SupplierSaveOptions& opt, db::Transaction& tr,
                        db::Query& q);

}  // namespace dovra
