// The tax-exclusive price dialog ("税抜き単価 計算"): from a price including
// consumption tax and the company's tax rate, the price without tax whose
// tax, rounded the company's way, adds up to the given price.
#pragma once

#include "core/ui/TDialogBase.h"

class QLineEdit;
class QPushButton;

namespace dovra {

class Currency;

class TY_IncTaxCalForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TY_IncTaxCalForm(QWidget* owner = nullptr);
    ~TY_IncTaxCalForm() override;

    // Shows the dialog modally for the price pSuti and returns in pRet the
    // price without tax after "設定" (0 when "計算" was never pressed), or
    // pSuti when the dialog was closed otherwise. Frees itself when closed.
    void Get(const Currency& pSuti, Currency& pRet);

    QLineEdit* Edit_Suti = nullptr;   // 税込み単価
    QLineEdit* Edit_Rate = nullptr;   // 消費税率 (％)
    QLineEdit* Edit_Ret = nullptr;    // 税込抜き単価 (read-only)
    QPushButton* Button_Keisan = nullptr;  // 計算
    QPushButton* Button_Settei = nullptr;  // 設定

    void Keisan_ButtonClick();
    void Settei_ButtonClick();
    // The fields as the dialog shows them when it opens (done when shown).
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

extern TY_IncTaxCalForm* Y_IncTaxCalForm;

// Creates the dialog (owned by `owner`) into Y_IncTaxCalForm and runs Get.
Currency IncTaxCalGet(const Currency& price, QWidget* owner = nullptr);

}  // namespace dovra
