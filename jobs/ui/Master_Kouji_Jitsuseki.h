// The construction records list ("工事実績一覧"): the work-history data of the
// jobs of a construction period, order-receipt period, order type,
// public/private kind and keyword; ticks, row order, the job form and CSV.
#pragma once

#include "jobs/KoujiLists.h"
#include "jobs/ui/KoujiListDialog.h"

class QCheckBox;
class QComboBox;

namespace dovra {

class TMaster_Kouji_JitsusekiForm : public TKoujiListDialog {
    Q_OBJECT
public:
    explicit TMaster_Kouji_JitsusekiForm(QWidget* owner = nullptr);
    QComboBox *KM_H_CHAKOU_YM_ComboBox1, *KM_H_CHAKOU_YM_ComboBox2, *KM_H_KANSEI_YM_ComboBox1, *KM_H_KANSEI_YM_ComboBox2;
    QComboBox *KM_JUTAKU_YM_ComboBox1, *KM_JUTAKU_YM_ComboBox2, *KM_JUTAKU_YM_ComboBox3, *KM_JUTAKU_YM_ComboBox4;
    QComboBox* KensakuItem1_ComboBox;
    QLineEdit* NAME_Edit;
    QCheckBox *KM_H_SUB_SKBN_CheckBox1, *KM_H_SUB_SKBN_CheckBox2, *KM_H_SUB_SKBN_CheckBox3, *KM_KANMIN_SKBN_CheckBox1,
        *KM_KANMIN_SKBN_CheckBox2;
    QPushButton* BitBtn1;  // "検 索"
    QToolButton* Reload_SpeedButton;
    QToolButton *SpeedButton1, *SpeedButton3, *SpeedButton2, *CSV_SpeedButton, *SpeedButton4, *SpeedButton5;
    int ChosenKmID = 0;
    // What the next click on the tick column's title writes into every row
    // (the first click unticks them all).
    bool MarkSw = false;

    JitsusekiQuery Query() const;
    // The tick column's title: every row ticked or unticked in turn.
    void TickAll();
    // A click on a row's tick, and Space on the row: its tick flips.
    bool TickRow(int row) override;
    void DataRead() override;
    void OpenJob();
    void ExportCsv();
    // "工事実績 (1)" (report 27) and "工事実績(2)" (report 28) of the ticked rows.
    void PrintRecords(int reportNo);
    // The ticked rows as shown (every column).
    QList<QStringList> TickedRows() const;
    void PickJob();
    // The selected row to the top, one up, one down or to the bottom
    // ("fullup", "up", "down", "fulldown").
    void MoveRow(const QString& how);
    // " 注文者 修正" (col 7) and "工事名 修正" (col 5) of the selected row, for the output only.
    void Correct(int col);

protected:
    void FirstActivate() override;
};

extern TMaster_Kouji_JitsusekiForm* Master_Kouji_JitsusekiForm;

}  // namespace dovra
