// The payment notice form "支払書": one notice created, viewed, changed or
// copied. The upper half is the header (worker, payment month, closing day
// and date, expected transfer date, addressee for labels, memo); the lower
// half lists the notice's detail slips (slip headings with their lines) and
// opens, copies and deletes them through the detail slip form; the totals
// follow the lines unless they are typed by hand. A new notice is stored
// when its first slip is added; cancelling it then deletes it with its
// slips. A closed notice opens for viewing only. The "Shiharai" edit lock is
// held in change mode.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "platform/DateTime.h"

#ifndef Q_MOC_RUN
#include "core/ui/HeaderSlipForm.h"
#include "payments/NoticeHeader.h"
#endif

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;

namespace dovra {

class TStringGrid;
class TMEISAI_Denpyo_InputForm;

// The payment period the notice form sets before it opens a detail slip.
extern DateTime KikanStartYMD_SHR, KikanEndYMD_SHR, PreShimeYMD_SHR;

class TSHIHARAI_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSHIHARAI_InputForm(QWidget* owner = nullptr);
    ~TSHIHARAI_InputForm() override;

    // Stores the mode ("I", "U", "R", "C"), the notice (the source for "C")
    // and, for a new notice, the list's year and month; shows the form
    // modally. The form frees itself when closed; LastID_SHR then holds the
    // notice last stored.
    void Main(const QString& Pupdmode, int pSHR_ID, const QString& year = {}, const QString& month = {});
    // The same without showing.
    void Prepare(const QString& Pupdmode, int pSHR_ID, const QString& year = {}, const QString& month = {});

    // ---- state ----
    int ShrID = 0, SmID = 0;
    bool CopyFlag = false, NewFlag = false, MonthChanged = false, WorkerChanged = false, ForceClose = false;
    bool Closed = false;
    QString LoadedCodeYM;
    QString YoteiMM, YoteiDD;  // the worker's transfer terms
    QString DefaultYear, DefaultMonth;

    // ---- header ----
    QFrame* Kihon_Panel;
    QToolButton* SpeedButton_ED;  // "編集（F2）" (the base's edit button)
    QLineEdit *SHR_CODE_Edit, *SHR_SMID_Edit, *SM_SHIMEBI_Edit, *SHR_SHIHARAI_YMD_MaskEdit;
    QToolButton *SmGetBtn, *ShiharaiYMDplButton;
    QComboBox *SHR_SHIHARAIYM_ComboBox1, *SHR_SHIHARAIYM_ComboBox2;
    QLineEdit *SHR_TAK_POSTNO_Edit, *SHR_TAK_ADS1_Edit, *SHR_TAK_ADS2_Edit, *SHR_TAK_ATENA1_Edit, *SHR_TAK_ATENA2_Edit;
    QPlainTextEdit* SHR_MEMO_Memo;
    QLabel *SHR_SHIHARAI_YOTEI_YMD_Label, *SHR_Close_IKBN_Label;
    QToolButton *SpeedButton_Memo, *SpeedButton13, *SpeedButton1;
    QPlainTextEdit* Memo_Panel;  // the worker's ledger memo over the slip list

    // ---- slip list and totals ----
    QToolButton *Slip_Insert_SpeedButton, *Slip_Update_SpeedButton, *Slip_Delete_SpeedButton,
        *Slip_Copy_SpeedButton, *Slip_CSV_SpeedButton;
    QCheckBox *CheckBox_Meisai, *SHR_MANUAL_WRITE_IKBN_CheckBox;
    TStringGrid* ZColorStringGrid1;
    QLineEdit *SHR_MEISAI_KINGAKU_GOUKEI_Edit, *SHR_TAX_RATE_Edit, *SHR_ZEI_KINGAKU_Edit, *SHR_SHIHARAI_KINGAKU_Edit;
    QFrame* Panel_Adjast;  // hidden: adjustment and prepayment
    QLineEdit *SHR_ADJAST_KINGAKU_Edit, *SHR_MAEHARAI_KINGAKU_Edit;
    NoticeSlipList Slips;  // the last load

    // ---- actions ----
    void SmGetBtnClick();
    // The worker taken from the picker (closing day, address, addressee,
    // transfer terms; the dates recomputed).
    void WorkerSet(int smId);
    // The closing and transfer dates from the month, closing day and worker.
    void PaymentMonthChange();
    // The checks before a save and before a slip is added, opened or copied.
    bool HeaderCheck();
    void SlipInsert();
    void SlipOpen();
    void SlipCopy();
    void SlipDelete();
    void SlipCsv();
    // Builds the slip list; selects the first data row.
    void ListLoad();
    // After a slip action: the list again, the totals computed and the
    // notice stored when a slip changed.
    void ListReload();
    // The totals from the list (automatic mode; stored when `save`).
    bool TotalsCalc(bool save);
    void SelectListRow(int row);
    int SelectedListRow() const;
    NoticeFields Fields() const;

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    bool FormRecordExists() override;
    // A closed notice is only viewed (no edit button, no edit lock).
    bool FormRecordClosed() const override { return Closed; }
    bool FormRecordClosedNow() override;
    void FormBeforeEdit() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool insertNotice();
    bool updateNotice(QString* message = nullptr);
    void periodSet();
    void openSlipForm(const QString& mode, const QString& code);
    void showAmounts(bool separators);
    SlipRowButtons rowButtons() const;
    void askWorker();
    void selectSlip(const QString& code);
    QString workerMemo_;
    QStackedLayout* listArea_ = nullptr;
    bool reactivating_ = false;
    int highlightHeader_ = -1;
};

extern TSHIHARAI_InputForm* SHIHARAI_InputForm;

}  // namespace dovra
