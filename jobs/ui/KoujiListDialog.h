// The common shape of the modal lists opened from the job list (the
// construction records, the work-history statement, the estimate search):
// a heading, a search panel, a title bar of commands, the list grid with the
// selected-cell line under it and a status bar whose panel 1 takes hints.
// Each list fills the panels and implements its load.
#pragma once

#include "core/ui/GridMouseTrack.h"
#include "platform/ui/StringGrid.h"

#include "core/ui/TDialogBase.h"

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;
class QVBoxLayout;

namespace dovra {

class TKoujiListDialog : public TDialogBase {
    Q_OBJECT
public:
    TKoujiListDialog(const QString& heading, QWidget* owner);
    ~TKoujiListDialog() override;

    // Shows the form modally; returns when it is closed.
    void Main();

    QFrame* Panel_Title;
    QFrame* Panel_Head;
    QFrame* Panel_Body;
    TStringGrid* StringGrid1;
    QLineEdit* Edit_GridItem;
    QStatusBar* StatusBar1;
    bool HasRows = false;

    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // The correction panel (" 注文者 修正", "工事名 修正"): shows `label` and
    // `text`, disables the list; "実 行" hands the edited text to `apply`, "Ｘ"
    // (and Escape while the panel is open) only closes it, the list staying
    // open with its ticks, order and corrections. Nothing is stored.
    QFrame* Panel_ED;
    QLabel* Label3;
    QLineEdit* Edit1;
    void ShowCorrection(const QString& label, const QString& text, std::function<void(const QString&)> apply);
    void CorrectionRun();
    void CorrectionClose();

    // The row-order buttons of the lists whose order the prints follow
    // (null elsewhere): to the top, one up, one down, to the bottom.
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr;

    // Loads the list (a database failure shows the general error message).
    void Reload();
    virtual void DataRead() = 0;
    // Space on a data row: ticks or unticks it as a click on its tick does;
    // false when the list shows no tick there to change.
    virtual bool TickRow(int row) {
        (void)row;
        return false;
    }

    // For tests: replaces the save dialog of the CSV export (empty = cancel).
    using SaveDialogHook = std::function<QString(const QString& defaultName)>;
    static SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);

protected:
    QToolButton* AddCommand(const char* name, const QString& caption, const QString& hint = {});
    QHBoxLayout* HeadLine();  // a new line of search controls
    void InstallHint(QWidget* w, const QString& hint);
    // "＜行の並び替え＞" and BitBtn2 to BitBtn5 on `line`; a click hands
    // "fullup", "up", "down" or "fulldown" to `move`. The pointer moving over
    // a button shows "順序を変更します。".
    void AddRowOrderButtons(QHBoxLayout* line, std::function<void(const QString&)> move);
    // The cursor and the status hint (panel 1) over the cells of the list.
    void TrackGridMouse(TGridMouseTrack::LookFn look);
    // The CSV file the user chose ("" when cancelled).
    QString AskCsvPath(const QString& defaultName);
    // Opens job `id` in the job form ("R", `page`); false when it is gone
    // (the message shown).
    bool OpenJob(int id, int page);
    void showEvent(QShowEvent* e) override;
    // Enter in a search box runs the search ("検 索" where the list has one;
    // the lists that follow their boxes as they change have nothing to do),
    // Enter in the correction box runs the correction. It never presses the
    // dialog's first button (a "クリア" that threw away the conditions).
    // Escape with the correction panel open closes only the panel.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    virtual void FirstActivate() {}
    // The first column whose text the line under the list shows (the
    // columns before it are hidden or hold the tick).
    int GridItemFirstCol = 2;

private:
    // The line under the list shows the text of the cell selected, by the
    // mouse or the keys (from column GridItemFirstCol on).
    void ShowGridItem(int col, int row);
    // The cell whose text the line under the list shows (row 0: none).
    int shownCol_ = 0;
    int shownRow_ = 0;
    QVBoxLayout* headLayout_;
    QHBoxLayout* titleLayout_;
    QLabel* status_[2] = {nullptr, nullptr};
    QHash<QObject*, QString> hints_;
    bool first_ = true;
    std::function<void(const QString&)> apply_;
};

}  // namespace dovra
