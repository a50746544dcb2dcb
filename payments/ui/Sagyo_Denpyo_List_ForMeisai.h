// "作業伝票取り込み": the worker's work slips of a date range with their taken
// mark, the planned items of the chosen slip with ticks, and the take-over
// of the ticked items into the payment detail slip form.
#pragma once

#include "payments/MeisaiImport.h"

#include "core/ui/TDialogBase.h"

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

namespace dovra {

class TStringGrid;
class TMEISAI_Denpyo_InputForm;

class TSagyo_Denpyo_List_ForMeisaiForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSagyo_Denpyo_List_ForMeisaiForm(TMEISAI_Denpyo_InputForm* slipForm);

    // Stores the worker, the work slip the detail slip took already (0:
    // none), whether the detail slip is saved with a work slip taken, and the
    // worker's name; shows the dialog modally.
    void Main(int pSmID, int pSGYID, bool pSumi, const QString& pSmName);
    // The same without showing.
    void Prepare(int pSmID, int pSGYID, bool pSumi, const QString& pSmName);

    QLabel *Label3, *Label_SMNAME;
    QLineEdit *Date_MaskEdit1, *Date_MaskEdit2;
    QToolButton *plButton2, *plButton3, *SpeedButton_Prev, *SpeedButton_Fow;
    TStringGrid *StringGrid1, *StringGrid3;
    QToolButton *Get_SpeedButton, *Cancel_SpeedButton;
    QStatusBar* StatusBar1;

    void LoadList();
    void LoadItems();
    // "取 込": takes the current work slip into the slip form; false when refused.
    bool Take();
    // A double click on list row `row`, or Enter on it: takes the work slip
    // as "取 込" does, and closes the form when taken.
    void TakeRow(int row);
    // The tick of item row `row` turned over (a click on it, the space bar).
    void ToggleTick(int row);
    // The date buttons: both dates one day back (-1) or forward (1).
    void MoveDates(int days);
    // A click on the tick column's title: every row gets the tick-all value.
    void TickAll();
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TMEISAI_Denpyo_InputForm* slip_;
    int smId_ = 0, sgyId_ = 0;
    bool sumi_ = false;
    bool activating_ = false, activated_ = false;
    bool tickAll_ = false;
    QLabel* status_[2] = {nullptr, nullptr};
    std::vector<WorkSlipOfWorker> slips_;
    std::vector<PlannedItem> items_;
    // The list row whose items are shown (0: none): a click on another cell
    // of that row (the first click of a double click) keeps the user's ticks.
    int itemsRow_ = 0;
};

}  // namespace dovra
