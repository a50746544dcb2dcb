// The work-request screen ("作業依頼"): the work slips of one day
// ("　作業情報　", StringGrid1) with add, copy, open and delete through the
// work slip form, caption-click sort, CSV and the work list print; the
// workers booked that day ("　メール・印刷　", StringGrid2) with their print
// and mail ticks, the work sheets / support request letters and mail drafts
// opened in the desktop's mail program. The menu frame TFRM_Menu_IRAIFrame
// places it; data in payments/SagyoIrai.h.
#pragma once

#include "core/ui/TWorkFrame.h"
#include "printing/PrintRequest.h"
#include "printing/Print_SagyoIraiSheet.h"

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace dovra {

class TGridMouseTrack;
class TStringGrid;

class TFRM_WK_SS_SagyoIraiMainFrame : public TWorkFrame {
    Q_OBJECT
public:
    explicit TFRM_WK_SS_SagyoIraiMainFrame(QWidget* owner = nullptr);
    ~TFRM_WK_SS_SagyoIraiMainFrame() override;

    void FormFieldClear();  // today, tab 作業情報, the day's slips
    void FRM_Close() override {}
    bool DataReadSet_SGY();   // the slips of Date_MaskEdit1
    bool DataReadSet_SGYS();  // the workers of Date_MaskEdit1
    void Reload();            // the grid of the active tab
    void SetDayText(const QString& text);  // as typed: weekday, reload

    // ---- 作業情報 ----
    void Insert_SpeedButtonClick();
    void Copy_SpeedButtonClick();
    void Update_SpeedButtonClick();
    void Delete_SpeedButtonClick();
    void CSV_SpeedButtonClick();
    void List_SpeedButtonClick();
    void RIREKI_SpeedButtonClick();
    // "作業伝票からの検索": the slip found by its number, shown on its day and opened.
    void SpeedButton_DENClick();
    void SortByCaption(int col);
    // ---- メール・印刷 ----
    void Print_SpeedButtonClick();
    void Mail_SpeedButtonClick();
    void PrintTickClick(int row);
    void MailTickClick(int row);
    void PrintTickAll();
    void Help_SpeedButtonClick();  // the one-point help of the mail and print tab

    QFrame* Panel_Title = nullptr;  // the commands; captions turn orange under the mouse
    QLineEdit* Date_MaskEdit1 = nullptr;
    QLineEdit* WeekEdit = nullptr;
    QToolButton *SpeedButton_Prev = nullptr, *SpeedButton_Fow = nullptr, *plButton1 = nullptr;
    QToolButton* Reload_Button = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    QPlainTextEdit* Names_Memo = nullptr;  // "◆ 支払先一覧 ◆"
    QToolButton *Insert_SpeedButton = nullptr, *Copy_SpeedButton = nullptr, *Update_SpeedButton = nullptr,
                *Delete_SpeedButton = nullptr, *RIREKI_SpeedButton = nullptr, *List_SpeedButton = nullptr,
                *CSV_SpeedButton = nullptr, *Mail_SpeedButton = nullptr, *Print_SpeedButton = nullptr,
                *Kensaku_Button = nullptr;
    QToolButton* SpeedButton_DEN = nullptr;  // "作業伝票からの検索"
    QToolButton* Help_SpeedButton = nullptr;  // shown on メール・印刷 only
    QWidget* Panel_SendMail = nullptr;        // never shown: mails are drafted, not sent
    QToolButton* SendMail_SpeedButton = nullptr;
    // The cell under the mouse of each grid (row 0: the captions).
    TGridMouseTrack *SlipMouse = nullptr, *WorkerMouse = nullptr;
    QToolButton* SpeedButton_Status = nullptr;  // shows the colour legend
    QWidget* Panel_Status = nullptr;            // "－ワンポイント－" 【リストの行の色】
    QWidget* Kensaku_Panel = nullptr;
    QComboBox* KensakuItem_ComboBox = nullptr;
    QComboBox* SMG_ComboBox = nullptr;
    QRadioButton *RadioButton_Group = nullptr, *RadioButton_Keitai_IKbn = nullptr, *RadioButton_Kouji = nullptr;
    QLabel *Label_name = nullptr, *Label_mail = nullptr, *Label_Tel = nullptr, *Label_fax = nullptr;

    bool SlipsShown = false;
    // The day whose slips the list shows (yyyy/mm/dd).
    QString ShownDay;
    // The day whose workers StringGrid2 shows (yyyy/mm/dd): the date field
    // may since hold a day that does not exist (typed over, not read).
    QString WorkersShownDay;

    // The work sheet print (tests replace it): returns the sheets drawn and shown.
    using SheetPrinter = std::function<QList<TSagyoSheetKey>(QWidget* owner, const TPrintRows& rows,
                                                             const QString& dayText)>;
    static SheetPrinter SetSheetPrinter(SheetPrinter printer);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // False when no row holds the slip.
    bool SelectSlip(int sgyId, int fallbackRow, bool fallbackToDate);
    void ShowWorkerNames(int row);
    void ShowWorkerDetails(int row);
    void EnableTabButtons();
    void KensakuItemChanged(int index);
    void StepDay(int days);
    bool loading_ = false;
    bool filling_ = false;
    bool sortAscending_ = true;
    // The worker grid shows its selected row: set when the grid is entered
    // and after a load with rows, cleared when it is left and after a load
    // without rows.
    bool workerGridFocused_ = false;
    int printAllSwitch_ = 0;
    int mailAllSwitch_ = 0;
    // The slip row current when 作業情報 was left, and its slip (0: none).
    int savedRow_ = 1;
    int savedSlipId_ = 0;
    QList<int> groupIds_;
};

extern TFRM_WK_SS_SagyoIraiMainFrame* FRM_WK_SS_SagyoIraiMainFrame;

}  // namespace dovra
