// The month-offset selector of the customer and worker forms.
#pragma once

#include "core/X_Nyukin_Hanyo.h"
#include "core/ui/EntryFields.h"

class QComboBox;

namespace dovra {

// Clears the items, adds the five month-offset names ("当月" .. "半年後") in
// combo order and leaves no item selected.
void MonthOffsetComboSet(QComboBox* ComboBox);

// The selector bound to a month-offset code ("0" this month ...): cleared to
// the five names with none chosen; an unknown code chooses none; Delete and
// Backspace are the form's to install (InstallClearKeys).
template <class R>
FieldBinding MonthOffsetField(QComboBox* c, QString R::*m, unsigned options = kFieldPlain) {
    return CustomField<R>(
        c, [c] { MonthOffsetComboSet(c); },
        [c, m](const R& r) {
            const int i = MonthOffsetIndex(r.*m);
            c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
        },
        [c, m](R& r) { r.*m = MonthOffsetCode(c->currentIndex()); }, {}, options | kNoHintFilter);
}

}  // namespace dovra
