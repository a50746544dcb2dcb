// The sales slip form ("売上伝票"): the lines of one sales slip of an invoice
// entered, changed, copied or viewed in an editable grid. The floating "･･･"
// button picks goods (item name), works out a tax-exclusive price (unit
// price) or chooses the print pattern (print column). Prices come from
// TankaGet for the invoice's pattern; the save and the delete of one line
// are billing/Uriage.h's.
#pragma once

#include "core/ui/TEntryFormBase.h"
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


class TUriage_Denpyo_InputForm : public TEntryFormBase {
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

    int SeiID = 0, SeikyuPTN = 0, CmID = 0, KmID = 0, SgyID = 0;
    QString DenpyoCode, LoadedDate;
    DateTime KikanStart, KikanEnd;

    QLineEdit *Kouji_Edit, *Cust_Edit, *Year_Edit, *Month_Edit, *Shimebi_Edit, *SeikyuYMD_Edit;
    QLineEdit* URI_DENPYO_CODE_Edit;
    QLineEdit* URI_URIAGE_YMD_MaskEdit;
    QToolButton* YMDplButton;
    QLineEdit* Edit_KmName;
    QToolButton* kmGetBtn;
    QLabel *Label_SGYID, *PreShime_Label, *SeikyuKikan_Label, *GOUKEI_KINGAKU_Label;
    QToolButton *SagyoDenpyo_Btn, *Add_SpeedButton, *Insert_SpeedButton, *Delete_SpeedButton;
    QToolButton *FullUpBitBtn, *UpBitBtn, *DownBitBtn, *FullDownBitBtn;
    QToolButton* Grid_BitBtn;  // the floating "･･･"
    TStringGrid* StringGrid1;

    // Grid actions (buttons, keys, tests).
    void Add_SpeedButtonClick();
    void Insert_SpeedButtonClick();
    void Delete_SpeedButtonClick();
    void Grid_BitBtnClick();
    // The work-slip import (its button stays hidden; reachable from code).
    void SagyoDenpyo_BtnClick();
    // Processes a cell that is left: quantity and price reformatted, the
    // row's amount and the total computed.
    void CellExit(int col, int row);
    // The total of the amount column into the label; false on overflow.
    bool TotalCalc();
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
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void layoutByPattern();
    void JobPick();
    void placeDots();
    std::vector<SlipRow> rowsFromGrid() const;
    void rowsToGrid(const std::vector<SlipRow>& rows);
    bool rowEmpty(int row) const;
    void selectIssue(const SlipIssue& issue);
    std::unique_ptr<TSlipGridDots> dots_;
    bool copied_ = false;
    int prevCol_ = -1, prevRow_ = -1;
};

extern TUriage_Denpyo_InputForm* Uriage_Denpyo_InputForm;

}  // namespace dovra
