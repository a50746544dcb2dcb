// The receipt entry: per invoice of one customer (and job) due on one day,
// the receipt date, the received amount, a memo and the matched tick. Opened
// modally from the receipt matching list; only one machine at a time may
// save receipts (lock "Nyukin").
#pragma once

#include "billing/Nyukin.h"
#include "platform/DateTime.h"
#include "platform/ui/StringGrid.h"

#include "core/ui/TDialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace dovra {

class EditLockGuard;

class TNYUKIN_Input2Form : public TDialogBase {
    Q_OBJECT
public:
    explicit TNYUKIN_Input2Form(QWidget* owner = nullptr);
    ~TNYUKIN_Input2Form() override;

    QLabel *Title_Label, *Label2, *Label7;
    QToolButton *Save_SpeedButton, *Cancel_SpeedButton;
    QLineEdit *Edit1, *Edit2, *Edit3;
    TStringGrid* Gr1;
    QPushButton* Grid_BitBtn;  // "･･･" date button
    QStatusBar* StatusBar1;
    QTimer* Timer1;

    int Save_SeiID = 0, Save_CmID = 0, Save_KmID = 0, Save_PTN = 0;
    DateTime Save_Day;
    int TargetRow = 1;

    // Keeps the arguments and shows the form modally (pPTN: 1 one invoice,
    // 2/3 a customer's invoices due on pDay, narrowed by pKmID).
    int Main(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay);
    // The same, not modal (tests): loads and takes the lock at once.
    void Prepare(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay);

    bool NyukinCheck();
    void TotalSet();
    bool LockRefused() const { return lockRefused_; }
    // The lock "Nyukin" on the invoice given to Main (made by Main).
    EditLockGuard* LockGuard() const { return guard_; }
    // Grid rows as the logic sees them (column 1 from the tick objects).
    std::vector<NyukinEntryRow> Rows() const;

public slots:
    void Save_SpeedButtonClick();
    void Cancel_SpeedButtonClick() { close(); }
    void Timer1Timer();
    void Grid_BitBtnClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void firstActivation();
    void selectCell(int col, int row);
    void leaveCell(int col, int row);
    // The date button at the right edge of the receipt date of `row`, shown.
    void showDateButton(int row);
    bool drawCell(QPainter* p, const QRect& rect, int col, int row, unsigned state);
    void putRow(int row, const NyukinEntryRow& r);
    void toggleTick(int row);
    void keepArguments(int pSeiID, int pCmID, int pKmID, int pPTN, DateTime pDay);

    bool formActive_ = true;
    EditLockGuard* guard_ = nullptr;  // child of the form
    bool lockRefused_ = false;
    int curCol_ = 2, curRow_ = 1;
};

}  // namespace dovra
