#include "core/ui/NetWork_Setting2Form.h"

#include "core/MakerSite.h"
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/Shell.h"
#include "platform/ui/WholeCharLimit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovra {

TNetWork_Setting2Form* NetWork_Setting2Form = nullptr;

namespace {

const QString kParentTestFail = QStringLiteral(
    "親機への接続が確認できません。\r\n\r\n以下の理由が考えられます。親機を確認してください。\r\n"
    "・親機でWindowsファイアウォールの例外設定がされていない\r\n・親機のフルコンピュータ名に誤りがある\r\n"
    "・親機のシステムの種類（32bit/64bit）に誤りがある");

QLineEdit* Edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(260);
    return e;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QToolButton* ButtonNetWorkSetting2Form(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

void SetEditState(QLineEdit* e, bool editable) {
    if (!editable) e->clear();
    e->setReadOnly(!editable);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(192, 192, 192));
    e->setPalette(p);
}

QLabel* Red(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

}  // namespace

TNetWork_Setting2Form::TNetWork_Setting2Form(QWidget* owner)
    : TToolDialog("NetWork_Setting2Form", QStringLiteral("ネットワーク設定"), owner) {
    NetWork_Setting2Form = this;
    resize(720, 640);

    for (const char* line : {"ネットワーク上のコンピュータ同士でデータベースを共有するには[親機][子機]の設定が必要です。",
                             "[子機]は[親機]のデータベースにアクセスして処理を行います。",
                             "従って通常、ネットワーク上に[親機]１台設定し、その他は[子機]設定する構成になります。",
                             "Dovra工事 請求がインストールされたコンピュータ全てにデータベースがインストールされますので、"
                             "どのコンピュータでも[親機]の設定が可能です。"}) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        l->setWordWrap(true);
        Body->addWidget(l);
    }
    Body->addSpacing(8);

    RadioButton_NT_PARENT_KBN1 = Radio(this, "RadioButton_NT_PARENT_KBN1", QStringLiteral("親機設定"));
    RadioButton_NT_PARENT_KBN2 = Radio(this, "RadioButton_NT_PARENT_KBN2", QStringLiteral("子機設定"));
    auto* roleGroup = new QButtonGroup(this);
    roleGroup->addButton(RadioButton_NT_PARENT_KBN1);
    roleGroup->addButton(RadioButton_NT_PARENT_KBN2);
    auto* parentRow = new QHBoxLayout;
    parentRow->addWidget(RadioButton_NT_PARENT_KBN1);
    parentRow->addWidget(Red(QStringLiteral("親機設定のコンピュータには、 [Windowsファイアウォールの例外設定] が必要です。"), this), 1);
    Body->addLayout(parentRow);
    auto* childRow = new QHBoxLayout;
    childRow->addWidget(RadioButton_NT_PARENT_KBN2);
    childRow->addWidget(Red(QStringLiteral("子機を選択した場合、親機の情報設定が必要です。"), this), 1);
    Body->addLayout(childRow);

    auto* childBox = new QFrame(this);
    childBox->setObjectName("Panel_Child");
    childBox->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(childBox);
    Edit_NT_PC_NAME_P = Edit(childBox, "Edit_NT_PC_NAME_P");
    SetWholeCharMaxLength(Edit_NT_PC_NAME_P, 100);
    Edit_NT_PC_NAME_P->setAttribute(Qt::WA_InputMethodEnabled, false);
    form->addRow(QStringLiteral(" 親機のフルコンピュータ名"), Edit_NT_PC_NAME_P);
    Panel_NT_PC_OS_P = new QFrame(childBox);
    Panel_NT_PC_OS_P->setObjectName("Panel_NT_PC_OS_P");
    Panel_NT_PC_OS_P->setAutoFillBackground(true);
    auto* osRow = new QHBoxLayout(Panel_NT_PC_OS_P);
    osRow->setContentsMargins(4, 2, 4, 2);
    RadioButton_NT_PC_OS_P_64 = Radio(Panel_NT_PC_OS_P, "RadioButton_NT_PC_OS_P_64", QStringLiteral("64bit"));
    RadioButton_NT_PC_OS_P_32 = Radio(Panel_NT_PC_OS_P, "RadioButton_NT_PC_OS_P_32", QStringLiteral("32bit"));
    osRow->addWidget(RadioButton_NT_PC_OS_P_64);
    osRow->addWidget(RadioButton_NT_PC_OS_P_32);
    osRow->addStretch(1);
    form->addRow(QStringLiteral(" 親機のシステムの種類"), Panel_NT_PC_OS_P);
    SpeedButton1 = ButtonNetWorkSetting2Form(childBox, "SpeedButton1", QStringLiteral("親機への接続確認"));
    SpeedButton1->setMinimumHeight(32);
    Label_CHK1 = new QLabel(QStringLiteral("確認中です。しばらくお待ちください。時間がかかる場合があります。"), childBox);
    Label_CHK1->setObjectName("Label_CHK1");
    Label_CHK1->hide();
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(SpeedButton1);
    testRow->addWidget(Label_CHK1, 1);
    form->addRow(QString(), testRow);
    SpeedButton4 = ButtonNetWorkSetting2Form(childBox, "SpeedButton4", QStringLiteral("→設定方法はこちらご参照ください。"));
    SpeedButton4->setAutoRaise(true);
    SpeedButton4->setToolTip(QStringLiteral("参照するにはインターネットに接続されている必要があります。"));
    SpeedButton4->setCursor(Qt::PointingHandCursor);
    SpeedButton4->installEventFilter(this);
    form->addRow(QString(), SpeedButton4);
    Body->addWidget(childBox);

