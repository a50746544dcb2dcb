// The customer list ("顧客一覧"): the customer ledger in the main window's
// work area (mode "D") and the body of the customer picker (mode "K").
#pragma once

#include "ledgers/ui/TLedgerListFrame.h"

#include <functional>

namespace dovra {

class TFRM_WK_Book_CustMainFrame : public TLedgerListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Book_CustMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_Book_CustMainFrame() override;

    // Prepares the instance for mode "D" or "K"; loads nothing (callers press
    // SpeedButton_ALL afterwards).
    void FormFieldClear(const QString& pKbn);
    void FRM_Close() override;
    // pMode 1: kana index key pWord; 2: the search word. Always true.
    bool DataReadSet_CM(int pMode, const QString& pWord);
    bool DataReadSet(int pMode, const QString& pWord) override { return DataReadSet_CM(pMode, pWord); }
    // The wheel procedure of the grid (one line per notch).
    void GrClassProc_Cust() { InstallWheelProc(); }

    // The customer input form: opens it in `mode` ("I", "R", "C") for `id` and
    // returns when it is closed (a saved customer's ID is left in LastID_CM).
    using InputFormOpener = std::function<void(QWidget* owner, const QString& mode, int id)>;
    static InputFormOpener SetInputFormOpener(InputFormOpener opener);

protected:
    void SetupColumns() override;
    int MailCol() const override { return 9; }
    QList<int> CsvCols() const override { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; }
    QString CsvFileName() const override { return QStringLiteral("顧客一覧.csv"); }
    Qt::Alignment ColAlign(int col) const override;
    void DoInsert() override;
    void DoUpdate() override;
    void DoDelete() override;
    void DoCopy() override;
    void DoRef() override;

private:
    void openInputForm(const QString& mode, int id);
    // True when the customer still exists; otherwise the message and a reload.
    bool stillExists(int id);
};

// The customer picker ("顧客台帳の検索"). Show it modally; afterwards
// Kensaku_CM_OK says whether a customer was taken, and dtMaster_Cust holds it.
class TMaster_Cust_KensakuForm : public TLedgerPickerDialog {
    Q_OBJECT
public:
    explicit TMaster_Cust_KensakuForm(QWidget* parent = nullptr);
    ~TMaster_Cust_KensakuForm() override;
    TFRM_WK_Book_CustMainFrame* FRM_WK_Book_CustMainFrame_K = nullptr;

protected:
    TLedgerListFrame* CreateFrame() override;
    void StartFrame(TLedgerListFrame* frame) override;
};

extern TMaster_Cust_KensakuForm* Master_Cust_KensakuForm;

}  // namespace dovra
