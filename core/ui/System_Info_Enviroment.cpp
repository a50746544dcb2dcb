#include "core/ui/System_Info_Enviroment.h"

#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TSystem_Info_EnviromentForm* System_Info_EnviromentForm = nullptr;

bool EnvSettingsSave() {
    IniFile ini(DataRootPath + kConfigDir + "/" + kEnvIni);
    return ini.writeInteger("UBRA_WINDOW_STATE", "status", EnvWindowState) &&
           ini.writeInteger("UBRA_GLASS_FRAME", "status", EnvGlassFrame) &&
           ini.writeInteger("UBRA_KANA_GET", "status", EnvKanaGet);
}

namespace {

QLabel* Note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

TSystem_Info_EnviromentForm::TSystem_Info_EnviromentForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("System_Info_EnviromentForm");
    setWindowTitle(AppTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(429, 221);

    plButton1 = new QFrame(this);
    plButton1->setObjectName("plButton1");
    auto* bar = new QHBoxLayout(plButton1);
    Label_Title = new QLabel(QStringLiteral("設 定"), plButton1);
    Label_Title->setObjectName("Label_Title");
    Save_SpeedButton = new QToolButton(plButton1);
    Save_SpeedButton->setObjectName("Save_SpeedButton");
    Save_SpeedButton->setText(QStringLiteral("保存\r\n（F5）"));
    Cancel_SpeedButton = new QToolButton(plButton1);
    Cancel_SpeedButton->setObjectName("Cancel_SpeedButton");
    Cancel_SpeedButton->setText(QStringLiteral("中止\r\n（F3）"));
    bar->addWidget(Label_Title);
    bar->addStretch(1);
    bar->addWidget(Save_SpeedButton);
    bar->addWidget(Cancel_SpeedButton);

    auto* body = new QVBoxLayout(this);
    body->addWidget(plButton1);
    body->addWidget(Note(QStringLiteral("■　フリガナの入力補助設定"), this));
    CheckBox3 = new QCheckBox(QStringLiteral("入力補助機能を使用する"), this);
    CheckBox3->setObjectName("CheckBox3");
    body->addWidget(CheckBox3);
    body->addWidget(Note(QStringLiteral("※顧客台帳、工事台帳、支払先台帳の名称入力時に"), this));
    body->addWidget(Note(QStringLiteral("カナ自動変換を行い、カナ名欄へセットします。"), this));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    auto* hidden = new QVBoxLayout(Panel1);
    hidden->addWidget(Note(QStringLiteral("■　画面のサイズ"), Panel1));
    CheckBox1 = new QCheckBox(QStringLiteral("画面を最大化して表示する"), Panel1);
    CheckBox1->setObjectName("CheckBox1");
    hidden->addWidget(CheckBox1);
    hidden->addWidget(Note(QStringLiteral("※高解像度のモニターをご使用の場合に選択することができます。"), Panel1));
    hidden->addWidget(Note(QStringLiteral("■　グラスフレームの使用"), Panel1));
    CheckBox2 = new QCheckBox(QStringLiteral("使用する"), Panel1);
    CheckBox2->setObjectName("CheckBox2");
    hidden->addWidget(CheckBox2);
    hidden->addWidget(Note(QStringLiteral("※Windows７以降のPCで使用することができます。"), Panel1));
    hidden->addWidget(Note(QStringLiteral("画面がちらつく場合はチェックを外してください。"), Panel1));
    Panel1->setVisible(false);
    body->addWidget(Panel1);
    body->addStretch(1);

    connect(Save_SpeedButton, &QToolButton::clicked, this, &TSystem_Info_EnviromentForm::Save_SpeedButtonClick);
    connect(Cancel_SpeedButton, &QToolButton::clicked, this,
            &TSystem_Info_EnviromentForm::Cancel_SpeedButtonClick);

    PlaceAtMainWindowCorner(this);
}

TSystem_Info_EnviromentForm::~TSystem_Info_EnviromentForm() {
    if (System_Info_EnviromentForm == this) System_Info_EnviromentForm = nullptr;
}

void TSystem_Info_EnviromentForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!FirstActivate_) return;
    FirstActivate_ = false;
    CheckBox1->setChecked(EnvWindowState == 1);
    CheckBox2->setChecked(EnvGlassFrame == 1);
    CheckBox3->setChecked(EnvKanaGet == 1);
    // The one setting the user changes here takes the keys (the space bar ticks it).
    CheckBox3->setFocus();
}

void TSystem_Info_EnviromentForm::keyPressEvent(QKeyEvent* e) {
    if (!DialogFunctionKey(this, e, Save_SpeedButton, Cancel_SpeedButton)) QDialog::keyPressEvent(e);
}

void TSystem_Info_EnviromentForm::Save_SpeedButtonClick() {
    EnvWindowState = CheckBox1->isChecked() ? 1 : 0;
    EnvGlassFrame = CheckBox2->isChecked() ? 1 : 0;
    EnvKanaGet = CheckBox3->isChecked() ? 1 : 0;
    if (!EnvSettingsSave()) {
        ShowMsgBox(kEnvIni + QStringLiteral("\r\nファイルの書込みが出来ません。"));
        return;
    }
    ShowAutoCloseMsg(QStringLiteral("保存しました。"));
    Cancel_SpeedButton->setVisible(false);
    close();
}

void TSystem_Info_EnviromentForm::Cancel_SpeedButtonClick() { close(); }

void TSystem_Info_EnviromentForm::closeEvent(QCloseEvent* e) {
    if (!Cancel_SpeedButton->isHidden() && !AskYesNo(QStringLiteral("編集を中止しますか？"))) {
        e->ignore();
        return;
    }
    e->accept();
    done(QDialog::Rejected);
}

}  // namespace dovra
