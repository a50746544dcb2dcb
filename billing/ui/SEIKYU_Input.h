// The invoice form ("請求書"): one invoice created, viewed, changed or
// copied. The upper half is the header (customer or job, billing month,
// closing day, invoice date, expected receipt date, addressee, banks, memo);
// the lower half lists the invoice's sales slips in a merged-cell list (job
// headings on pattern 4, slip headings, lines) with the totals, and opens
// the sales slip form. Records, numbering and totals are billing/'s.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "platform/DateTime.h"

#ifndef Q_MOC_RUN
#include "billing/SeikyuLines.h"
#include "core/ui/HeaderSlipForm.h"
#include "billing/dtSeikyu.h"
#endif

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace dovra {

class TStringGrid;
class TUriage_Denpyo_InputForm;

class TSEIKYU_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSEIKYU_InputForm(QWidget* owner = nullptr);
    ~TSEIKYU_InputForm() override;

    // Stores mode ("I", "U", "R", "C"), invoice (0 for "I", the source for
    // "C") and pattern and shows the form modally; it frees itself when
    // closed. LastID_SEI then holds the invoice last inserted or updated.
    void Main(const QString& Pupdmode, int pSEI_ID, int pPTN);
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& Pupdmode, int pSEI_ID, int pPTN);

    // ---- state ----
    int SeiID = 0, CmID = 0, KmID = 0, PTN = 0;
    bool CopyFlag = false, NewFlag = false, MonthChanged = false, PartnerChanged = false, ForceClose = false;
    QString LoadedCodeYM;
    QString NyukinMM, NyukinDD;  // the customer's receipt terms
    bool Closed = false;
    // The billing month of a new invoice (the list's first month).
    QString DefaultYear, DefaultMonth;

    // ---- header ----
    QLabel *SEI_SEIKYU_PTN_Label, *KoujiKbn_Label, *SEI_Close_IKBN_Label, *SEI_NYUKIN_YOTEI_YMD_Label,
        *SEI_NYUKIN_KESHIKOMI_IKBN_Label;
    QToolButton* SpeedButton_ED;  // "編集（F2）" (the base's Update_SpeedButton)
    QFrame* Header_Panel;
    QLineEdit *SEI_CODE_Edit, *SEI_KMID_Edit, *SEI_CMID_Edit;
    QToolButton *kmGetBtn, *CmGetBtn;
    QLabel* KmCaption_Label;
    QComboBox *SEI_SEIKYUYM_ComboBox1, *SEI_SEIKYUYM_ComboBox2, *CM_SHIMEBI_ComboBox;
    QLineEdit* SEI_SEIKYU_YMD_MaskEdit;
    QToolButton* SeikyuYMDplButton;
    QLineEdit* SEI_SHITEICODE_Edit;
    QCheckBox *SEI_BANK1_IKBN_CheckBox, *SEI_BANK2_IKBN_CheckBox;
    // The bank row: grey in view mode, the focus colour while one of its boxes has the focus.
    QFrame* Panel_Bank;
    QLineEdit* SEI_TAK_POSTNO_Edit;
    QToolButton *plButton_SetSEI, *plButton_SetKouji;
    QLineEdit *SEI_TAK_ADS1_Edit, *SEI_TAK_ADS2_Edit, *SEI_TAK_ATENA1_Edit, *SEI_TAK_ATENA2_Edit, *SEI_TAK_ATENA3_Edit,
        *SEI_TAK_ATENA4_Edit, *SEI_TAK_ATENA5_Edit, *SEI_TITLE_Edit;
    QPlainTextEdit* SEI_MEMO_Memo;
    QToolButton *SpeedButton_Memo, *SpeedButton_Seikyusho;
    QToolButton* SpeedButton13;  // one-point help of the invoice
    QPlainTextEdit* Memo_Overlay;

    // ---- slip list and totals ----
    QToolButton *Slip_Insert_SpeedButton, *Slip_Update_SpeedButton, *Slip_Delete_SpeedButton,
        *Slip_Copy_SpeedButton, *Slip_CSV_SpeedButton, *BitBtn_Sort;
    QToolButton* SpeedButton1;  // one-point help of the slip list
    QCheckBox *CheckBox_Meisai, *SEI_MANUAL_WRITE_IKBN_CheckBox;
    TStringGrid* ZColorStringGrid1;
    QLineEdit *SEI_URIAGE_KINGAKU_GOUKEI_Edit, *SEI_TAX_RATE_Edit, *SEI_ZEI_KINGAKU_Edit, *SEI_SEIKYU_KINGAKU_Edit;
    SlipList Slips;  // the last load

    // ---- actions ----
    void CmGetBtnClick();
    void kmGetBtnClick();
    // The customer or job taken (the pickers' results; tests call them).
    void CustomerSet(int cmId);
    void JobSet(int kmId, const QString& kmName);
    void BillingMonthChange();
    // The thirteen checks before saving and before a slip is added, opened or copied.
    bool HeaderCheck();
    void SlipInsert();
    void SlipOpen();
    void SlipCopy();
    void SlipDelete();
    void JobOrder();
    void SlipCsv();
    // Lays out and loads the slip list; selects the first slip heading.
    void ListLoad();
    // Reload after a slip change; the totals saved when UpdFlag_URI is set.
    void ListReload();
    // The totals of the amount fields (saved with the header when `save`).
    bool TotalsCalc(bool save);
    // Selects a list row (buttons, colours).
    void SelectListRow(int row);
    int SelectedListRow() const;

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    bool FormRecordExists() override;
    // A closed invoice is only viewed (no edit button, no edit lock).
    bool FormRecordClosed() const override { return Closed; }
    bool FormRecordClosedNow() override;
    void FormBeforeEdit() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override;
    void FormClosing() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void patternLayout();
    // "請求先を登録してください。" and the customer picker ("工事を
    // 登録してください。" and the job picker on pattern 2).
    void askPartner();
    void fillBuffer(TSeikyu& buf) const;
    bool insertInvoice();
    bool updateInvoice();
    void receiptDateCalc();
    void openSlipForm(const QString& mode, const QString& code);
    void billingPeriodSet();
    void contractCheck(const QString& keptTotal);
    void showAmounts(bool separators);
    void amountFieldsLook();
    SlipRowButtons rowButtons() const;
    QString yearMonth() const;  // "YYYYMM"
    QString custAds_[3], jobAds_[3];
    QString custMemo_, jobMemo_;
    bool reactivating_ = false;
    int highlightHeader_ = -1;
};

extern TSEIKYU_InputForm* SEIKYU_InputForm;

// Splits a name into pieces of at most `bytes` bytes, a double-byte
// character counting 2 and never cut; `count` pieces, the rest dropped.
QStringList SplitByBytes(const QString& text, int bytes, int count);

}  // namespace dovra
