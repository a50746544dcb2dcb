// The payment detail slip form "支払伝票": the lines of one slip of a payment
// notice with their jobs, the work date, the slip total, save (lines, link
// rows, work-slip mark and notice totals in one transaction), the immediate
// delete of a stored line, and the job picker per line.
#pragma once

#include "billing/ui/SlipGridDots.h"
#include "core/ui/TEntryFormBase.h"
#include "payments/Meisai.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace dovra {

class TStringGrid;

class TMEISAI_Denpyo_InputForm : public TEntryFormBase {
    Q_OBJECT
public:
    explicit TMEISAI_Denpyo_InputForm(QWidget* owner = nullptr);
    ~TMEISAI_Denpyo_InputForm() override;

    // Stores the arguments (mode letter, notice, slip code, worker).
    void Prepare(const QString& mode, int shrId, const QString& denpyoCode, int smId);

    QLineEdit* MEI_DENPYO_CODE_Edit = nullptr;
    QLineEdit* MEI_MEISAI_YMD_MaskEdit = nullptr;
    QLabel* Label_SGYID = nullptr;
    QLabel* GOUKEI_KINGAKU_Label = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    QToolButton *RowAdd_SpeedButton = nullptr, *Delete_SpeedButton = nullptr, *Kouji_SpeedButton = nullptr,
                *KoujiFill_SpeedButton = nullptr, *KoujiClear_SpeedButton = nullptr;

    // Grid columns.
    enum Col { cId = 0, cCode, cShrId, cYmd, cSort, cGmCode, cKmId, cShrkId, cSgyId, cHinmei, cTekiyou, cSuryo,
               cTani, cTanka, cKingaku, cKmName, cMemo, cWrite, kCols };

    QToolButton* SagyoDenpyo_Btn = nullptr;
    // The floating "･･･" of the item name, unit price, job name and print
    // columns (its dialogs are TSlipGridDots's, replaceable by tests there).
    QToolButton* Grid_BitBtn = nullptr;
    void Grid_BitBtnClick();
    // Puts picked goods into the grid from `row` on (single: that row only),
    // priced for the worker.
    void GoodsSet(int row, const std::vector<TPickedGoods>& goods, bool several);
    std::vector<PaySlipRow> GridRows() const;
    void SetGridRows(const std::vector<PaySlipRow>& rows);
    // " 作業伝票から作成": the work-slip import dialog.
    void OpenImport();
    void RecalcRow(int row);
    void RecalcTotal();
    // The job of the current row from the job picker (nothing while it is
    // not part of the program); `fillDown` sets it on every row below too.
    void PickJob(bool fillDown);
    void SetRowJob(int row, int kmId, const QString& name);
    void DeleteCurrentLine();

    int SgyID = 0;  // the work slip taken into this slip
    // The payment period the notice form hands over (previous closing date,
    // period start and end).
    void SetPeriod(DateTime preShime, DateTime kikanStart, DateTime kikanEnd);

protected:
    QString FormTitle(EntryMode mode) const override;
    void FormFieldClear() override;
    bool FormDataLoad() override;
    void FormCopyPrepare() override;
    bool FormSave() override;
    EditLockGuard::Options FormLockOptions() const override { return {}; }
    void FormReadOnlyExtra(bool readOnly) override;

private:
    int shrId_ = 0, smId_ = 0;
    QString code_, loadedDate_;
    PayPeriod period_;
    std::unique_ptr<TSlipGridDots> dots_;
};

}  // namespace dovra
