#include "platform/ui/OneLinePaste.h"

#include "platform/ui/AppEventFilter.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace dovra {

namespace {

bool IsOneLinePasteBreak(QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; }

// The clipboard's text as one line: the line breaks at its end dropped,
// each other run of line breaks and tabs one space ("a\tb\r\nc\td\r\n" is
// "a b c d").
QString OneLinePasteText(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n')) --end;
    QString line;
    line.reserve(end);
    bool inRun = false;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (!IsOneLinePasteBreak(c)) line += c;
        else if (!inRun) line += u' ';
        inRun = IsOneLinePasteBreak(c);
    }
    return line;
}

// Closes the edit's current undo step: what is changed next is a step of
// its own. Qt's own paste is one step, apart from what was typed before
// and after it, where QLineEdit::insert adds to the step being typed
// ("ab" typed, a paste, and Ctrl+Z took back both). The edit closes a step
// whenever its caret moves, so the caret goes to the other end of the text
// and back, the selection kept.
void CloseUndoStep(QLineEdit* edit) {
    const int size = int(edit->text().size());
    if (size == 0) return;
    const int caret = edit->cursorPosition();
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    edit->setCursorPosition(caret == 0 ? size : 0);
    if (length <= 0) edit->setCursorPosition(caret);
    else if (caret == start) edit->setSelection(start + length, -length);
    else edit->setSelection(start, length);
}

// Pastes `text` into `edit` as one line, as one undo step of its own.
void PasteOneLine(QLineEdit* edit, const QString& text) {
    CloseUndoStep(edit);
    edit->insert(OneLinePasteText(text));
    CloseUndoStep(edit);
}

// The context menu of a line edit is its own (QLineEdit makes it as a child
// of the edit when asked for it): its 貼り付け is made to paste as the keys
// do, once, before the menu shows.
void RouteMenuPaste(QMenu* menu) {
    auto* edit = qobject_cast<QLineEdit*>(menu->parentWidget());
    if (!edit || menu->property("dovraOneLinePaste").toBool()) return;
    menu->setProperty("dovraOneLinePaste", true);
    // The menu's paste is the action wired to the edit's paste (by name, as
    // QLineEdit wires it); it is wired to this paste instead.
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (QObject::disconnect(a, SIGNAL(triggered()), edit, SLOT(paste())) ||
            QObject::disconnect(a, &QAction::triggered, edit, &QLineEdit::paste))
            paste = a;
    if (!paste) return;
    QObject::connect(paste, &QAction::triggered, edit, [edit] {
        if (!edit->isEnabled() || edit->isReadOnly()) return;
        const QString text = QGuiApplication::clipboard()->text();
        if (std::none_of(text.cbegin(), text.cend(), IsOneLinePasteBreak)) edit->paste();
        else PasteOneLine(edit, text);
    });
}

class OneLinePasteFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(o)) RouteMenuPaste(menu);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool shiftInsert = k->key() == Qt::Key_Insert && mods == Qt::ShiftModifier;
        if (!shiftInsert && !k->matches(QKeySequence::Paste)) return false;
        // An editable combo box has the focus for its edit and hands the
        // edit its keys directly.
        auto* edit = qobject_cast<QLineEdit*>(o);
        if (auto* combo = qobject_cast<QComboBox*>(o); combo && combo->isEditable()) edit = combo->lineEdit();
        if (!edit || !edit->isEnabled() || edit->isReadOnly()) return false;
        // Ctrl+Shift+Insert pastes the X11 selection, as the edit itself does.
        const QClipboard::Mode mode =
            k->key() == Qt::Key_Insert && mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
                    QGuiApplication::platformName() == QLatin1String("xcb")
                ? QClipboard::Selection
                : QClipboard::Clipboard;
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (std::none_of(text.cbegin(), text.cend(), IsOneLinePasteBreak)) return false;
        PasteOneLine(edit, text);
        return true;
    }
};

}  // namespace

void InstallOneLinePaste(QCoreApplication* app) {
    InstallAppEventFilterOnce<OneLinePasteFilter>(app, "dovraOneLinePaste");
}

}  // namespace dovra
