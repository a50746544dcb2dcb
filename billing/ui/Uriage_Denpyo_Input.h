// The sales slip form ("売上伝票"): the lines of one sales slip of an invoice
// entered, changed, copied or viewed in an editable grid. The floating "･･･"
// button picks goods (item name), works out a tax-exclusive price (unit
// price) or chooses the print pattern (print column). Prices come from
// TankaGet for the invoice's pattern; the save and the delete of one line
// are billing/Uriage.h's.
#pragma once

#include "core/ui/TSlipFormBase.h"
#include "billing/ui/SlipGridDots.h"
#include "platform/DateTime.h"

#ifndef Q_MOC_RUN
#include "billing/Uriage.h"
#endif

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TStringGrid;

// The billing period that the invoice form sets before it opens a slip.
extern DateTime KikanStartYMD_SEI, KikanEndYMD_SEI, PreShimeYMD_SEI;

// The invoice's header as its form shows it (read-only in the slip form).
struct TUriageInvoiceHeader {
    QString jobName, custName, year, month, shimebi, invoiceDate;
};


class TUriage_Denpyo_InputForm : public TSlipFormBase {
    Q_OBJECT
public:
    explicit TUriage_Denpyo_InputForm(QWidget* owner = nullptr);
    ~TUriage_Denpyo_InputForm() override;

    // Stores the arguments and shows the form modally; it frees itself when closed.
    void Main(const QString& Pupdmode, int pSEI_ID, const QString& pDenpyoCode, int pSeikyuPTN, int pCmID,
              int pKmID);
    // The same without showing (tests show the form themselves).
    void Prepare(const QString& Pupdmode, int pSEI_ID, const QString& pDenpyoCode, int pSeikyuPTN, int pCmID,
                 int pKmID);
    TUriageInvoiceHeader InvoiceHeader;

    int SeiID = 0, SeikyuPTN = 0, CmID = 0, KmID = 0;
    DateTime KikanStart, KikanEnd;

    QLineEdit *Kouji_Edit, *Cust_Edit, *Year_Edit, *Month_Edit, *Shimebi_Edit, *SeikyuYMD_Edit;
    QLineEdit* URI_DENPYO_CODE_Edit;
    QLineEdit* URI_URIAGE_YMD_MaskEdit;
    QToolButton* YMDplButton;
    QLineEdit* Edit_KmName;
    QToolButton* kmGetBtn;
    QLabel* SeikyuKikan_Label;
    QToolButton* SpeedButton13;  // one-point help

    void Grid_BitBtnClick();
    // The work-slip import (its button stays hidden; reachable from code).
    void SagyoDenpyo_BtnClick();
    // Puts picked goods into the grid from `row` on (single: that row only).
    void GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several);

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override;
    QString SlipTidyNumber(const QString& text, const QString& cell) const override;
    bool SlipDeleteStored(int id, QString& msg) override;
    void SlipChanged() override;
    void placeDots(SlipDots how) override;

private:
    void layoutByPattern();
    void JobPick();
    std::vector<SlipRow> rowsFromGrid() const;
    void rowsToGrid(const std::vector<SlipRow>& rows);
    std::unique_ptr<TSlipGridDots> dots_;
};

extern TUriage_Denpyo_InputForm* Uriage_Denpyo_InputForm;

}  // namespace dovra
