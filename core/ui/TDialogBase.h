// The base of every dialog and entry form of the program, and the one rule of
// who frees a dialog.
//
// A dialog is made with `new` and frees itself once it has closed
// (DialogLife::FreedOnClose, the default). The opener runs it with exec()
// and may read its answer right after exec() returns, in the same handler:
// the dialog is freed when control is back in the event loop. The opener
// never deletes it, never keeps the pointer beyond that handler, and never
// makes it on the stack or as a member of something else.
//
//     auto* f = new TY_DateGetForm(this);
//     DateTime chosen;
//     f->DateGet(start, chosen);   // exec() inside; f is gone soon after
//
// A dialog made once and used again (the pickers of the screen table, the
// print dialogs that keep their last answer, the print previews a screen
// keeps) is DialogLife::Kept: it is never freed on close; its Qt parent or
// whoever made it frees it.
//
// Every dialog is application-modal while it is open, also when it was
// shown with show() before exec(): nothing behind it takes a click.
//
// A dialog without a title bar (Qt::FramelessWindowHint) cannot be moved by
// the user: it stays where it was shown. A window manager may report such a
// window once at the screen's top-left corner while it is still placing its
// frame; the base puts it back, so that what opens over it (a message box)
// opens over it and not at that corner.
//
// Escape, a cancel button wired to reject() and the close box all close a
// shown dialog the same way: through its closeEvent, so a dialog that asks
// before it closes ("編集を中止しますか？") or lets go of what it holds there
// (an edit lock) does so whichever way the user leaves it.
//
// A dialog opens within the free area of its screen (the screen less its
// task bars): one larger than that area is made smaller, down to its minimum
// size, and one reaching beyond an edge is moved inside, so that its buttons,
// totals and resize corner are all within reach on a small screen or at a
// large display scale. A dialog that fits opens where and as large as it
// was made.
//
// A dialog that offers the one-point help (OnePointButton) hides the help
// window when it closes, and Escape while the help is shown hides the help
// first; the dialog closes on the next Escape.
//
// The base checks the rule as the dialog runs: a dialog freed on close that
// was not made with `new` is not freed (neither by exec() nor by a deferred
// delete) and the fault is reported to the fault handler (the tests fail on
// it; the program writes a warning).
#pragma once

#include "core/ui/ScreenFit.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <functional>

class QToolButton;

namespace dovra {

enum class DialogLife { FreedOnClose, Kept };

class TDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit TDialogBase(QWidget* owner = nullptr, DialogLife life = DialogLife::FreedOnClose);
    ~TDialogBase() override;

    // Runs the dialog application-modal. A dialog freed on close stays
    // alive until control is back in the event loop.
    int exec() override;
    // A shown dialog closes as by its close box (closeEvent may refuse);
    // from closeEvent itself, or for a dialog not shown, the plain reject.
    void reject() override;

    DialogLife Life() const { return life_; }
    // Whether this dialog was made with `new` (on the heap, on its own).
    bool MadeWithNew() const { return madeWithNew_; }

    // Allocation of every dialog goes through here, so the base knows the
    // dialogs made with `new`.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    // Placement (Qt's meta types name it): not made with new.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;

    // Runs what a button, a key or a box of the dialog asks for: a failure
    // (a database error, an amount beyond the currency range) shows the
    // general error message and the dialog goes on, open and closable. No
    // exception may leave a handler: it would unwind the dialog's exec()
    // under it and leave the dialog unable to close. False when the step
    // failed.
    bool RunGuarded(const std::function<void()>& step);

    // Shows a one-point help page (width mode 1 narrow, 2 wide).
    void ShowOnePointHelp(const QString& page, int haba);
    // The one-point help button ("？ ワンポイント"), named `name`, that shows
    // `page`, or the page `pageNow` names when it is clicked. The dialog
    // places it; from then on the dialog hides the help when it closes.
    QToolButton* OnePointButton(const char* name, const QString& page, int haba);
    QToolButton* OnePointButton(const char* name, std::function<QString()> pageNow, int haba);
    // The dialog takes care of the help window as one with a help button
    // does (the entry forms, whose pages place help buttons of their own).
    void OfferOnePointHelp() { offersHelp_ = true; }

private:
    void Fault(const char* what);

    DialogLife life_;
    bool madeWithNew_ = false;
    // A frameless dialog's place as shown (or as moved there by the program).
    QPoint place_;
    bool keepPlace_ = false;
    // Fits the dialog to its screen once more when it is framed.
    RefitWhenFramed* refit_ = nullptr;
    // A close event is being handled: a reject() now is the close itself.
    bool inClose_ = false;
    // The dialog has a one-point help button.
    bool offersHelp_ = false;
};

// The width a window needs for its frame to show its title whole: the
// title as the platform puts it in the frame (the application's name after
// it, unless the title ends with that name), in a bold font as the frame's,
// and the frame's icon and buttons.
int TitleBarWidth(const QWidget* w);

// Receives every break of the rule above. Returns the handler it replaces;
// an empty handler writes a warning.
using DialogFaultHandler = std::function<void(const QString& message)>;
DialogFaultHandler SetDialogFaultHandler(DialogFaultHandler handler);

}  // namespace dovra
