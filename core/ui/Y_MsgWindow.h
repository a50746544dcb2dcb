// The message window that shows a short confirmation ("保存しました。") for
// one second without any button and closes itself.
#pragma once

#include "core/ui/TDialogBase.h"
#include <QString>

class QLabel;
class QTimer;

namespace dovra {

class TY_MsgWindowForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_MsgWindowForm(QWidget* owner = nullptr);
    ~TY_MsgWindowForm() override;

    // Shows PMessage modally; returns when the window has closed itself. The
    // window frees itself once back in the event loop (core/ui/TDialogBase.h).
    void Main(const QString& PMessage);

    QLabel* Panel1 = nullptr;      // the message
    QLabel* Label_Logo = nullptr;  // emptied when the window opens
    QTimer* Timer1 = nullptr;      // 1000 ms, enabled on activation

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Timer1Timer();
};

// The current instance (nullptr when none is open).
extern TY_MsgWindowForm* Y_MsgWindowForm;
// The text handed to the window.
extern QString MsgWindowMessage;

// Creates the window (owned by `parent`, or by nobody), stores it in
// Y_MsgWindowForm and shows `text`; returns after the window has closed.
void ShowSelfClosingMessage(const QString& text, QWidget* parent = nullptr);

// Makes ShowAutoCloseMsg (core/Messages.h) show this window: wraps the
// message handler in force, which keeps answering message() and question().
// Call after the program's own handler is installed. Idempotent.
void InstallSelfClosingNotices();

}  // namespace dovra
