// Length limits of line edits that never cut a character in half.
//
// QLineEdit counts its maximum length in UTF-16 units and cuts what is typed,
// pasted or committed by the input method at that many units: a character
// outside the Basic Multilingual Plane (𠮷, 😀) that does not fit whole lost
// its second half, and the half left in the field was stored as "?". The
// limit is still counted in units (as the database columns count it); a
// pair that does not fit whole is left out whole, at the end of the text or
// in the middle of it.
#pragma once

#include <QValidator>

class QLineEdit;

namespace dovra {

// A validator that takes the halves of pairs out of the text before
// anything else sees it (the field's signals, the program's checks). The
// validators of the program's fields derive from it and check the rest in
// validateWhole().
class WholeCharValidator : public QValidator {
public:
    explicit WholeCharValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& pos) const final;

protected:
    // The text without halves of pairs; Acceptable unless a derived
    // validator says otherwise.
    virtual State validateWhole(QString& input, int& pos) const;
};

// The most UTF-16 units `edit` takes (QLineEdit's maximum length), with a
// WholeCharValidator unless the edit has a validator already (a program
// validator derived from it keeps doing its own checks).
void SetWholeCharMaxLength(QLineEdit* edit, int maxLength);

// A field of figures: an amount, a price, a quantity, a rate, a count or a
// number the program reads from its text. What goes into it in full width
// (typed, committed by the input method, pasted, or set by the program) is
// taken in half width as it goes in: the figures, "－" and "−", "．", "，"
// and the other full-width forms of ASCII (TypedHalfWidth), one character
// for one, so that the caret stays where it was. The field then shows and
// formats "１７５００" as it does "17500", and its checks read the figures;
// a text that is still no number stays for them to refuse. The mark stays
// with the field when its validator is replaced later (a length limit set
// after it); a field without a validator gets a WholeCharValidator.
void SetFigureField(QLineEdit* edit);
bool IsFigureField(const QLineEdit* edit);

// A limit on what is typed into `edit` only (keys, pasting, the input
// method, dropping): at most `maxLength` UTF-16 units, what does not fit
// left out as a maximum length leaves it out (the rest of a paste or a
// commit), a pair whole, and the part that fits is one undo step as there.
// That part goes in from the event queue, or before the next key, click or
// input method event if that comes first: a program that sends a paste
// reads the text after processing events. A text the program puts there
// (setText: a stored value loaded, a text taken from a list, an item
// chosen in a combo box) is kept whole however long it is, where
// QLineEdit's maximum length would cut it and the shortened text would be
// saved. Typing into such a longer text never makes it longer than the
// program made it (a character deleted from it may be typed back); once it
// is edited down to the limit, the limit holds again. Undo and redo go back
// and forth between the texts it had. The edit's validator becomes the limit's (a WholeCharValidator, or
// one derived from it, set before is replaced).
void SetTypedMaxLength(QLineEdit* edit, int maxLength);

}  // namespace dovra
