// The frame of the maintenance dialogs (network settings, backup, restore,
// CSV import): a title bar with the save and cancel buttons, F5 and F3 on
// them while they are usable, the first activation, a close question, a
// status line, and the place at the main window's top-left corner. The
// dialog is made with new and frees itself once closed (core/ui/TDialogBase.h).
#pragma once

#include "core/ui/TDialogBase.h"

class QFrame;
class QLabel;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace dovra {

class TToolDialog : public TDialogBase {
    Q_OBJECT
public:
    TToolDialog(const QString& name, const QString& title, QWidget* owner);

    QFrame* plButton = nullptr;
    QLabel* Title_Label = nullptr;
    QToolButton* Save_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Panel 0 of the status line.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    virtual void Save_SpeedButtonClick() {}
    virtual void Cancel_SpeedButtonClick() { close(); }

protected:
    // The content area between the title bar and the status line.
    QVBoxLayout* Body = nullptr;
    // Runs once, when the dialog is first shown.
    virtual void FirstActivate() {}
    // Asked on every close; false keeps the dialog open.
    virtual bool CloseQuery() { return true; }
    // While a copy of the database runs (a backup, a restore) the dialog
    // stays open: closing it would not stop the copy, which then went on
    // out of sight and, for a restore, still replaced the data.
    // The copy lets the windows repaint but holds the user's input back
    // (RunFirebirdTool), and the window manager's close box counts as
    // input: what the user did meanwhile would come once the copy is over,
    // to a dialog usable again (a close box clicked during a restore asked
    // "復元を中止しますか？" after the data had been replaced, a held click
    // on 復元を実行 started the restore once more). The end of the run
    // takes that input in while the dialog is still at work and drops it:
    // keys, clicks and close requests made during the copy do nothing.
    void SetWorking(bool on);
    bool Working() const { return working_; }

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool firstShow_ = true;
    bool working_ = false;
};

// A bold section caption of the maintenance dialogs.
QLabel* ToolCaption(const QString& text, QWidget* parent);

}  // namespace dovra
