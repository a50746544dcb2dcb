#include "platform/ui/WholeCharLimit.h"

#include "platform/TextUnits.h"

#include <QLineEdit>

#include <algorithm>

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

namespace {

// The typed limit of SetTypedMaxLength. QLineEdit asks its validator about
// every change of the text, the program's and the user's alike, and tells
// them apart only by its undo history: setText empties it before asking,
// an undo or a redo leaves something to redo, and only what is typed comes
// with an undo step and nothing to redo. (A redo to the last step looks
// typed; it gives back a change that was accepted from the same text, and
// is accepted again.)
class TypedLengthValidator : public WholeCharValidator {
public:
    TypedLengthValidator(int maxLength, QLineEdit* edit)
        : WholeCharValidator(edit), edit_(edit), limit_(maxLength), before_(edit->text()) {}

protected:
    State validateWhole(QString& input, int& pos) const override {
        const bool typed = edit_->isUndoAvailable() && !edit_->isRedoAvailable();
        if (typed) {
            // Never longer than the limit, or than the text was.
            const qsizetype allowed = std::max<qsizetype>(limit_, before_.size());
            if (input.size() > allowed) {
                // What was just typed lies right before the caret: its
                // last units go, and a pair they would halve goes whole.
                qsizetype from = pos - std::min<qsizetype>(input.size() - allowed, pos);
                if (from > 0 && input[from].isLowSurrogate() && input[from - 1].isHighSurrogate()) --from;
                input.remove(from, pos - from);
                pos = int(from);
                // Nothing of it fits: refused, the text and its undo steps stay.
                if (input.size() > allowed || input == before_) return Invalid;
            }
        }
        before_ = input;
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    int limit_;
    mutable QString before_;  // the text as last accepted
};

}  // namespace

void SetTypedMaxLength(QLineEdit* edit, int maxLength) {
    if (!edit) return;
    if (auto* old = dynamic_cast<const WholeCharValidator*>(edit->validator())) delete old;
    edit->setValidator(new TypedLengthValidator(maxLength, edit));
    // QLineEdit's own maximum would cut what the program sets.
    edit->setMaxLength(32767);
}

}  // namespace dovra
