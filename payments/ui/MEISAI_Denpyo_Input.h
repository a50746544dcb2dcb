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
#include "core/ui/TSlipFormBase.h"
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

class TMEISAI_Denpyo_InputForm : public TSlipFormBase {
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

    int ShrID = 0, SmID = 0;
    PayPeriod Period;

    QLineEdit *Shiharaisaki_Edit, *Year_Edit, *Month_Edit, *Shimebi_Edit, *ShiharaiYMD_Edit;
    QLineEdit *MEI_DENPYO_CODE_Edit, *MEI_MEISAI_YMD_MaskEdit;
    QToolButton* MeisaiYMDplButton;
    QLabel* ShiharaiKikan_Label;
    QToolButton *SpeedButton1, *SpeedButton13;

    // "工事名クリア": the current row's job after a question.
    void SpeedButton1Click();
    void Grid_BitBtnClick();
    // " 作業伝票から作成": the work-slip import dialog.
    void SagyoDenpyo_BtnClick();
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
    // A new payment slip shows "[ 編集中 ]" too: only a view is without it.
    bool FormEditCaptionWhenNew() const override { return true; }
    void FormFocusFirst() override;
    EditLockGuard::Options FormLockOptions() const override { return {}; }
    bool eventFilter(QObject* o, QEvent* e) override;
    QString SlipNumCell(Currency c) const override;
    QString SlipTidyNumber(const QString& text, const QString& cell) const override;
    bool SlipDeleteStored(int id, QString& msg) override;
    void SlipChanged() override;
    void SlipNewRow(int row) override;
    void SlipBlankRow(int row) override;
    bool SlipRowGone(int row) const override;
    void SlipColEntered(int col) override;
    bool SlipEnterKey(int col) override;
    void placeDots(SlipDots how) override;

private:
    std::unique_ptr<TSlipGridDots> dots_;
};

extern TMEISAI_Denpyo_InputForm* MEISAI_Denpyo_InputForm;

}  // namespace dovra
