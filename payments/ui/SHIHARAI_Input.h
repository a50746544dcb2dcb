// The payment notice form "支払書": the worker (worker picker), payment
// month, closing day and date, tax rate, the amounts (computed from the
// slips, or typed with the manual switch), addressee and memo; the list of
// its detail slips with add, open, copy and delete through the detail slip
// form; the "Shiharai" edit lock in change mode.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "payments/NoticeHeader.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace dovra {

class TStringGrid;

class TSHIHARAI_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSHIHARAI_InputForm(QWidget* owner = nullptr);
    ~TSHIHARAI_InputForm() override;

    void Prepare(const QString& mode, int shrId, const QString& year = {}, const QString& month = {});
    int NoticeID() const { return shrId_; }

    QToolButton* SHR_SMID_Button = nullptr;
    QLineEdit *SHR_SMID_Edit = nullptr, *SHR_CODE_Edit = nullptr, *SM_SHIMEBI_Edit = nullptr,
              *SHR_SHIHARAI_YMD_MaskEdit = nullptr, *SHR_TAX_RATE_Edit = nullptr, *GOUKEI_Edit = nullptr,
              *ZEI_Edit = nullptr, *SHIHARAI_Edit = nullptr, *POSTNO_Edit = nullptr, *ADS1_Edit = nullptr,
              *ADS2_Edit = nullptr, *ATENA1_Edit = nullptr, *ATENA2_Edit = nullptr;
    QComboBox *SHR_SHIHARAIYM_ComboBox1 = nullptr, *SHR_SHIHARAIYM_ComboBox2 = nullptr;
    QCheckBox* CheckBox_Manual = nullptr;
    QPlainTextEdit* SHR_MEMO_Memo = nullptr;
    TStringGrid* StringGrid1 = nullptr;  // slips: code, date, total
    QToolButton *Insert_SpeedButton = nullptr, *Update_SpeedButton2 = nullptr, *Copy_SpeedButton = nullptr,
                *Delete_SpeedButton = nullptr, *CSV_SpeedButton = nullptr;

    // The worker taken into the notice (closing day, address, transfer date).
    void SetWorker(int smId);
    void ReloadSlips();
    void RecomputeTotals();
    NoticeFields Fields() const;
    // Opens the detail slip form ("I", "U", "R", "C"), storing a new notice first.
    void OpenSlip(const QString& mode);
    void DeleteSlip();

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    bool FormRecordExists() override;
    EditLockGuard::Options FormLockOptions() const override;
    void FormReadOnlyExtra(bool readOnly) override;

private:
    bool StoreNew();
    int shrId_ = 0, smId_ = 0;
    QString loadedYM_;
    int loadedSm_ = 0;
    DateTime yotei_;
    QString startYear_, startMonth_;
};

}  // namespace dovra
