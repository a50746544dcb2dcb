// The work-history statement list ("工事経歴書"): the jobs of one kind of
// construction work and one tax mode in the statutory order, with the
// heading row of unfinished works and the running totals of the ticked
// completed works; ticks, row order, the job form and CSV.
#pragma once

#include "jobs/KoujiLists.h"
#include "jobs/ui/KoujiListDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace dovra {

class TMaster_Kouji_KeirekiForm : public TKoujiListDialog {
    Q_OBJECT
public:
    explicit TMaster_Kouji_KeirekiForm(QWidget* owner = nullptr);
    std::array<QCheckBox*, 4> CheckBox{};                 // 完成年月, 完成予定年月, 着工年月, 受付年月
    std::array<std::array<QComboBox*, 4>, 4> Period{};     // per check box: from year, from month, to year, to month
    QComboBox* ComboBox_KM_H_KENCHIKU;
    QToolButton* KM_plButton;  // "･･･": edits the pick list of kinds of construction work
    QRadioButton *KM_H_ZEI_SKBN_RadioButton1, *KM_H_ZEI_SKBN_RadioButton2;
    QComboBox* ComboBox_KM_H_UCHI_SKBN;
    // The print totals: only completed works counted; 元請 sums only of 元請 works.
    QCheckBox *CheckBox_Kansei, *CheckBox_Motouke;
    QToolButton *SpeedButton1, *CSV_SpeedButton, *SpeedButton3, *SpeedButton2, *SpeedButton4;
    QList<KeirekiRow> Rows;  // what the grid shows

    KeirekiQuery Query() const;
    void DataRead() override;
    void ShowRows();
    // ShowRows with the current cell kept where it was (the grid filled
    // anew has none): a tick, a move or a correction leaves the keys on the
    // column they were on.
    void ShowRowsKeepingCell();
    // A click on a job row's tick: it flips and the totals follow (the
    // heading row and the total rows keep theirs).
    void ToggleTick(int row);
    // Space on a job row ticks it as a click does.
    bool TickRow(int row) override;
    // The tick column's title: every job row ticked or unticked in turn (the
    // first use after a load unticks them all).
    void TickAll();
    bool TickAllValue = false;
    void MoveRow(const QString& how);
    void OpenJob();
    // "･･･": the pick-list editor of the kinds of construction work, then the
    // box's items anew (its text kept).
    void KM_plButtonClick();
    void FillKinds();
    void ExportCsv();
    // "工事経歴書印刷": the statement of the ticked rows (the heading row included).
    void PrintStatement();
    // " 注文者 修正" (col 4) and "工事名 修正" (col 7) of the selected job row, for the output only.
    void Correct(int col);

protected:
    void FirstActivate() override;
};

extern TMaster_Kouji_KeirekiForm* Master_Kouji_KeirekiForm;

}  // namespace dovra
