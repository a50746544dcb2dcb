// The estimate search ("見積一覧"): the estimates recorded on jobs with their
// job and billing customer, by estimate date, job, customer or text; opens
// the job on its estimate page or the linked estimate file.
#pragma once

#include "jobs/KoujiLists.h"
#include "jobs/ui/KoujiListDialog.h"

class QComboBox;

namespace dovra {
class TplButton;
}

namespace dovra {

class TMaster_Kouji_Mitumori_KensakuForm : public TKoujiListDialog {
    Q_OBJECT
public:
    explicit TMaster_Kouji_Mitumori_KensakuForm(QWidget* owner = nullptr);
    QFrame* FlowPanel3;
    QLineEdit *Date_MaskEdit1, *Date_MaskEdit2;
    TplButton *plButton1, *plButton3;  // "･･･": the date picker for each box
    QToolButton* KensakuAdd_Btn;
    QComboBox* KensakuItem1_ComboBox;
    QLineEdit* NAME_Edit;
    QToolButton *SpeedButton1, *SpeedButton2;
    int ChosenKmID = 0, ChosenCmID = 0, ChosenSmID = 0;

    MitumoriQuery Query() const;
    void DataRead() override;
    void OpenJob();
    void OpenFile();
    void Pick();
};

extern TMaster_Kouji_Mitumori_KensakuForm* Master_Kouji_Mitumori_KensakuForm;

}  // namespace dovra
