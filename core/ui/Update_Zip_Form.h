// The postal-code update dialog: choose prefectures (or the nationwide and
// office files), run the update thread and show its progress.
#pragma once

#include "core/ui/TDialogBase.h"
#include "core/ui/WorkQuestion.h"
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QTimer;
class QToolButton;
class QPushButton;
class QWidget;

namespace dovra {

class TUpdZipThread;

class TUpdate_Zip_Form : public TDialogBase {
    Q_OBJECT
public:
    explicit TUpdate_Zip_Form(QWidget* parent = nullptr);
    ~TUpdate_Zip_Form() override;

    void Save_SpeedButtonClick();
    void Cancel_SpeedButtonClick();
    void BitBtn1Click();
    // The thread's end (also called by tests that run the worker themselves).
    void UpdZipThreadTerminate();
    // The checked names in list order.
    QStringList CheckedNames() const;

    QLabel* Label_UPDdate = nullptr;
    QListWidget* KenNameCheckListBox = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Status_Label = nullptr;
    QLineEdit* RegistEdit = nullptr;
    QProgressBar* ZipProgressBar = nullptr;
    QLineEdit* CancelEdit = nullptr;
    QLineEdit* FinishEdit = nullptr;
    QLineEdit* DeleteEdit = nullptr;
    QToolButton* Save_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;

    int OrgHeight = 0;
    bool UpdSW = false;
    QStringList SysInfoSL;
    TUpdZipThread* UpdZipThread = nullptr;
    TWorkQuestion stopQuestion_;
    // Waited after the thread ends before the result is shown (ms).
    int FinishWaitMs = 1500;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    // Every way of closing ends here (close box, cancel, Escape).
    void done(int r) override;

private:
    void FirstActivate();
    // The edit lock, taken once the dialog has been drawn, so that a lock
    // message stands over the dialog.
    void TakeLock();
    // Empties the status line, the progress bar and the counters.
    void ClearProgress();
    void ItemChanged(QListWidgetItem* item);
    void ConnectThread(TUpdZipThread* t);
    bool FirstShow_ = true;
    bool LockTaken_ = false;
    bool LockPending_ = false;
    bool Checking_ = false;
};

extern TUpdate_Zip_Form* Update_Zip_Form;

}  // namespace dovra
