// The worker input form ("作業者情報の登録"): one worker entered, viewed,
// changed or copied. The basic page holds the record; the unit-price page
// (ledgers/ui/LedgerPages.h, TTankaPage) is prepared for a new or copied
// worker and saved with it, so a copy takes the source's prices along; the
// page buttons of the unit-price and payment pages stay hidden. The basic
// page carries the payment terms a payment notice needs: the addressee, the
// closing day and the transfer date.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "ledgers/Master_Supplier_Save.h"
#include "platform/db/Database.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace dovra {

class TplButton;
class TTankaPage;
class TSupplierPaymentsPage;

class TMaster_Supplier_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMaster_Supplier_InputForm(QWidget* owner = nullptr);
    ~TMaster_Supplier_InputForm() override;

    // Stores mode ("I", "R", "U", "C") and ID and shows the form modally;
    // afterwards the caller reads LastID_SM. The form frees itself.
    void Main(const QString& mode, int id);
    void Prepare(const QString& mode, int id);

    int PSM_ID = 0;
    int SMG_ID = 0;  // the chosen group (0: none)

    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    TTankaPage* TabSheet2 = nullptr;
    TSupplierPaymentsPage* TabSheet3 = nullptr;
    QLineEdit *SM_CODE_Edit = nullptr, *SM_NAME_Edit = nullptr, *SM_KANA_Edit = nullptr, *SM_SMGID_Edit = nullptr,
              *SM_POSTNO_Edit = nullptr, *SM_ADS1_Edit = nullptr, *SM_ADS2_Edit = nullptr, *SM_TEL_Edit = nullptr,
              *SM_FAX_Edit = nullptr, *SM_MAIL_Edit = nullptr, *SM_ATENA_Edit = nullptr;
    QComboBox *SM_KEITAI_IKBN_ComboBox = nullptr, *SM_TORIHIKIJOUKYOU_IKBN_ComboBox = nullptr,
              *SM_SHIMEBI_ComboBox = nullptr, *SM_SHIHARAI_YOTEI_MM_ComboBox = nullptr,
              *SM_SHIHARAI_YOTEI_DD_ComboBox = nullptr;
    QPlainTextEdit *SM_MEMO_Memo = nullptr, *SM_MEMO_Tanka_Memo = nullptr;
    TplButton *plButton2 = nullptr, *plButton3 = nullptr;  // group "･･･", "取消"
    TplButton *plButton_ZIP = nullptr, *ZipCodeToAddressplButton = nullptr, *AddressToZipCodeplButton = nullptr,
              *Environ_plButton = nullptr;
    QToolButton* SpeedButton11 = nullptr;  // one-point help
    QLabel *NameLabel3 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;

    void ShowPage(int index);
    void plButton2Click();
    void plButton3Click();
    void AtenaSet();

    TMaster_Supplier FieldsGet() const;
    bool RecomputeDone() const { return recompute_; }
    SupplierRecomputeFn RecomputeFn;  // tests replace ShiharaiYoteiUpdate

protected:
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    void FormBeforeEdit() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    void FormShowFirstPage() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BuildBasicPage();
    void SetNameLabels(const QString& text);
    // The field a failed check names.
    QWidget* FieldOf(SupplierField f) const;

    db::Transaction Master_Supplier_IBTransaction;
    db::Query Master_Supplier_IBQuery;
    bool recompute_ = false;
    QString loadedMM_, loadedDD_;
};

extern TMaster_Supplier_InputForm* Master_Supplier_InputForm;
// True while a worker form exists (the worker picker then disables its
// add, copy, open and delete buttons).
extern bool Master_Supplier_InputForm_Open;

}  // namespace dovra
