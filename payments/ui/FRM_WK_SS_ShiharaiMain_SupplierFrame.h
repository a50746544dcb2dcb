// The payment list "支払一覧": notices of a payment month (=, 以降, 以前)
// with the closing-day condition and, behind "＋条件", the code,
// worker-group, name and memo conditions; add, copy, open (for viewing) and
// delete of notices through the notice form, CSV and the list print; and the
// work panel that slides in under the conditions: closing, release and the
// processing date under the list lock "Shiharai_Close", notice and label
// printing, over the notices ticked in column 3.
#pragma once

#include "core/ui/TListFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace dovra {

class TFRM_WK_SS_ShiharaiMain_SupplierFrame : public TListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_SS_ShiharaiMain_SupplierFrame(QWidget* owner = nullptr);
    ~TFRM_WK_SS_ShiharaiMain_SupplierFrame() override;

    QComboBox *SHR_SHIHARAIYM_ComboBox1, *SHR_SHIHARAIYM_ComboBox2, *kigo_ComboBox, *SM_SHIMEBI_ComboBox,
        *SMG_ComboBox;
    QLineEdit *SHR_CODE_YM_Edit, *SHR_CODE_RENBAN_Edit, *NAME_Edit, *SHR_MEMO_Edit;
    QToolButton *KensakuAdd_Btn, *plButton2;  // "＋条件" / "－条件", group "クリア"
    QFrame* KensakuAdd_Panel;                 // the extra conditions
    QToolButton *List_SpeedButton, *Close_SpeedButton, *Shiharai_SpeedButton;
    QToolButton* SpeedButton_DEN;  // "作業伝票からの検索"
    QLabel* Label_TTLKIN;

    // ---- work panel ----
    QFrame *Shime_plButton, *Print_plButton;
    QToolButton *Shime_SpeedButton, *Release_SpeedButton, *Print_SpeedButton, *YMD_SpeedButton, *Tak_SpeedButton;
    QFrame* Wksyori_Panel;
    QToolButton *WK_BitBtn, *Wkcancel_BitBtn, *plButton1;
    QLabel* WK_Label;
    QWidget *FlowPanel_PrintYmd, *FlowPanel_PrintYoshiki, *FlowPanel_PrintHyodai;
    QLineEdit *SHR_PRINT_YMD_MaskEdit, *Edit_SI_SHIHARAI_TITLE;
    QComboBox* ComboBox_YOSHIKI_KBN_SHR;
    QCheckBox* CheckBoxSeikyu;
    QTimer* Timer1;  // the panel's slide

    void FormFieldClear();
    bool DataReadSet(int pMode, const QString& pWord) override;
    bool DataReadSet_SHIHARAI();
    void LoadAll() override { DataReadSet_SHIHARAI(); }

    // The work mode: "", "shime", "release", "ymdset", "print", "tak".
    QString WorkMode() const { return mode_; }
    bool PanelOpen() const { return panelOpen_; }
    bool Ticked(int row) const;
    void SetTicked(int row, bool on);
    void KensakuAdd_BtnClick();
    // "作業伝票からの検索": the notice a work slip was taken into, found by
    // the slip's number, shown in the list of its month and opened.
    void SpeedButton_DENClick();
    void Close_SpeedButtonClick();
    void Shiharai_SpeedButtonClick();
    // The group buttons: take the lock of the mode (refused: nothing opens)
    // and open the panel in it.
    void WorkModeStart(const QString& mode);
    void WK_BitBtnClick();
    void Wkcancel_BitBtnClick();
    // A click on the tick column: a data row flips its tick, the title row
    // gives every eligible row the tick-all value.
    void TickClick(int row);
    // Space on a row while the work panel is open ticks it as a click does.
    bool TickRow(int row) override;
    void CSV_SpeedButtonClick();
    void PrintList();

protected:
    // A load that failed leaves neither rows nor a total (LoadOrClear).
    void ClearFigures() override;
    void DoInsert() override;
    void DoUpdate() override;
    void DoCopy() override;
    void DoDelete() override;
    void GridDoubleClick() override;
    bool DrawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString CellText(int col, int row) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class TGridLazyCells* memos_ = nullptr;  // the memo column, read for the rows in view
    void scheduleReload(int ms);
    void reload();
    bool closeRunRefuses();
    void openNotice(const QString& mode, int id);
    // Hides the extra conditions and empties them (no reload).
    void hideExtraConditions();
    void buildWorkPanel();
    void groupShow(QFrame* group, bool show);
    void placeGroups();
    void panelOpen();
    void panelClose();
    void controlsEnable(bool on);
    QList<int> groupIds_;
    QString mode_;
    QString lockTarget_ = QStringLiteral("0");
    bool panelOpen_ = false;
    bool tickAll_ = false;
    bool sliding_ = false;
    int slideStep_ = 0;
};

extern TFRM_WK_SS_ShiharaiMain_SupplierFrame* FRM_WK_SS_ShiharaiMain_SupplierFrame;

}  // namespace dovra
