// The payment detail slip form "支払伝票": the lines of one slip of a payment
// notice with their jobs, entered, changed, copied or viewed under the
// notice's header (worker, payment month, closing day and date) with the
// payment period. The floating "･･･" picks goods (item name), works out a
// tax-exclusive price (unit price), picks the job (job name) or the print
// pattern; the amount follows quantity × price and is never typed. Save
// (lines, link rows, work-slip mark and notice totals in one transaction)
// and the immediate delete of a stored line are payments/Meisai.h's.
#pragma once

#include "billing/ui/SlipGridDots.h"
#include "core/ui/TEntryFormBase.h"
#include "platform/DateTime.h"

#ifndef Q_MOC_RUN
#include "payments/Meisai.h"
#endif

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace dovra {

class TStringGrid;

// The notice's header as its form shows it (read-only here).
struct TMeisaiNoticeHeader {
    QString workerName, year, month, shimebi, payDate;
};

class TMEISAI_Denpyo_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMEISAI_Denpyo_InputForm(QWidget* owner = nullptr);
    ~TMEISAI_Denpyo_InputForm() override;

    // Stores the arguments (mode letter, notice, slip code, worker) and shows
    // the form modally; it frees itself when closed. UpdFlag_MEI and
    // LastCode_MEI then tell the notice form what changed.
    void Main(const QString& Pupdmode, int pSHR_ID, const QString& pDenpyoCode, int pSmID);
    // The same without showing.
    void Prepare(const QString& Pupdmode, int pSHR_ID, const QString& pDenpyoCode, int pSmID);
    TMeisaiNoticeHeader NoticeHeader;

    // Grid columns.
    enum Col { cId = 0, cCode, cShrId, cYmd, cSort, cGmCode, cKmId, cShrkId, cSgyId, cHinmei, cTekiyou, cSuryo,
               cTani, cTanka, cKingaku, cKmName, cMemo, cWrite, kCols };

    int ShrID = 0, SmID = 0, SgyID = 0;
    QString DenpyoCode, LoadedDate;
    PayPeriod Period;

    QLineEdit *Shiharaisaki_Edit, *Year_Edit, *Month_Edit, *Shimebi_Edit, *ShiharaiYMD_Edit;
    QLineEdit *MEI_DENPYO_CODE_Edit, *MEI_MEISAI_YMD_MaskEdit;
    QToolButton* MeisaiYMDplButton;
    QLabel *Label_SGYID, *PreShime_Label, *ShiharaiKikan_Label, *GOUKEI_KINGAKU_Label;
    QToolButton *SagyoDenpyo_Btn, *Add_SpeedButton, *Insert_SpeedButton, *Delete_SpeedButton, *SpeedButton1;
    QToolButton *FullUpBitBtn, *UpBitBtn, *DownBitBtn, *FullDownBitBtn, *SpeedButton13;
    QToolButton* Grid_BitBtn;  // the floating "･･･"
    TStringGrid* StringGrid1;

    void Add_SpeedButtonClick();
    void Insert_SpeedButtonClick();
    void Delete_SpeedButtonClick();
    // "工事名クリア": the current row's job after a question.
    void SpeedButton1Click();
    void Grid_BitBtnClick();
    // " 作業伝票から作成": the work-slip import dialog.
    void SagyoDenpyo_BtnClick();
    // A cell left: quantity and price tidied, the row's amount and the total.
    void CellExit(int col, int row);
    // The total of the amount column into the label; false on overflow.
    bool TotalCalc();
    // Puts picked goods into the grid from `row` on (single: that row only),
    // priced for the worker.
    void GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several);
    // The job picker for the current row (and the rows below without a job).
    void JobPick();
    void SetRowJob(int row, int kmId, const QString& name);
    std::vector<PaySlipRow> GridRows() const;
    void SetGridRows(const std::vector<PaySlipRow>& rows);

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    void FormReadOnlyExtra(bool readOnly) override;
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override { return {}; }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool rowEmpty(int row) const;
    void placeDots();
    void selectIssue(const SlipIssue& issue);
    std::unique_ptr<TSlipGridDots> dots_;
    int prevCol_ = -1, prevRow_ = -1;
};

extern TMEISAI_Denpyo_InputForm* MEISAI_Denpyo_InputForm;

}  // namespace dovra
