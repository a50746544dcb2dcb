#include "core/ui/EntryFields.h"

#include "platform/ui/WholeCharLimit.h"

namespace dovra {

void SetupBoundField(const FieldBinding& f) {
    QWidget* w = f.widget;
    if (!w || f.caption.isEmpty()) return;
    auto* edit = qobject_cast<QLineEdit*>(w);
    auto* combo = qobject_cast<QComboBox*>(w);
    if (edit) {
        if (f.options & kSeparatedAmount) SetupAmountField(f.caption, edit, f.limit, f.kind);
        else SetupEditField(f.caption, edit, f.limit, f.kind);
        if (f.options & kTypedLimit) SetTypedMaxLength(edit, f.limit);
        if (f.options & kFigures) SetFigureField(edit);
        if (f.options & kHintAsIs) SetFieldHint(edit, f.caption);
    } else if (combo) {
        SetupComboField(f.caption, combo, f.limit, f.kind);
        if ((f.options & kTypedLimit) && combo->lineEdit()) SetTypedMaxLength(combo->lineEdit(), f.limit);
        if (f.options & kHintAsIs) SetFieldHint(combo, f.caption);
    } else {
        const QString hint = (f.options & kHintAsIs) ? f.caption
                             : f.caption + (f.limit > 0 ? QString::number(f.limit) + QStringLiteral("字")
                                                        : QStringLiteral("桁数無制限"));
        w->setToolTip(hint);
        w->setProperty("dovraHint", hint);
        if (!f.kind.isEmpty()) ImeHiragana(w, f.kind == QLatin1String("H"));
    }
}

}  // namespace dovra
