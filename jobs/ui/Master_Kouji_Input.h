// The job input form ("工事台帳"): one construction job entered, viewed,
// changed or copied. The side menu chooses the page (job information,
// unit prices, sales, estimate, invoices); the job information page has the
// sub-pages basic information, job details, contract amounts (thousand
// yen), submitted documents and persons in charge with memos. The
// unit-price page is the ledgers' price page for jobs; the sales and invoice
// pages are in jobs/ui/KoujiPages.h.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "jobs/Master_Kouji_Save.h"
#include "platform/db/Database.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace dovra {

class TplButton;
class TTankaPage;
class TKoujiSalesPage;
class TKoujiInvoicePage;

class TMaster_Kouji_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMaster_Kouji_InputForm(QWidget* owner = nullptr);
    ~TMaster_Kouji_InputForm() override;

    // Mode "I", "U", "R" or "C"; the job (0 for a new one); the page to open
    // (1 job information, 2 estimate, 3 submitted documents without the side
    // menu); a customer to preset for a new job (0 none). Shows the form
    // modally and returns when it is closed.
    void Main(const QString& Pupdmode, int PKM_ID, int pPageID, int pSetCm);
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& Pupdmode, int PKM_ID, int pPageID, int pSetCm);

    int PKM_ID = 0;
    int PageID = 1;
    int SetCm = 0;
    int CmID = 0;       // the billing customer being edited
    int SmID = 0;       // the in-house person
    int EstSmID = 0;    // the estimate's in-house person

    // ---- frame ----
    QFrame* Panel40 = nullptr;  // side menu
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton16 = nullptr;
    QPushButton *plButton23 = nullptr, *plButton24 = nullptr, *plButton20 = nullptr, *plButton25 = nullptr,
                *plButton26 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QStackedWidget* PageControl2 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet8 = nullptr,
            *TabSheet9 = nullptr;
    QWidget *TabSheet4 = nullptr, *TabSheet5 = nullptr, *TabSheet10 = nullptr, *TabSheet6 = nullptr,
            *TabSheet7 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
           *NameLabel3 = nullptr;

    // ---- basic information ----
    QLineEdit *KM_CODE_Edit, *KM_NAME_Edit, *KM_KANA_Edit, *KM_H_NAME_Edit, *Wk_CM_NAME_Edit, *KM_ORDER_NAME_Edit,
        *KM_H_ORDER_NAME_Edit, *KM_MOTOUKE_NAME_Edit, *KM_SEKOUSYA_NAME_Edit, *KM_JUTAKU_YMD_MaskEdit;
    QCheckBox* KM_H_JV_SKBN_CheckBox;
    QComboBox* KM_NENDO_ComboBox;
    QLineEdit *KM_POSTNO_GENBA_Edit, *KM_ADS1_GENBA_Edit, *KM_ADS2_GENBA_Edit, *KM_TEL_GENBA_Edit, *KM_FAX_GENBA_Edit;
    QLineEdit *KM_POSTNO_Edit, *KM_ADS1_Edit, *KM_ADS2_Edit, *KM_TEL_Edit, *KM_FAX_Edit, *KM_MAIL_Edit;
    QComboBox *KM_KEIZOKU_IKBN_ComboBox, *KM_H_KENCHIKU_ComboBox;
    QFrame *KM_H_ZEI_SKBN_Panel, *KM_H_SUB_SKBN_Panel, *KM_KANMIN_SKBN_Panel, *KM_H_JV_SKBN_Panel,
        *KM_H_GIJYUTSUSHA_SKBN_Panel;
    QRadioButton *KM_H_ZEI_SKBN_RadioButton1, *KM_H_ZEI_SKBN_RadioButton2, *KM_H_SUB_SKBN_RadioButton1,
        *KM_H_SUB_SKBN_RadioButton2, *KM_H_SUB_SKBN_RadioButton3, *KM_KANMIN_SKBN_RadioButton1,
        *KM_KANMIN_SKBN_RadioButton2, *KM_H_GIJYUTSUSHA_SKBN_RadioButton1, *KM_H_GIJYUTSUSHA_SKBN_RadioButton2;
    QLineEdit *KM_H_KEN_GENBA_Edit, *KM_H_SHI_GENBA_Edit;
    TplButton *CM_plButton, *plButton4, *plButton_ZIP, *ZipCodeToAddressplButton, *AddressToZipCodeplButton,
        *plButton10, *ZipCodeToGENBAAddressplButton, *AddressToGENBAZipCodeplButton, *plButton22, *Kenchiku_plButton,
        *Environ_plButton;
    QListWidget* KenchikuListBox;

    // ---- job details ----
    QLineEdit* KM_H_GIJYUTSUSHA_NAME_Edit;
    std::array<QComboBox*, kYmCount> YmYear{}, YmMonth{};  // KM_H_CHAKOU_YM_ComboBox1/2 ...
    QLineEdit *KM_H_SCALE_Edit, *KM_H_GYOMU_Edit;

    // ---- contract amounts (thousand yen) ----
    std::array<QLineEdit*, kSenCount> Senen{};  // KM_H_KEIYAKU_KINGAKU_Edit ... KM_H_CUR_KEIYAKU_KINGAKU_UCHI_Edit
    std::array<QLineEdit*, 4> ContractDate{};   // KM_H_KEIYAKU_YMD_MaskEdit, KM_H_TSUIKA_YMD1..3_MaskEdit
    std::array<TplButton*, 4> ContractDateButton{};
    QComboBox* KM_H_UCHI_SKBN_ComboBox;

    // ---- submitted documents ----
    std::array<QComboBox*, kKoujiDocCount> DocPaper{};   // DOC_PAPER01_ComboBox1 ...
    std::array<QLineEdit*, kKoujiDocCount> DocDate{};    // DOC_DATE01_MaskEdit ...
    std::array<TplButton*, kKoujiDocCount> DocDateButton{};
    TplButton* plButton27;
    QListWidget* DocListBox;

    // ---- persons in charge and memos ----
    QPlainTextEdit *KM_MEMO_Memo, *KM_ATTENTION_Memo;
    QLineEdit* WK_SM_NAME_Edit;
    TplButton *plButton12, *plButton2;
    QLineEdit *KM_TANTOSYA_NAME_Edit, *KM_TANTOSYA_TEL_Edit, *KM_TANTOSYA_MAIL_Edit, *KM_TANTOSYA_NAME2_Edit,
        *KM_TANTOSYA_TEL2_Edit, *KM_TANTOSYA_MAIL2_Edit, *KM_TANTOSYA_NAME3_Edit, *KM_TANTOSYA_TEL3_Edit,
        *KM_TANTOSYA_MAIL3_Edit;
    QPlainTextEdit *KM_TANTOSYA_Memo, *KM_TANTOSYA_Memo2, *KM_TANTOSYA_Memo3;

    // ---- unit-price page (the contract amount in yen and the price memo) ----
    QLineEdit* KM_KEIYAKU_KINGAKU_Edit;
    QPlainTextEdit* KM_MEMO_Tanka_Memo;
    TTankaPage* TankaPage = nullptr;
    // ---- sales and invoice pages ----
    TKoujiSalesPage* SalesPage = nullptr;
    TKoujiInvoicePage* InvoicePage = nullptr;
    void PrintKoujiLedger();  // report 26

    // ---- estimate ----
    QLineEdit *KMM_TEISYUTU_YMD_MaskEdit, *KMM_GAIBUTANTO_Edit, *KMM_SHANAITANTO_SMID_Edit;
    std::array<QLineEdit*, 3> EstAmount{};  // KMM_GOUKEI_KINGAKU_Edit, KMM_ZEI_KINGAKU_Edit, KMM_MITUMORI_KINGAKU_Edit
    QPlainTextEdit* KMM_NAIYO_Memo;
    QLineEdit* KMM_FILE_PATH_Edit;
    TplButton *plButton8, *plButton9, *plButton5, *plButton6, *plButton7;

    // ---- commands ----
    void ShowPage(int page);     // 0 info, 1 prices, 2 sales, 3 estimate, 4 invoices
    void ShowSubPage(int sub);   // 0 basic, 1 details, 2 amounts, 3 documents, 4 persons
    int CurrentPage() const;
    int CurrentSubPage() const;
    void CM_plButtonClick();
    void plButton12Click();
    void plButton2Click();
    void plButton22Click();
    void Kenchiku_plButtonClick();
    void plButton27Click();
    void plButton9Click();
    void plButton5Click();
    void plButton6Click();
    void plButton7Click();
    void DateButtonClick(QLineEdit* field);
    // Recomputes the contract total from the four amounts (thousand yen).
    void SenenSumRecalc();

    // The fields as the save sees them.
    KoujiInput FieldsGet() const;
    bool EstimateLoaded() const { return estLoaded_; }
    const KoujiSaveState& SaveState() const { return state_; }

    // The file chooser of "･･･" and the question before opening the file (tests replace them).
    using FileChooser = std::function<QString()>;
    static FileChooser SetFileChooser(FileChooser chooser);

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
    void showEvent(QShowEvent* e) override;

public:
    void setVisible(bool visible) override;

private:
    void BuildForm();
    QWidget* BuildBasic();
    QWidget* BuildDetails();
    QWidget* BuildAmounts();
    QWidget* BuildDocuments();
    QWidget* BuildPersons();
    QWidget* BuildEstimate();
    QWidget* BuildUnitPrices();
    void BindAll();
    void SetNameLabels(const QString& text);
    void LoadEstimatePage();
    void LoadDocuments(bool copy);
    void PresetDocuments();
    void FocusCheck(const KoujiCheckResult& r);

    db::Transaction Master_Kouji_IBTransaction;
    db::Query Master_Kouji_IBQuery;
    KoujiSaveState state_;
    bool estLoaded_ = false;
    bool sideShownOnce_ = false;
    TMaster_Kouji loaded_;  // the job as loaded (fields the form does not show)
};

extern TMaster_Kouji_InputForm* Master_Kouji_InputForm;

// Opens the job form modally, owned by `owner` (the callers' way in).
void OpenKoujiInputForm(QWidget* owner, const QString& mode, int id, int pageId, int setCm);

}  // namespace dovra
