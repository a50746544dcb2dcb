// Text put into a field the three ways a user does: typed, pasted, or
// committed by the input method.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace dovra::test {

enum class PutHow { Key, Paste, InputMethod };

// Puts `text` at the caret of `field` as `how` says: typed as one key press
// carrying the whole text (each character a key press of its own with
// `keyEach`), pasted through the clipboard with Ctrl+V, or composed and
// committed by the input method. Events queued by the field are run.
inline void PutText(QWidget* field, PutHow how, const QString& text, bool keyEach = false);

// "typed", "pasted", "committed by the input method".
inline const char* PutHowName(PutHow how) {
    switch (how) {
    case PutHow::Key: return "typed";
    case PutHow::Paste: return "pasted";
    case PutHow::InputMethod: return "committed by the input method";
    }
    return "";
}

namespace detail {
inline void KeyWithText(QWidget* field, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}
}  // namespace detail

inline void PutText(QWidget* field, PutHow how, const QString& text, bool keyEach) {
    switch (how) {
    case PutHow::Key:
        if (keyEach)
            for (QChar c : text) detail::KeyWithText(field, QString(c));
        else
            detail::KeyWithText(field, text);
        break;
    case PutHow::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case PutHow::InputMethod: {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(field, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(field, &committed);
        break;
    }
    }
    // A typed limit inserts the part of a cut text that fits from the event queue.
    QApplication::processEvents();
}

}  // namespace dovra::test
