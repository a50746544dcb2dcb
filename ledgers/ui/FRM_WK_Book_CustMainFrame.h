// The customer list ("顧客一覧"): the customer ledger in the main window's
// work area (mode "D") and the body of the customer picker (mode "K"). Its
// columns are declared in ledgers/CustList.h, its commands by the customer
// ledger's descriptor.
#pragma once

#include "ledgers/ui/TLedgerListFrame.h"

#include <functional>

namespace dovra {

class TFRM_WK_Book_CustMainFrame : public TLedgerListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Book_CustMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_Book_CustMainFrame() override;

    // pMode 1: kana index key pWord; 2: the search word. Always true.
    bool DataReadSet_CM(int pMode, const QString& pWord);
    bool DataReadSet(int pMode, const QString& pWord) override { return DataReadSet_CM(pMode, pWord); }
    // The wheel procedure of the grid (one line per notch).
    void GrClassProc_Cust() { InstallWheelProc(); }
};

// The customer picker ("顧客台帳の検索"). Show it modally; afterwards
// Kensaku_CM_OK says whether a customer was taken, and dtMaster_Cust holds it.
class TMaster_Cust_KensakuForm : public TLedgerPickerDialog {
    Q_OBJECT
public:
    explicit TMaster_Cust_KensakuForm(QWidget* parent = nullptr);
    ~TMaster_Cust_KensakuForm() override;
    TFRM_WK_Book_CustMainFrame* FRM_WK_Book_CustMainFrame_K = nullptr;
};

// The customer picker of this run (made on first use, owned by the main window).
extern TMaster_Cust_KensakuForm* Master_Cust_KensakuForm;

}  // namespace dovra
