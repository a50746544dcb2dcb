// "作業伝票取り込み": the worker's work slips of a date range with their taken
// mark, the planned items of the chosen slip with ticks, and the take-over
// of the ticked items into the payment detail slip form.
#pragma once

#include "payments/MeisaiImport.h"

#include "core/ui/TDialogBase.h"

class QLineEdit;
class QToolButton;

namespace dovra {

class TStringGrid;
class TMEISAI_Denpyo_InputForm;

class TSagyo_Denpyo_List_ForMeisaiForm : public TDialogBase {
    Q_OBJECT
public:
    // `slipTook`: the detail slip is saved and took a work slip already.
    TSagyo_Denpyo_List_ForMeisaiForm(TMEISAI_Denpyo_InputForm* slipForm, int smId, bool slipTook);

    QLineEdit *Date_MaskEdit1, *Date_MaskEdit2;
    TStringGrid *StringGrid1, *StringGrid3;
    QToolButton *Get_SpeedButton, *Cancel_SpeedButton;

    void LoadList();
    void LoadItems();
    // Takes the current work slip into the slip form; false when refused.
    bool Take();

private:
    TMEISAI_Denpyo_InputForm* slip_;
    int smId_;
    bool slipTook_;
    std::vector<WorkSlipOfWorker> slips_;
    std::vector<PlannedItem> items_;
};

}  // namespace dovra
