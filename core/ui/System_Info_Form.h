// The company-information form ("自社情報" / "自社情報の編集"): the one
// SYSTEM_INFO row, read-only first, "編集（F2）" under the edit lock
// "system_info" / "1", "保存(F5)" writes the row and closes the form.
// Three pages: basic settings, invoice and payment-notice settings, work-mail
// texts. The style-preview buttons call OnStylePreview (set by the opener):
// kind 0 the invoice style, 1 the payment-notice style, with the style index.
#pragma once

#include "core/ui/TEntryFormBase.h"
#include "core/dtSystem_Info.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace dovra {

class TSystem_Info_Form : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TSystem_Info_Form(QWidget* owner = nullptr);
    ~TSystem_Info_Form() override;

    // Shows the form modally on page pGamen (1 basic, 2 invoice settings,
    // 3 mail texts); the form frees itself when it closes.
    void Main(int pGamen);
    // The same without showing (tests).
    void Prepare(int pGamen);
    // Shows page 0..2; while the form is editable the page's first field
    // takes the focus.
    void ShowPage(int index);
    QWidget* PageFirstField(int index) const;

    std::function<void(int kind, int styleIndex)> OnStylePreview;

    QString SIMode;  // "U" the row exists, "I" not

    QStackedWidget* PageControl1 = nullptr;
    QPushButton* PageButton[3] = {nullptr, nullptr, nullptr};
    // basic
    QLineEdit *Edit_SI_CORP_NAME = nullptr, *Edit_SI_CORP_DAIHYO = nullptr, *Edit_SI_POSTNO = nullptr,
              *Edit_SI_ADS = nullptr, *Edit_SI_ADS2 = nullptr, *Edit_SI_TEL = nullptr, *Edit_SI_FAX = nullptr;
    QComboBox *ComboBox_SI_ROUNDING_TAX_IKBN = nullptr, *ComboBox_SI_ROUNDING_URIAGE_IKBN = nullptr,
              *ComboBox_SI_NENDO_KIRIKAE_MM = nullptr;
    QLineEdit* Edit_SI_TAX_RATE = nullptr;
    QCheckBox *CheckBox_SI_TAX_NOT_PRINT_IKBN = nullptr, *CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR = nullptr;
    // The panel of the two tax check boxes: grey in view mode, the focus
    // colour while one of its boxes has the focus.
    QFrame* Panel_Tax = nullptr;
    // invoice and payment notice
    QComboBox *ComboBox_YOSHIKI_KBN = nullptr, *ComboBox_SI_TAK_IKBN = nullptr;
    QLineEdit* Edit_SI_SEIKYU_TITLE = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label_SI_PIC_PATH = nullptr;
    QPushButton *Btn_PicSet = nullptr, *Btn_PicClear = nullptr;
    QLineEdit *Edit_SI_STAMP_TOP = nullptr, *Edit_SI_STAMP_LEFT = nullptr, *Edit_SI_STAMP_LEFT2 = nullptr,
              *Edit_SI_STAMP_HEN = nullptr;
    QLineEdit *Edit_SI_BANK_NAME1 = nullptr, *Edit_SI_BANK_SHITEN1 = nullptr, *Edit_SI_BANK_SYURUI1 = nullptr,
              *Edit_SI_BANK_NUMBER1 = nullptr;
    QLineEdit *Edit_SI_BANK_NAME2 = nullptr, *Edit_SI_BANK_SHITEN2 = nullptr, *Edit_SI_BANK_SYURUI2 = nullptr,
              *Edit_SI_BANK_NUMBER2 = nullptr;
    QComboBox *ComboBox_YOSHIKI_KBN_SHR = nullptr, *ComboBox_SI_TAK_IKBN_SHR = nullptr;
    QLineEdit* Edit_SI_SHIHARAI_TITLE = nullptr;
    QPushButton *Btn_Yoshiki = nullptr, *Btn_Yoshiki_SHR = nullptr;
    // mail
    QPlainTextEdit *Memo_SI_DIRECTION_HEADER = nullptr, *Memo_SI_DIRECTION_FOOTER = nullptr,
                   *Memo_SI_REQUEST_HEADER = nullptr, *Memo_SI_REQUEST_FOOTER = nullptr;
    QPushButton *Btn_DirectionFooter = nullptr, *Btn_RequestFooter = nullptr;

    // "設　定" with a chosen file: shown and copied to the seal file's place.
    // A file that is not a clean JPEG (what the company record accepts back),
    // or one the program cannot read even scaled down to the seal box (what
    // the invoices could not print either), is refused with a message; the
    // seal file and the picture stay as they were.
    bool SetSealPicture(const QString& file);
    // Normalises a stamp edit as on leaving it.
    void NormalizeStamp(QLineEdit* e);
    // "会社情報から設定" into a footer memo.
    void FooterFromCompany(QPlainTextEdit* memo);

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    bool FormSave() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    void FormShowFirstPage() override { ShowPage(0); }
    EditLockGuard::Options FormLockOptions() const override;
    void FormClosing() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LoadSeal();
    // The seal box in device pixels, the size its picture is read at.
    QSize SealBoxPixels() const;
    void ApplyNewDefaults();
    int page_ = 0;
    int startPage_ = 0;
    bool loadedOnce_ = false;
    // The seal file was replaced or cleared by 設　定 or クリア and the row
    // does not hold that change yet.
    bool sealUnsaved_ = false;
};

extern TSystem_Info_Form* System_Info_Form;

}  // namespace dovra
