// The screen-settings dialog: writes "UBRA_Enviroment.ini" (window state,
// glass frame, kana reading capture). Only the kana setting is shown; the
// other two keep their stored values through every save.
#pragma once

#include "core/ui/TDialogBase.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

namespace dovra {

class TSystem_Info_EnviromentForm : public TDialogBase {
    Q_OBJECT
public:
    explicit TSystem_Info_EnviromentForm(QWidget* owner = nullptr);
    ~TSystem_Info_EnviromentForm() override;

    QFrame* plButton1 = nullptr;
    QLabel* Label_Title = nullptr;
    QToolButton* Save_SpeedButton = nullptr;
    QToolButton* Cancel_SpeedButton = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // start maximised (hidden)
    QCheckBox* CheckBox2 = nullptr;  // glass frame (hidden)
    QCheckBox* CheckBox3 = nullptr;  // kana reading capture
    QFrame* Panel1 = nullptr;        // holds the hidden settings

    void Save_SpeedButtonClick();
    void Cancel_SpeedButtonClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool FirstActivate_ = true;
};

extern TSystem_Info_EnviromentForm* System_Info_EnviromentForm;

// Writes EnvWindowState, EnvGlassFrame and EnvKanaGet to the screen-settings
// file under DataRootPath; false when the file cannot be written.
bool EnvSettingsSave();

}  // namespace dovra