    auto* infoRow = new QHBoxLayout;
    SpeedButton5 = ButtonNetWorkSetting2Form(this, "SpeedButton5", QStringLiteral("　フルコンピュータ名について　"));
    SpeedButton6 = ButtonNetWorkSetting2Form(this, "SpeedButton6", QStringLiteral("　注意事項について　"));
    infoRow->addWidget(SpeedButton5);
    infoRow->addWidget(SpeedButton6);
    infoRow->addStretch(1);
    Body->addLayout(infoRow);

    // The network form, the share account and the client/server section stay hidden.
    Panel_Hidden = new QFrame(this);
    Panel_Hidden->setObjectName("Panel_Hidden");
    auto* hidden = new QFormLayout(Panel_Hidden);
    RadioButton_NT_TYPE_KBN1 = Radio(Panel_Hidden, "RadioButton_NT_TYPE_KBN1", QStringLiteral("ピアトゥピア"));
    RadioButton_NT_TYPE_KBN2 = Radio(Panel_Hidden, "RadioButton_NT_TYPE_KBN2", QStringLiteral("クライアント／サーバー"));
    auto* typeGroup = new QButtonGroup(this);
    typeGroup->addButton(RadioButton_NT_TYPE_KBN1);
    typeGroup->addButton(RadioButton_NT_TYPE_KBN2);
    hidden->addRow(RadioButton_NT_TYPE_KBN1, RadioButton_NT_TYPE_KBN2);
    Edit_NT_USER_NAME_P = Edit(Panel_Hidden, "Edit_NT_USER_NAME_P");
    Edit_NT_PASSWORD_P = Edit(Panel_Hidden, "Edit_NT_PASSWORD_P");
    Edit_NT_PASSWORD_P->setEchoMode(QLineEdit::Password);
    hidden->addRow(QStringLiteral(" 親機に接続するためのユーザー名"), Edit_NT_USER_NAME_P);
    hidden->addRow(QStringLiteral(" 親機に接続するためのパスワード"), Edit_NT_PASSWORD_P);
    hidden->addRow(new QLabel(QStringLiteral("ここではクライアントの設定のみ可能です。"), Panel_Hidden));
    Edit_NT_PC_NAME_S = Edit(Panel_Hidden, "Edit_NT_PC_NAME_S");
    Edit_NT_USER_NAME_S = Edit(Panel_Hidden, "Edit_NT_USER_NAME_S");
    Edit_NT_PASSWORD_S = Edit(Panel_Hidden, "Edit_NT_PASSWORD_S");
    Edit_NT_PASSWORD_S->setEchoMode(QLineEdit::Password);
    hidden->addRow(QStringLiteral(" サーバーのフルコンピュータ名"), Edit_NT_PC_NAME_S);
    hidden->addRow(QStringLiteral(" サーバーに接続するためのユーザー名"), Edit_NT_USER_NAME_S);
    hidden->addRow(QStringLiteral(" サーバーに接続するためのパスワード"), Edit_NT_PASSWORD_S);
    SpeedButton2 = ButtonNetWorkSetting2Form(Panel_Hidden, "SpeedButton2", QStringLiteral("サーバーへの接続確認"));
    Label_CHK2 = new QLabel(QStringLiteral("確認中です。しばらくお待ちください。"), Panel_Hidden);
    Label_CHK2->setObjectName("Label_CHK2");
    Label_CHK2->hide();
    hidden->addRow(SpeedButton2, Label_CHK2);
    hidden->addRow(new QLabel(QStringLiteral("サーバーの設定方法はこちらご参照ください。"), Panel_Hidden));
    Panel_Hidden->setVisible(false);
    Body->addWidget(Panel_Hidden);
    Body->addStretch(1);

