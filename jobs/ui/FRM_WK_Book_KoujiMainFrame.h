// The job list ("工事一覧"): the job ledger in the main window's work area
// (mode "D") and the body of the job picker (mode "K"). Columns and searches
// are declared in jobs/KoujiList.h, the commands by the job ledger's
// descriptor. Besides the ledger commands it opens the construction records
// list, the work-history statement and the estimate search.
#pragma once

#include "jobs/KoujiList.h"
#include "ledgers/ui/TLedgerListFrame.h"

#include <functional>

class QLabel;
class QTimer;

namespace dovra {

class TFRM_WK_Book_KoujiMainFrame : public TLedgerListFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_Book_KoujiMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_Book_KoujiMainFrame() override;

    // The second keyword search (工事名, 事務所TEL, コード); the first is
    // KensakuItem_ComboBox / KensakuWord_Edit (請求先, 施工者, 発注者, 元請会社).
    QComboBox* KensakuItem2_ComboBox = nullptr;
    QLineEdit* KensakuWord2_Edit = nullptr;
    QToolButton* SpeedButtonKoujiDaichou = nullptr;  // 工事台帳 (ledger print of ticked jobs)
    QToolButton* JITSU_SpeedButton = nullptr;        // 工事実績
    QToolButton* List_SpeedButton = nullptr;         // 工事経歴書
    QToolButton* Mit_SpeedButton = nullptr;          // 見積情報
    // The print panel of the job ledger print (report 29) below the search
    // line: the tick column is shown while it is open.
    QFrame* Wksyori_Panel = nullptr;
    QToolButton* WK_BitBtn = nullptr;        // "工事台帳の印刷"
    QLabel* WK_Label = nullptr;
    QToolButton* Wkcancel_BitBtn = nullptr;  // "×"
    QTimer* Timer1 = nullptr;                // the panel's slide
    bool PrintPanelOpen = false;
    bool TickAllValue = false;

    // Prepares the instance for "D" or "K" (Kensaku_KM_OK cleared).
    void FormFieldClear(const QString& pKbn);
    // pMode 1: kana index key pWord; 2: the two keyword boxes. Always true.
    bool DataReadSet_KM(int pMode, const QString& pWord);
    bool DataReadSet(int pMode, const QString& pWord) override { return DataReadSet_KM(pMode, pWord); }
    void GrClassProc_Kouji() { InstallWheelProc(); }

    // The current query of the list (what DataReadSet_KM loads in mode 2).
    KoujiListQuery CurrentQuery(int pMode, const QString& pWord) const;

    // "工事台帳": opens the print panel (every row ticked), or closes it.
    void SpeedButtonKoujiDaichouClick();
    void Wkcancel_BitBtnClick();
    // "工事台帳の印刷": report 29 for the ticked jobs; the panel closes after it.
    void WK_BitBtnClick();
    // The job IDs of the ticked rows, in list order.
    QList<int> TickedJobIds() const;
    // The report-29 print (tests replace it; false: it failed, the panel stays).
    using LedgerPrinter = std::function<bool(QWidget* owner, const QList<int>& jobIds)>;
    static LedgerPrinter SetLedgerPrinter(LedgerPrinter printer);

    void JITSU_SpeedButtonClick();
    void List_SpeedButtonClick();
    void Mit_SpeedButtonClick();

protected:
    bool SearchWordsEmpty() const override;
    void ClearSearchWords() override;
    // An index button and an add that saved nothing focus the job's word box.
    QWidget* IndexFocusBox() const override;
    int ReloadDelayMs() const override;
    // Nothing while the tick column is shown.
    void GridDoubleClick() override {
        if (!PrintPanelOpen) TLedgerListFrame::GridDoubleClick();
    }
    // A tick changes only while the tick column is shown.
    bool TickRow(int row) override;

private:
    void SetPrintPanel(bool open);
    void Timer1Timer();
    void KensakuWord2_EditChange();
    void KensakuItem2_ComboBoxChange();
    bool word2Changed_ = false;
};

// The job picker ("工事台帳の検索"). Show it modally (Picker("Kouji")->exec());
// afterwards Kensaku_KM_OK says whether a job was taken, and dtMaster_Kouji
// holds it.
class TMaster_Kouji_KensakuForm : public TLedgerPickerDialog {
    Q_OBJECT
public:
    explicit TMaster_Kouji_KensakuForm(QWidget* parent = nullptr);
    ~TMaster_Kouji_KensakuForm() override;
    TFRM_WK_Book_KoujiMainFrame* FRM_WK_Book_KoujiMainFrame_K = nullptr;

protected:
    // The job list's own set-up for mode "K" (メール shown, 見積情報 hidden,
    // its second search box and print panel reset), then every job.
    void StartFrame(TListFrame* frame) override;
};

extern TMaster_Kouji_KensakuForm* Master_Kouji_KensakuForm;

// Opens the job picker and returns whether a job was taken (then in
// dtMaster_Kouji). `owner` finds the main window's picker.
bool PickKouji(QWidget* owner);

}  // namespace dovra
