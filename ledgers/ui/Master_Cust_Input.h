// The customer input form ("顧客情報の登録"): one customer entered, viewed,
// changed or copied. Pages are chosen by the buttons on the left: the basic
// page, the customer's unit prices and its sales (ledgers/ui/LedgerPages.h).
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "ledgers/Master_Cust_Save.h"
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
class TCustSalesPage;

class TMaster_Cust_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMaster_Cust_InputForm(QWidget* owner = nullptr);
    ~TMaster_Cust_InputForm() override;

    // Stores the mode and the customer ID and shows the form modally; returns
    // when it is closed (the form frees itself).
    void Main(const QString& mode, int id);
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& mode, int id);

    int PCM_ID = 0;

    // ---- basic page ----
    QStackedWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLineEdit* CM_CODE_Edit = nullptr;
    QLineEdit* CM_NAME_Edit = nullptr;
    QLineEdit* CM_KANA_Edit = nullptr;
    QLineEdit* CM_POSTNO_Edit = nullptr;
    QLineEdit* CM_ADS1_Edit = nullptr;
    QLineEdit* CM_ADS2_Edit = nullptr;
    QLineEdit* CM_TEL_Edit = nullptr;
    QLineEdit* CM_FAX_Edit = nullptr;
    QLineEdit* CM_MAIL_Edit = nullptr;
    QLineEdit* CM_TANTOSYA_NAME_Edit = nullptr;
    QComboBox* CM_SHIMEBI_ComboBox = nullptr;
    QComboBox* CM_NYUKIN_YOTEI_MM_ComboBox = nullptr;
    QComboBox* CM_NYUKIN_YOTEI_DD_ComboBox = nullptr;
    QLineEdit* CM_ShiteiCode_Edit = nullptr;
    QPlainTextEdit* CM_MEMO_Memo = nullptr;
    QComboBox* CM_TORIHIKIJOUKYOU_IKBN_ComboBox = nullptr;
    QPlainTextEdit* CM_MEMO_Tanka_Memo = nullptr;  // on the unit-price page
    TplButton* Environ_plButton = nullptr;
    TplButton* plButton_ZIP = nullptr;
    TplButton* ZipCodeToAddressplButton = nullptr;
    TplButton* AddressToZipCodeplButton = nullptr;
    QToolButton* SpeedButton11 = nullptr;  // one-point help of the basic page
    QLabel* NameLabel1 = nullptr;
    QLabel* NameLabel2 = nullptr;
    QLabel* NameLabel3 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // basic information
    QPushButton* SpeedButton2 = nullptr;  // unit prices
    QPushButton* SpeedButton3 = nullptr;  // sales
    TTankaPage* TankaPage = nullptr;       // on TabSheet2
    TCustSalesPage* SalesPage = nullptr;   // on TabSheet3
    void ShowPage(int index);

    void SpeedButton1Click();

    // The basic page's values as the save sees them.
    TMaster_Cust FieldsGet() const;

    // Whether the last save must recompute the expected receipt dates.
    bool NyukinYoteiUpdateFlg() const { return recompute_; }
    // Replaces the recompute for tests (NyukinYoteiUpdate otherwise).
    CustRecomputeFn RecomputeFn;

protected:
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    void FormBeforeEdit() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    void FormShowFirstPage() override;

private:
    void BuildBasicPage();
    void SetNameLabels(const QString& text);
    // The field a failed check names.
    QWidget* FieldOf(CustField f) const;

    db::Transaction Master_Cust_IBTransaction;
    db::Query Master_Cust_IBQuery;

    bool recompute_ = false;  // the last save had to recompute
    bool pageTankaLoaded_ = false, pageUriageLoaded_ = false;
    QString loadedMM_, loadedDD_;
};

extern TMaster_Cust_InputForm* Master_Cust_InputForm;

}  // namespace dovra
