#include "platform/ui/ComboPopupAtText.h"

#include "platform/ui/AppEventFilter.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace dovra {

namespace {

// The combo whose list a key or click on `o` opens, or null.
QComboBox* ComboOf(QObject* o) {
    if (auto* box = qobject_cast<QComboBox*>(o)) return box;
    if (auto* edit = qobject_cast<QLineEdit*>(o))
        if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget()); box && box->lineEdit() == edit) return box;
    return nullptr;
}

// The keys with which a combo opens its list.
bool OpensList(const QKeyEvent* k) {
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    switch (k->key()) {
    case Qt::Key_F4: return mods == Qt::NoModifier;
    case Qt::Key_Down:
    case Qt::Key_Up: return mods == Qt::AltModifier;
    default: return false;
    }
}

class ComboPopupAtText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            if (auto* box = qobject_cast<QComboBox*>(o)) SyncComboIndexToText(box);
        } else if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
            if (!OpensList(static_cast<QKeyEvent*>(e))) return false;
            if (QComboBox* box = ComboOf(o)) SyncComboIndexToText(box);
        }
        return false;
    }
};

}  // namespace

void SyncComboIndexToText(QComboBox* box) {
    if (!box || !box->isEditable() || box->view()->isVisible()) return;
    const QString text = box->currentText();
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0 || at == box->currentIndex()) return;
    QLineEdit* edit = box->lineEdit();
    const int cursor = edit ? edit->cursorPosition() : 0;
    const int selStart = edit ? edit->selectionStart() : -1;
    const int selLength = edit ? edit->selectedText().size() : 0;
    {
        const QSignalBlocker quiet(box);
        const QSignalBlocker quietEdit(edit);
        box->setCurrentIndex(at);
        // The entry's text is the text shown; put it back should Qt have
        // set it anew (it keeps no undo history then, nor the cursor).
        if (edit && edit->text() != text) edit->setText(text);
    }
    if (edit) {
        if (selStart >= 0) edit->setSelection(selStart, selLength);
        else edit->setCursorPosition(cursor);
    }
}

void InstallComboPopupAtText(QCoreApplication* app) {
    InstallAppEventFilterOnce<ComboPopupAtText>(app, "dovraComboPopupAtText");
}

}  // namespace dovra