    for (QLineEdit* e : {Edit_NT_PC_NAME_P, Edit_NT_USER_NAME_P, Edit_NT_PASSWORD_P, Edit_NT_PC_NAME_S,
                         Edit_NT_USER_NAME_S, Edit_NT_PASSWORD_S})
        e->installEventFilter(this);
    for (QRadioButton* r : {RadioButton_NT_PARENT_KBN1, RadioButton_NT_PARENT_KBN2, RadioButton_NT_TYPE_KBN1,
                            RadioButton_NT_TYPE_KBN2})
        connect(r, &QRadioButton::clicked, this, [this] { RadioClick(); });
    connect(RadioButton_NT_PARENT_KBN2, &QRadioButton::clicked, this, [this] {
        if (!FormActiveStatus) Edit_NT_PC_NAME_P->setFocus();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [] {
        if (!InternetCheck()) {
            ShowMsgBox(QStringLiteral("インターネットが利用できない状態のため実行できません。"));
            return;
        }
        ShellOpen(kMakerWebURL + QStringLiteral("/documents/help/help_firewall.pdf"),
                  [] { ShowMsgBox(kMsgNoBrowser); });
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [] {
        ShowMsgBox(QStringLiteral("■フルコンピュータ名について\r\n　フルコンピュータ名は親機のホーム画面右上に表示されています。"));
    });
    connect(SpeedButton6, &QToolButton::clicked, this, [] {
        ShowMsgBox(QStringLiteral(
            "■注意事項\r\n　・親機設定したコンピュータの電源が入っていない場合、\r\n　　子機設定したDovraが使用できませんのでご注意ください。"
            "\r\n\r\n　・また、子機が使用中に親機の電源を落としますとトラブルに\r\n　　つながりますのでご注意ください。\r\n\r\n"
            "　・「保存」ボタンをクリックすると、ネットワーク環境反映のため、\r\n　　 Dovra工事は自動で終了します。再度起動してお使いください。"));
    });
}

TNetWork_Setting2Form::~TNetWork_Setting2Form() {
    if (NetWork_Setting2Form == this) NetWork_Setting2Form = nullptr;
}

bool TNetWork_Setting2Form::eventFilter(QObject* o, QEvent* e) {
    if (o == SpeedButton4 && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        QFont f = SpeedButton4->font();
        f.setUnderline(e->type() == QEvent::Enter);
        SpeedButton4->setFont(f);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(o)) {
        if (e->type() == QEvent::FocusIn && !edit->isReadOnly()) SetInputColor(edit, FocusColor());
        if (e->type() == QEvent::FocusOut && !edit->isReadOnly()) SetInputColor(edit, Qt::white);
    }
    return TToolDialog::eventFilter(o, e);
}

void TNetWork_Setting2Form::FirstActivate() {
    CancelBool = false;
    RadioButton_NT_TYPE_KBN1->setChecked(true);
    RadioButton_NT_PARENT_KBN1->setChecked(true);
    RadioButton_NT_PC_OS_P_64->setChecked(true);
    for (QLineEdit* e : {Edit_NT_PC_NAME_P, Edit_NT_USER_NAME_P, Edit_NT_PASSWORD_P, Edit_NT_PC_NAME_S,
                         Edit_NT_USER_NAME_S, Edit_NT_PASSWORD_S})
        e->clear();
    Title_Label->setText(QStringLiteral("ネットワーク設定"));
    // The share password is not needed here and never shown.
    switch (NtModeOf(NtTypeKbn, NtParentKbn)) {
    case NtMode::Server:
        RadioButton_NT_TYPE_KBN2->setChecked(true);
        Edit_NT_PC_NAME_S->setText(NtPcName);
        Edit_NT_USER_NAME_S->setText(NtUserName);
        break;
    case NtMode::Child:
        RadioButton_NT_PARENT_KBN2->setChecked(true);
        Edit_NT_PC_NAME_P->setText(NtPcName);
        Edit_NT_USER_NAME_P->setText(NtUserName);
        (NtParentOS == u"32" ? RadioButton_NT_PC_OS_P_32 : RadioButton_NT_PC_OS_P_64)->setChecked(true);
        break;
    case NtMode::Parent:
        RadioButton_NT_PARENT_KBN1->setChecked(true);
        break;
    }
    ApplyRules();
    FormActiveStatus = false;
}

NtMode TNetWork_Setting2Form::ChosenMode() const {
    if (RadioButton_NT_TYPE_KBN2->isChecked()) return NtMode::Server;
    return RadioButton_NT_PARENT_KBN2->isChecked() ? NtMode::Child : NtMode::Parent;
}

void TNetWork_Setting2Form::RadioClick() {
    if (FormActiveStatus) return;
    ApplyRules();
}

void TNetWork_Setting2Form::ApplyRules() {
    const NtMode mode = ChosenMode();
    const bool child = mode == NtMode::Child;
    const bool server = mode == NtMode::Server;
    for (QLineEdit* e : {Edit_NT_PC_NAME_P, Edit_NT_USER_NAME_P, Edit_NT_PASSWORD_P}) SetEditState(e, child);
    RadioButton_NT_PC_OS_P_64->setEnabled(child);
    RadioButton_NT_PC_OS_P_32->setEnabled(child);
    QPalette p = Panel_NT_PC_OS_P->palette();
    p.setColor(QPalette::Window, child ? palette().color(QPalette::Base) : QColor(192, 192, 192));
    // Greyed choices stay readable on the grey panel.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(96, 96, 96));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    Panel_NT_PC_OS_P->setPalette(p);
    for (QLineEdit* e : {Edit_NT_PC_NAME_S, Edit_NT_USER_NAME_S, Edit_NT_PASSWORD_S}) SetEditState(e, server);
    SpeedButton1->setEnabled(child);
    SpeedButton2->setEnabled(server);
}

void TNetWork_Setting2Form::SpeedButton1Click() {
    const QString host = Edit_NT_PC_NAME_P->text();
    if (host.trimmed().isEmpty()) {
        ShowMsgBox(QStringLiteral("親機のフルコンピュータ名を設定してください。"));
        return;
    }
    if (NtIsThisMachine(host)) {
        ShowMsgBox(kNtOwnPcRefusal);
        return;
    }
    Label_CHK1->show();
    Label_CHK1->repaint();
    // The window keeps working while the test waits (at most the database
    // layer's connect time-out); a dialog closed meanwhile (cancelled or
    // saved) wants no result.
    QPointer<TNetWork_Setting2Form> self(this);
    const bool ok = NtConnectTest(NtTestConnectString(host));
    if (!self || !isVisible()) return;
    Label_CHK1->hide();
    ShowMsgBox(ok ? QStringLiteral("接続成功です。") : kParentTestFail);
}

void TNetWork_Setting2Form::SpeedButton2Click() {
    const QString host = Edit_NT_PC_NAME_S->text();
    Label_CHK2->show();
    Label_CHK2->repaint();
    QPointer<TNetWork_Setting2Form> self(this);
    const bool ok = !host.isEmpty() && NtConnectTest(NtTestConnectString(host));
    if (!self || !isVisible()) return;
    Label_CHK2->hide();
    ShowMsgBox(ok ? QStringLiteral("接続成功です。") : QStringLiteral("接続できません。"));
}

bool TNetWork_Setting2Form::DoSave() {
    const NtMode mode = ChosenMode();
    QLineEdit* hostEdit = mode == NtMode::Server ? Edit_NT_PC_NAME_S : Edit_NT_PC_NAME_P;
    const QString refusal = NtHostCheck(mode, hostEdit->text());
    if (!refusal.isEmpty()) {
        ShowMsgBox(refusal);
        hostEdit->setFocus();
        return false;
    }
    const QString user = (mode == NtMode::Server ? Edit_NT_USER_NAME_S : Edit_NT_USER_NAME_P)->text();
    const NtSettings s = NtSettingsFor(mode, hostEdit->text(), user, RadioButton_NT_PC_OS_P_32->isChecked());
    if (!NtSettingsWrite(NtSettingsFile(), s)) {
        ShowMsgBox(QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
        return false;
    }
    NtSettingsApply(s);
    ShowAutoCloseMsg(QStringLiteral("保存しました。"));
    ShowMsgBox(QStringLiteral("ネットワーク環境反映のためDovra工事は自動で終了します。再度起動してお使いください。"));
    NtRestartSW = true;
    return true;
}

void TNetWork_Setting2Form::Save_SpeedButtonClick() {
    if (!DoSave()) return;
    Cancel_SpeedButton->hide();
    close();
}

void TNetWork_Setting2Form::Cancel_SpeedButtonClick() {
    if (!AskYesNo(QStringLiteral("編集を中止しますか？"))) return;
    CancelBool = true;
    Cancel_SpeedButton->hide();
    close();
}

bool TNetWork_Setting2Form::CloseQuery() {
    if (CancelBool || NtRestartSW) return true;
    if (!AskYesNo(QStringLiteral("保存しますか？"))) return true;
    return DoSave();
}

}  // namespace dovra
