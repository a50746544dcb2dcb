#include "platform/ui/WholeCharLimit.h"

#include "platform/TextUnits.h"

#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace dovra {

namespace {
const char* const kFigureFieldProp = "dovraFigureField";
}  // namespace

bool IsFigureField(const QLineEdit* edit) { return edit && edit->property(kFigureFieldProp).toBool(); }

void SetFigureField(QLineEdit* edit) {
    if (!edit) return;
    edit->setProperty(kFigureFieldProp, true);
    if (!edit->validator()) edit->setValidator(new WholeCharValidator(edit));
    // What the field holds already is taken in half width too.
    const QString half = TypedHalfWidth(edit->text());
    if (half != edit->text()) edit->setText(half);
}

QValidator::State WholeCharValidator::validate(QString& input, int& pos) const {
    // A field of figures takes full-width forms in half width before any
    // check sees them (one character for one: `pos` stays valid).
    if (IsFigureField(qobject_cast<const QLineEdit*>(parent()))) input = TypedHalfWidth(input);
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
//
// What is typed and does not fit is refused whole: a text the validator
// shortens is written back by QLineEdit as if the program had set it, and
// that empties the undo history (Ctrl+Z after a paste cut at the limit did
// nothing). The part that fits is then inserted through the edit's own
// path, as its maximum length inserts it: one undo step, with the text
// before it to go back to and redo to come again. That insertion waits
// until the refused change is over, so it runs from the event queue, or
// before the next key, click or input method event reaches the edit if
// that comes first.
class TypedLengthValidator : public WholeCharValidator {
public:
    TypedLengthValidator(int maxLength, QLineEdit* edit)
        : WholeCharValidator(edit), edit_(edit), limit_(maxLength), before_(edit->text()),
          ceiling_(edit->text().size() > maxLength ? edit->text().size() : 0) {
        edit->installEventFilter(this);
        // An editable combo box takes the keys of its line edit and hands
        // them on past the edit's filters.
        if (QWidget* keys = edit->focusProxy()) keys->installEventFilter(this);
    }

protected:
    State validateWhole(QString& input, int& pos) const override {
        const bool undoable = edit_->isUndoAvailable();
        const bool redoable = edit_->isRedoAvailable();
        if (!undoable || redoable) {
            // The program's text, an undo or a redo: what waits was typed into another text.
            pending_.reset();
            // A longer text the program put there may be edited within its
            // own length (a character deleted from it typed back); an undo
            // or a redo to a longer text gives that length back.
            if (!undoable && !redoable) ceiling_ = input.size();
            else ceiling_ = std::max(ceiling_, input.size());
        } else {
            // Never longer than the limit, or than the program's longer text.
            const qsizetype allowed = std::max<qsizetype>(limit_, ceiling_);
            if (input.size() > allowed) {
                InsertLater(input, pos, allowed);
                return Invalid;
            }
        }
        // Edited down to the limit, the limit holds again.
        if (input.size() <= limit_) ceiling_ = 0;
        before_ = input;
        return Acceptable;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::FocusOut: InsertWaiting(); break;
        default: break;
        }
        return WholeCharValidator::eventFilter(watched, event);
    }

private:
    // The part of a refused change that fits, waiting to be inserted.
    struct Insertion {
        QString kept;            // the text the refusal kept
        qsizetype from = 0;      // where the change began in it
        qsizetype replaced = 0;  // how many units of it the change replaced
        QString part;            // what is inserted there
    };

    // `input` is what typing made of before_, its caret `pos` after what
    // was typed. Works out what was replaced and what was typed (the text
    // between what they share at the start and at the end, the end not
    // before the caret) and keeps the start of what was typed that fits,
    // a pair whole.
    void InsertLater(const QString& input, int pos, qsizetype allowed) const {
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        const qsizetype shorter = std::min(before_.size(), input.size());
        qsizetype tail = 0;
        while (tail < std::min(shorter, input.size() - caret) &&
               before_[before_.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        qsizetype from = 0;
        while (from < shorter - tail && before_[from] == input[from]) ++from;
        const qsizetype replaced = before_.size() - tail - from;
        const QString typedText = input.mid(from, input.size() - tail - from);
        qsizetype fits = std::max<qsizetype>(typedText.size() - (input.size() - allowed), 0);
        if (fits > 0 && fits < typedText.size() && typedText[fits - 1].isHighSurrogate() &&
            typedText[fits].isLowSurrogate())
            --fits;
        // Nothing of it fits and nothing is replaced: refused, and that is all.
        if (fits == 0 && replaced == 0) return;
        const bool queued = pending_.has_value();
        pending_ = Insertion{before_, from, replaced, typedText.left(fits)};
        if (!queued)
            QMetaObject::invokeMethod(
                const_cast<TypedLengthValidator*>(this), [this] { InsertWaiting(); }, Qt::QueuedConnection);
    }

    // Inserts what waits, as the edit inserts what is typed, if the text
    // is still the one it was cut for.
    void InsertWaiting() const {
        if (!pending_) return;
        const Insertion ins = std::move(*pending_);
        pending_.reset();
        if (edit_->validator() != this || edit_->text() != ins.kept) return;
        if (ins.replaced > 0) edit_->setSelection(int(ins.from), int(ins.replaced));
        else if (edit_->hasSelectedText() || edit_->cursorPosition() != ins.from)
            edit_->setCursorPosition(int(ins.from));
        edit_->insert(ins.part);
    }

    QLineEdit* edit_;
    int limit_;
    mutable QString before_;  // the text as last accepted
    // The length of a text longer than the limit that the program put there
    // (0: none, or the text was edited down to the limit since).
    mutable qsizetype ceiling_ = 0;
    mutable std::optional<Insertion> pending_;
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
