// The backup dialog (settings of the backup at exit, backup now) and the
// restore dialog (a backup file in place of the live database, then the
// program reconnects). Both are opened on the parent machine only.
#pragma once

#include "core/ui/TToolDialog.h"
#include "platform/DateTime.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace dovra {

class TBackup_DB_Form : public TToolDialog {
    Q_OBJECT
public:
    explicit TBackup_DB_Form(QWidget* owner = nullptr);
    ~TBackup_DB_Form() override;

    QLabel* Label1;
    QLineEdit *BI_BACKUP_PATH_Edit, *BI_BACKUP_FILENAME_Edit;
    QToolButton* CM_plButton;
    QCheckBox* CheckBox_BI_PG_FINISH_IKBN;
    QToolButton* Backup_SpeedButton;
    QProgressBar* CopyProgressBar;
    QToolButton* SpeedButton5;

    bool wBIRec = false;
    DateTime wBackupTime;  // as loaded, written back by a settings save
    int FinishWaitMs = 1500;

    void Save_SpeedButtonClick() override;
    void Backup_SpeedButtonClick();
    void CM_plButtonClick();

protected:
    void FirstActivate() override;
    bool CloseQuery() override;

private:
    void SetBusy(bool busy);
};

class TRestore_DB_Form : public TToolDialog {
    Q_OBJECT
public:
    explicit TRestore_DB_Form(QWidget* owner = nullptr);
    ~TRestore_DB_Form() override;

    QLineEdit* BI_BACKUP_PATH_FILE_Edit;
    QToolButton* CM_plButton;
    QLabel* Label_Point;
    QToolButton* Restore_SpeedButton;
    QProgressBar* CopyProgressBar;

    QString StartFolder;   // the backup folder of the settings row
    bool RestoreDone = false;
    int FinishWaitMs = 1500;

    void Restore_SpeedButtonClick();
    void CM_plButtonClick();
    // Puts a chosen file into the edit and shows its restore point.
    void SetChosenFile(const QString& file);
    void ShowRestorePoint();

protected:
    void FirstActivate() override;
    bool CloseQuery() override;
};

extern TBackup_DB_Form* Backup_DB_Form;
extern TRestore_DB_Form* Restore_DB_Form;

}  // namespace dovra
