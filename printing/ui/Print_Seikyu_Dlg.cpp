#include "printing/ui/Print_Seikyu_Dlg.h"

#include "core/ui/ScreenFit.h"
#include "core/ui/VTFuncUI.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dovra {

TPrint_Seikyu_DlgForm* Print_Seikyu_DlgForm = nullptr;

TPrint_Seikyu_DlgForm::TPrint_Seikyu_DlgForm(QWidget* parent) : TDialogBase(parent, DialogLife::Kept) {
    setObjectName(QStringLiteral("Print_Seikyu_DlgForm"));
    setWindowTitle(QStringLiteral("角印印刷有無ダイアログ"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(346, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(215, 228, 242));  // inactive caption gradient
    setPalette(pal);

    auto* top = new QFrame(this);
    top->setGeometry(0, 0, 346, 56);
    top->setAutoFillBackground(true);
    QPalette white = top->palette();
    white.setColor(QPalette::Window, Qt::white);
    top->setPalette(white);
    Label1 = new QLabel(QStringLiteral("角印印刷の有無を選択して下さい。"), top);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 18, 310, 20);

    auto* box = new QGroupBox(this);
    box->setGeometry(40, 76, 266, 120);
    RadioButton1 = new QRadioButton(QStringLiteral("　　角印印刷する"), box);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(24, 22, 220, 28);
    RadioButton2 = new QRadioButton(QStringLiteral("　　角印印刷しない"), box);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(24, 70, 220, 28);

    OKBtn = new QPushButton(QStringLiteral("印刷"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(60, 236, 106, 32);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(180, 236, 106, 32);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    RadioButton1->setChecked(true);
}

void TPrint_Seikyu_DlgForm::showEvent(QShowEvent* event) {
    // Every opening: the seal chosen.
    RadioButton1->setChecked(true);
    QDialog::showEvent(event);
}

bool TPrint_Seikyu_DlgForm::Execute() {
    // At the main window's top-left corner at every opening, placed before
    // the window is shown: the first time before its native window is made,
    // so that the window manager puts its frame there.
    PlaceAtMainWindowCorner(this);
    if (exec() != QDialog::Accepted) return false;
    Kakuin = RadioButton1->isChecked() ? 1 : 0;
    return true;
}

}  // namespace dovra
