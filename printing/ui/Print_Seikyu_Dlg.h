// Whether the company seal is printed on invoices ("角印印刷有無ダイアログ").
// Created once at start-up into Print_Seikyu_DlgForm; the invoice layouts
// read the last answer from Kakuin.
#pragma once

#include "core/ui/TDialogBase.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace dovra {

class TPrint_Seikyu_DlgForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TPrint_Seikyu_DlgForm(QWidget* parent = nullptr);

    // Modal; on OK stores the choice into Kakuin and returns true; Cancel or
    // closing returns false and leaves Kakuin as it was.
    bool Execute();

    // 1: draw the company seal picture on invoices; 0: not.
    int Kakuin = 1;

    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TPrint_Seikyu_DlgForm* Print_Seikyu_DlgForm;

}  // namespace dovra
