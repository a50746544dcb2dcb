#include "platform/ui/WholeCharLimit.h"

#include "platform/TextUnits.h"

#include <QLineEdit>

namespace dovra {

QValidator::State WholeCharValidator::validate(QString& input, int& pos) const {
    // A pair cut at the limit left its high half before the caret; the
    // line edit takes the text as changed here and shows it so.
    if (HasLoneSurrogate(input)) input = WithoutLoneSurrogates(input, &pos);
    return validateWhole(input, pos);
}

QValidator::State WholeCharValidator::validateWhole(QString&, int&) const { return Acceptable; }

void SetWholeCharMaxLength(QLineEdit* edit, int maxLength) {
    if (!edit) return;
    // The validator first: a shorter limit cuts the text already there.
    if (!edit->validator()) edit->setValidator(new WholeCharValidator(edit));
    edit->setMaxLength(maxLength);
}

}  // namespace dovra
