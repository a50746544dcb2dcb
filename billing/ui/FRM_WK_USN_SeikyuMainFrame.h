// The invoice list (">> 請 求 一 覧 <<") in the billing tab's work area: the
// invoices of a billing month range with the closing day, code, customer,
// job and memo filters, the ticked rows and the total; add, open, copy and
// delete invoices through the invoice form, CSV and the list print; and the
// work panel under the condition line: closing, release and processing dates
// under the list lock "Seikyu_Close", document and address-label printing,
// over the rows ticked in column 7. Its grid (21 columns) is read by the
// print layouts, so its columns are fixed.
#pragma once

#include "core/ui/TListFrame.h"

#ifndef Q_MOC_RUN
#include "billing/SeikyuList.h"
#endif

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TFRM_WK_USN_SeikyuMainFrame : public TListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_USN_SeikyuMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_USN_SeikyuMainFrame() override;

    QToolButton *SpeedButton3, *List_SpeedButton;  // "変更処理", "一覧印刷"
    QToolButton* SpeedButton_DEN;                  // "作業伝票からの検索" (hidden)
    QComboBox *SEI_SEIKYUYM_ComboBox1, *SEI_SEIKYUYM_ComboBox2, *SEI_SEIKYUYM_TO_ComboBox1,
        *SEI_SEIKYUYM_TO_ComboBox2, *CM_SHIMEBI_ComboBox, *kigo_ComboBox;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QLineEdit *SEI_CODE_YM_Edit, *SEI_CODE_RENBAN_Edit, *SEI_CODE_EDABAN_Edit, *CM_NAME_Edit, *KM_NAME_Edit,
        *SEI_MEMO_Edit;
    QLabel* Label_TTLKIN;
    TStringGrid* StringGrid1;  // the list grid (the base's SStringGrid)

    // Work bars and panel.
    QToolButton *Close_SpeedButton, *Seikyu_SpeedButton;  // title bar: "〆 締め処理", "請求書"
    QFrame *Shime_plButton, *Print_plButton;
    QToolButton *Shime_SpeedButton, *Release_SpeedButton, *Print_SpeedButton, *YMD_SpeedButton, *Tak_SpeedButton;
    QFrame* Wksyori_Panel;
    QToolButton *WK_BitBtn, *Wkcancel_BitBtn, *plButton1;
    QLabel* WK_Label;
    QWidget *FlowPanel_PrintYmd, *FlowPanel_PrintYoshiki, *FlowPanel_PrintHyodai, *FlowPanel_PrintKeishiki;
    QLineEdit *SEI_PRINT_YMD_MaskEdit, *Edit_SI_SEIKYU_TITLE;
    QComboBox *ComboBox_YOSHIKI_KBN, *ComboBox_KEISHIKI_KBN;

    // The work mode: "", "shime", "release", "print", "ymdset", "tak".
    QString WorkMode() const { return mode_; }
    bool PanelOpen() const { return panelOpen_; }
    bool Ticked(int row) const;
    void ShimeBarShow(bool Visible);
    void PrintBarShow(bool Visible);
    void Close_SpeedButtonClick();
    void Seikyu_SpeedButtonClick();
    // The bar buttons: take the lock of the mode (refused: nothing opens)
    // and open the panel in it.
    void WorkModeStart(const QString& mode);
    // True when refused (the message has been shown).
    bool CloseLockGet(const QString& Target);
    void WorkPanelOpen();
    void FrameControlsEnable(bool Enabled);
    void WK_BitBtnClick();
    void Wkcancel_BitBtnClick();
    void ComboBox_KEISHIKI_KBNSelect();
    // A click on the tick column: a data row flips its tick, the header
    // writes the tick-all flag into every eligible row.
    void TickClick(int row);
    // Space on a row while the work panel is open ticks it as a click does.
    bool TickRow(int row) override;

    // Initialise and load.
    void FormFieldClear();
    // Reload the grid from the conditions.
    bool DataReadSet_SEIKYU();
    bool DataReadSet(int, const QString&) override { return DataReadSet_SEIKYU(); }
    void LoadAll() override { Load(0, QString()); }
    SeikyuListConditions Conditions() const;
    // The condition controls' change (the 500 ms reload).
    void ConditionChange();

    void Insert_SpeedButtonClick();
    void Update_SpeedButtonClick();
    void Copy_SpeedButtonClick();
    void Delete_SpeedButtonClick();
    void SpeedButton3Click();
    void CSV_SpeedButtonClick();
    void List_SpeedButtonClick();

protected:
    // A load that failed leaves neither rows, ticks nor a total (LoadOrClear).
    void ClearFigures() override;
    void DoInsert() override { Insert_SpeedButtonClick(); }
    void DoUpdate() override { Update_SpeedButtonClick(); }
    void DoDelete() override { Delete_SpeedButtonClick(); }
    void DoCopy() override { Copy_SpeedButtonClick(); }
    void GridTitleClick(int col) override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    QString CellText(int col, int row) const override;
    QString CsvFileName() const override;
    QString CsvCell(int col, int row) const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The grid's rows from the list's rows (the tick column ticked); the
    // first `kept` rows are in the grid already.
    // The rows from `kept` on into the grid (rows passed as an rvalue are moved in).
    template <class Rows>
    void fillRows(Rows&& rows, int kept = 0);
    class TGridLazyCells* memos_ = nullptr;  // the memo column, read for the rows in view
    // The commands that act on the rows listed: off after a load that
    // failed, on again after one that read.
    void rowCommandsEnable(bool on);
    bool closeHolders();
    void openForm(const QString& mode, int id, int ptn);
    int rowOfId(int id) const;  // -1 when the list does not show it
    bool selectById(int id);
    void selectRow(int row);
    void BuildWorkPanel();
    void placeBar(QFrame* bar);
    void reserveForBars();
    // The execute button's caption; "×" then says what it cancels.
    void setExecCaption(const QString& caption);
    std::vector<int> tickedIds() const;
    QString mode_;
    bool panelOpen_ = false;
    bool tickAll_ = false;
    QString closeLockTarget_ = QStringLiteral("0");
};

extern TFRM_WK_USN_SeikyuMainFrame* FRM_WK_USN_SeikyuMainFrame;

}  // namespace dovra
