#include "shell/AboutBox.h"

#include "core/MakerSite.h"
#include "core/Messages.h"
#include "core/SampleMail.h"
#include "core/UBRA_DataControl.h"
#include "shell/SystemHubActions.h"
#include "platform/DateTime.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace dovra {

TAboutBox* AboutBox = nullptr;
TSampleMailForm* SampleMailForm = nullptr;

QString AboutYearText(int year) {
    return year == 2013 ? QStringLiteral("2013") : QStringLiteral("2013-") + QString::number(year);
}

TAboutBox::TAboutBox(QWidget* owner) : TDialogBase(owner) {
    setObjectName("AboutBox");
    AboutBox = this;
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(MappedFont("Meiryo UI", 9));
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ProgramIcon->setPixmap(icon.pixmap(64, 64));
    ProductName = new QLabel(AppTitle, this);
    ProductName->setObjectName("ProductName");
    QFont pf = MappedFont("Meiryo UI", 14);
    pf.setBold(true);
    ProductName->setFont(pf);
    Version = new QLabel(QStringLiteral("Version ") + kProgramVersion, this);
    Version->setObjectName("Version");
    Copyright = new QLabel(QStringLiteral("Copyright (C) ") + AboutYearText(DateTime::today().year()), this);
    Copyright->setObjectName("Copyright");
    Comments = new QLabel(QStringLiteral("Velmo Products Co., Ltd. All rights reserved."), this);
    Comments->setObjectName("Comments");
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("更新プロブラムサイトへ"), this);
    Button1->setObjectName("Button1");
    Button1->hide();

    auto* texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(8);
    texts->addWidget(Copyright);
    texts->addWidget(Comments);
    auto* top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(20, 20, 20, 14);
    lay->addLayout(top);
    lay->addSpacing(12);
    lay->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(380, 200)));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, [] { HubOpenWeb(kSupportPath, true); });
    CentreOnScreen(this, size(), screen());
}

TSampleMailForm::TSampleMailForm(QWidget* owner) : TDialogBase(owner) {
    setObjectName("SampleMailForm");
    SampleMailForm = this;
    setWindowTitle(QStringLiteral("sampleMail"));
    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName("Button1");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Button1);
    resize(240, 100);
    connect(Button1, &QPushButton::clicked, this, &TSampleMailForm::Button1Click);
}

void TSampleMailForm::Button1Click() {
    ShowMsgBox(QStringLiteral("connect Start"));
    QString error;
    if (!SendSampleMail(SampleMailSettings(), error)) {
        ShowMsgBox(error);
        return;
    }
    ShowMsgBox(QStringLiteral("end"));
}

}  // namespace dovra
