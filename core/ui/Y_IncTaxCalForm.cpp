#include "core/ui/Y_IncTaxCalForm.h"

#include "core/IncTaxCal.h"
#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"
#include "platform/Currency.h"
#include "platform/ui/WholeCharLimit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra {

TY_IncTaxCalForm* Y_IncTaxCalForm = nullptr;

namespace {
Currency gSuti;      // the price handed in
Currency gRet;       // the value handed back
Currency gComputed;  // the last computed result
bool gSettei = false;
}  // namespace

TY_IncTaxCalForm::TY_IncTaxCalForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("Y_IncTaxCalForm");
    setWindowTitle(QStringLiteral("税抜き単価 計算"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto makeEdit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->setFixedWidth(120);
        return e;
    };
    Edit_Suti = makeEdit("Edit_Suti");
    // The price is shown with thousands separators: 9 characters typed.
    SetAmountLimit(Edit_Suti, 9);
    Edit_Rate = makeEdit("Edit_Rate");
    Edit_Rate->setFixedWidth(60);
    SetFigureField(Edit_Rate);
    Edit_Ret = makeEdit("Edit_Ret");
    Edit_Ret->setReadOnly(true);
    SetInputColor(Edit_Ret, palette().color(QPalette::Button));

    Button_Keisan = new QPushButton(QStringLiteral("計算"), this);
    Button_Keisan->setObjectName("Button_Keisan");
    Button_Settei = new QPushButton(QStringLiteral("設定"), this);
    Button_Settei->setObjectName("Button_Settei");
    // Enter presses a button only while it has the keyboard: Enter in the
    // price goes on to the rate, Enter in the rate computes and goes on to
    // "設定", and Enter there hands the result back.
    Button_Keisan->setAutoDefault(true);
    Button_Settei->setAutoDefault(true);
    // The result is read only: Tab passes it by (a click still selects it).
    Edit_Ret->setFocusPolicy(Qt::ClickFocus);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(12, 12, 12, 12);
    g->setHorizontalSpacing(8);
    g->addWidget(new QLabel(QStringLiteral("税込み単価"), this), 0, 0);
    g->addWidget(Edit_Suti, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("消費税率"), this), 1, 0);
    g->addWidget(Edit_Rate, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("％"), this), 1, 2);
    g->addWidget(Button_Keisan, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("税込抜き単価"), this), 3, 0);
    g->addWidget(Edit_Ret, 3, 1, 1, 2);
    g->addWidget(Button_Settei, 4, 1, 1, 2);

    connect(Button_Keisan, &QPushButton::clicked, this, &TY_IncTaxCalForm::Keisan_ButtonClick);
    connect(Button_Settei, &QPushButton::clicked, this, &TY_IncTaxCalForm::Settei_ButtonClick);
    setTabOrder(Edit_Suti, Edit_Rate);
    setTabOrder(Edit_Rate, Button_Keisan);
    setTabOrder(Button_Keisan, Button_Settei);

    // Wide enough for the frame to show its caption whole (the program's
    // name after it) beside the title bar's buttons.
    setMinimumWidth(TitleBarWidth(this));
    PlaceAtMainWindowCorner(this);
}

TY_IncTaxCalForm::~TY_IncTaxCalForm() {
    if (Y_IncTaxCalForm == this) Y_IncTaxCalForm = nullptr;
}

void TY_IncTaxCalForm::Get(const Currency& pSuti, Currency& pRet) {
    gRet = Currency();
    gComputed = Currency();
    gSettei = false;
    gSuti = pSuti;
    exec();  // freed once back in the event loop
    pRet = gRet;
}

void TY_IncTaxCalForm::FormActivate() {
    Edit_Suti->setText(FormatNumStr(QString::fromStdString(gSuti.toString()), 9));
    Edit_Rate->setText(QString::fromStdString((dtSystem_Info.SI_TAX_RATE * int64_t(100)).toString()));
    Edit_Ret->clear();
}

void TY_IncTaxCalForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
    Edit_Suti->setFocus();
}

void TY_IncTaxCalForm::keyPressEvent(QKeyEvent* e) {
    // Enter in the price goes on to the rate; Enter in the rate computes
    // and goes on to "設定" (the result is seen before it is handed back).
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && e->modifiers() == Qt::NoModifier) {
        if (focusWidget() == Edit_Suti) {
            Edit_Rate->setFocus();
            return;
        }
        if (focusWidget() == Edit_Rate) {
            Keisan_ButtonClick();
            Button_Settei->setFocus();
            return;
        }
    }
    TDialogBase::keyPressEvent(e);
}

void TY_IncTaxCalForm::Keisan_ButtonClick() {
    gComputed = IncTaxExclusivePrice(Edit_Suti->text(), Edit_Rate->text(), dtSystem_Info.SI_ROUNDING_TAX_IKBN);
    Edit_Ret->setText(FormatNumStr(QString::fromStdString(gComputed.toString()), 9));
}

void TY_IncTaxCalForm::Settei_ButtonClick() {
    gSettei = true;
    gRet = gComputed;
    close();
}

void TY_IncTaxCalForm::closeEvent(QCloseEvent* e) {
    // Closed without "設定": the caller's cell stays as it was.
    if (!gSettei) gRet = gSuti;
    QDialog::closeEvent(e);
}

Currency IncTaxCalGet(const Currency& price, QWidget* owner) {
    auto* f = new TY_IncTaxCalForm(owner);
    Y_IncTaxCalForm = f;
    Currency r;
    f->Get(price, r);
    return r;
}

}  // namespace dovra
