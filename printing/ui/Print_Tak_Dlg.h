// The start position on the first address-label sheet ("宛名印刷ダイアログ").
// A sheet has 14 labels in 2 columns and 7 rows, numbered row by row;
// printing starts at position TakInitMaisu + 1. Created once at start-up
// into Print_TAK_DlgForm; the label layout reads TakInitMaisu.
#pragma once

#include "core/ui/TDialogBase.h"
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace dovra {

class TPrint_TAK_DlgForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TPrint_TAK_DlgForm(QWidget* parent = nullptr);

    // Modal; on OK stores TakRetu, TakDan and TakInitMaisu and returns true.
    bool Execute();

    int TakRetu = 1;       // 1 left, 2 right
    int TakDan = 1;        // row 1..7
    int TakInitMaisu = 0;  // positions left empty on the first sheet, 0..13

    // The position buttons: index 2(row-1) the left one of a row, 2(row-1)+1 the right one.
    QList<QRadioButton*> Positions;
    QToolButton* HelpBtn = nullptr;
    QFrame* HelpPanel = nullptr;
    QToolButton* HelpCloseBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TPrint_TAK_DlgForm* Print_TAK_DlgForm;

}  // namespace dovra
