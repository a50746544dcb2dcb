// The network-settings dialog: this machine as the parent, as a child of a
// parent machine (whose database server it reaches), or as a client of a
// server; the connection test; the save writes "UBRA_NT.ini" and ends the
// program through the opener (NtRestartSW).
#pragma once

#include "core/NetworkSettings.h"
#include "core/ui/TToolDialog.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace dovra {

class TNetWork_Setting2Form : public TToolDialog {
    Q_OBJECT
public:
    explicit TNetWork_Setting2Form(QWidget* owner = nullptr);
    ~TNetWork_Setting2Form() override;

    QRadioButton *RadioButton_NT_PARENT_KBN1, *RadioButton_NT_PARENT_KBN2;
    QLineEdit* Edit_NT_PC_NAME_P;
    QFrame* Panel_NT_PC_OS_P;
    QRadioButton *RadioButton_NT_PC_OS_P_64, *RadioButton_NT_PC_OS_P_32;
    QToolButton *SpeedButton1, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    QLabel* Label_CHK1;
    // Kept but not shown.
    QFrame* Panel_Hidden;
    QRadioButton *RadioButton_NT_TYPE_KBN1, *RadioButton_NT_TYPE_KBN2;
    QLineEdit *Edit_NT_USER_NAME_P, *Edit_NT_PASSWORD_P;
    QLineEdit *Edit_NT_PC_NAME_S, *Edit_NT_USER_NAME_S, *Edit_NT_PASSWORD_S;
    QToolButton* SpeedButton2;
    QLabel* Label_CHK2;

    bool FormActiveStatus = true;
    bool CancelBool = false;

    void Save_SpeedButtonClick() override;
    void Cancel_SpeedButtonClick() override;
    void SpeedButton1Click();  // connection test to the parent
    void SpeedButton2Click();  // connection test to the server
    // The choice the radios show.
    NtMode ChosenMode() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void FirstActivate() override;
    bool CloseQuery() override;

private:
    void ApplyRules();
    void RadioClick();
    // Validation and the save; false keeps the dialog open.
    bool DoSave();
};

extern TNetWork_Setting2Form* NetWork_Setting2Form;

}  // namespace dovra
