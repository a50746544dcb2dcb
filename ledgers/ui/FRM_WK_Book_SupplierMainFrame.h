// The worker list ("作 業 者 一 覧"): the worker ledger in the main window's
// work area (mode "D") and the body of the worker picker (mode "K", single
// pick "only" or multiple pick "dup" with a tick column). Beside the list
// the group list ("全て" and every worker group) filters by group. Columns
// in ledgers/SupplierList.h; the commands come from the worker ledger's
// descriptor.
#pragma once

#include "ledgers/SupplierList.h"
#include "ledgers/ui/TLedgerListFrame.h"

#include <functional>

class QComboBox;

namespace dovra {

class TFRM_WK_Book_SupplierMainFrame : public TLedgerListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Book_SupplierMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_Book_SupplierMainFrame() override;

    // Initialises the frame for pKbn "D" or "K" and the pick mode pOpn
    // ("only", "dup"; empty in "D"). Loads nothing.
    void FormFieldClear(const QString& pKbn, const QString& pOpn = {});
    // pMode 1: kana key pWord; 2: the search word (or the chosen class);
    // 3: the group of the chosen group row. Always true.
    bool DataReadSet_SM(int pMode, const QString& pWord);
    bool DataReadSet(int pMode, const QString& pWord) override;
    // Reloads the group list. Always true.
    bool DataReadSet_SMG();
    // Reload keeping the chosen group (after the worker form and the
    // trading-state switch): the group list again, then the last filter.
    void ReloadKeepGroup();
    void FRM_StartSyori() {}
    void GrClassProc1_SUP() { InstallWheelProc(); }
    void GrClassProc2_SUP();

    TStringGrid* GridSMG = nullptr;      // group list
    QToolButton* Grid_BitBtn = nullptr;  // worker-group list form
    QComboBox* Bunrui_ComboBox = nullptr;  // the word box for the search item "分類"
    QString PickMode;                    // "only" / "dup"

    enum class Filter { Kana, Word, Group };
    Filter LastFilter = Filter::Kana;
    SupplierOrder Order = SupplierOrder::Keitai;

public slots:
    void GridSMGSelect(int row);
    void Grid_BitBtnClick();

protected:
    void SetupColumns() override;
    int ReloadDelayMs() const override;
    bool SearchImeOpen() const override;
    void DoRef() override;
    bool TickRow(int row) override;
    QWidget* SearchWordBox() const override;
    // A double click (or Enter) in a multiple pick ticks the current row first.
    void GridDoubleClick() override;

private:
    void SearchItemChanged();
    void ApplyOrderWidths();
    void TickAll();
    bool tickAllOn_ = true;
    bool suppressGroup_ = false;
    // Reads the group pane again with `groupId` selected (the list is not
    // reloaded); false when that group is gone.
    bool ReadGroupsKeeping(const QString& groupId);
};

// The worker picker ("作業者の検索"). Main("only"): afterwards Kensaku_SM_OK
// says whether a worker was taken and dtMaster_Supplier holds it. Main("dup"):
// the caller creates KensakuIDList, KensakuCodeList, KensakuNameList and
// KensakuBunruiList before and frees them after; with Kensaku_SM_OK they
// hold one line per ticked row (SM_ID, SM_CODE, SM_NAME, class name).
class TMaster_Supplier_KensakuForm : public TLedgerPickerDialog {
    Q_OBJECT
public:
    explicit TMaster_Supplier_KensakuForm(QWidget* parent = nullptr);
    ~TMaster_Supplier_KensakuForm() override;
    void Main(const QString& pOpn);
    // Prepares the pick mode without showing (tests show it themselves).
    void SetPickMode(const QString& pOpn) { pOpn_ = pOpn; }
    TFRM_WK_Book_SupplierMainFrame* FRM_WK_Book_SupplierMainFrame_K = nullptr;

protected:
    void StartFrame(TListFrame* frame) override;

private:
    QString pOpn_ = QStringLiteral("only");
};

extern TMaster_Supplier_KensakuForm* Master_Supplier_KensakuForm;

// The screen-table id of the worker picker.
inline constexpr const char* kPickerSupplier = "Supplier";

// Opens the worker-group list form modally with `smgId` (999999999: only to
// edit); `selectedId` > 0 and `selectedName` tell the group taken there.
bool OpenSupplierGroupList(QWidget* owner, int smgId, int& selectedId, QString& selectedName);

}  // namespace dovra
