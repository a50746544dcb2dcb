// The work history ("作業履歴"): the work slips of a period, optionally of one
// job, billing customer or worker, with their workers and planned items;
// a slip opens in view mode, the list goes to CSV or to the print (report
// 13). Opened by the work-request screen for the job of its current slip.
#pragma once

#include "core/ui/TDialogBase.h"

#include <functional>
#include <optional>
#include <vector>

#include "core/ui/TListFrame.h"
#include "payments/SagyoIrai.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class QToolButton;

namespace dovra {

class TStringGrid;

class TSagyo_IraiMain_HistoryForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSagyo_IraiMain_HistoryForm(QWidget* owner = nullptr);
    ~TSagyo_IraiMain_HistoryForm() override;

    // Keys: the job pKmID, no customer, no worker; shows the window modally
    // (it frees itself when closed).
    void Main(int pKmID, const QString& pKmName);
    // The same without showing (tests show it themselves).
    void Prepare(int pKmID, const QString& pKmName);

    // Reads the list for the period and the key now (a search waiting for
    // the typing's pause is done with it).
    bool Search();
    void KM_plButtonClick();
    void ClearClick();
    // The commands that use the list run a search still waiting first.
    void SlipClick();   // "作業伝票"
    void PrintClick();  // "印 刷"
    void CSVClick();    // "抽出"

    QLineEdit *Date_MaskEdit1 = nullptr, *Date_MaskEdit2 = nullptr;
    QToolButton *DateButton1 = nullptr, *DateButton2 = nullptr;
    QComboBox* KensakuItem1_ComboBox = nullptr;
    QLineEdit* NAME_Edit = nullptr;
    QToolButton *KM_plButton = nullptr, *plButton2 = nullptr;
    QLabel* Label1 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* Panel_Title = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // A date typed figure by figure is searched once the typing pauses
    // (kListReloadMs, as the lists), not at every figure; a date set
    // otherwise (the date picker) is searched at once.
    QTimer* ReloadTimer = nullptr;

    TSagyoHistoryKey Key;
    bool RowsShown = false;

protected:
    void showEvent(QShowEvent* e) override;
    // The search still waiting is dropped as the window closes.
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FirstActivate();
    // Worker and item names are read for the rows in view (and as the grid
    // scrolls), and for every row before the print and the CSV.
    bool FillNames(int first, int last);
    void FillNamesInView();
    std::vector<char> named_;  // by grid row: names read
    // `typed`: by the user's keys (the search waits for the pause).
    void DateChanged(QLineEdit* e, bool typed);
    bool RunPendingSearch();
    // Runs `pick` (a modal picker) with a search still waiting held back:
    // a pick that searches takes the typed dates along; otherwise the held
    // search runs as the picker closes, not behind it.
    void HoldPendingSearchDuring(const std::function<void()>& pick);
    void PickKey();
    QLabel* status_[2] = {};  // panels 0 and 1 of StatusBar1
    QString kmName_;
    bool firstPending_ = true;
    bool typedChange_ = false;  // the date change under way was typed (textEdited)
    // What the list shows was read for (valid after a search that ran).
    struct Conditions {
        QString from, to;
        TSagyoHistoryKey key;
        bool operator==(const Conditions&) const = default;
    };
    Conditions Current() const;
    std::optional<Conditions> shownFor_;
};

extern TSagyo_IraiMain_HistoryForm* Sagyo_IraiMain_HistoryForm;

}  // namespace dovra
