#include "shell/menus/FRM_Menu_IRAIFrame.h"

#include "shell/menus/MenuTable.h"
#include "platform/ui/Colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace dovra {

// The work-request frame is made as the screen table (shell/ScreenTable.cpp) says.
const MenuTable<TFRM_Menu_IRAIFrame>& TFRM_Menu_IRAIFrame::Table() {
    using I = TFRM_Menu_IRAIFrame;
    static const MenuButton<I> kIraiButtons[] = {
        {&I::plButton_SS_SagyoIrai, &I::SpeedButton_SS_SagyoIrai, "plButton_SS_SagyoIrai", "SpeedButton_SS_SagyoIrai",
         "作業依頼", 55, "作業伝票の入力、作業シート・応援依頼書のメール配信を行います。",
         "FRM_WK_SS_SagyoIraiMainFrame"},
    };
    static const MenuTable<I> table{
        .tab = "SS", .normal = BgrColor(13360100), .pressed = BgrColor(10342143), .buttons = kIraiButtons};
    return table;
}

TFRM_Menu_IRAIFrame::TFRM_Menu_IRAIFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_IRAIFrame");
    setBackgroundEnd(BgrColor(14480885));
    Table().build(this);

    MailMSG_Label = new QLabel("メール送信中　・　・　・", this);
    MailMSG_Label->setObjectName("MailMSG_Label");
    MailMSG_Label->move(200, 10);
    MailMSG_Label->hide();
    SendCountLabel = new QLabel(this);
    SendCountLabel->setObjectName("SendCountLabel");
    SendCountLabel->move(200, 30);
    SendCountLabel->hide();
    MailProgressBar = new QProgressBar(this);
    MailProgressBar->setObjectName("MailProgressBar");
    MailProgressBar->setGeometry(200, 48, 200, 16);
    MailProgressBar->hide();
    Cancel_SpeedButton = new QToolButton(this);
    Cancel_SpeedButton->setObjectName("Cancel_SpeedButton");
    Cancel_SpeedButton->setText("中止");
    Cancel_SpeedButton->move(410, 44);
    Cancel_SpeedButton->hide();
    connect(Cancel_SpeedButton, &QToolButton::clicked, this, &TFRM_Menu_IRAIFrame::Cancel_SpeedButtonClick);
    CancelEdit = new QLineEdit(this);
    CancelEdit->setObjectName("CancelEdit");
    CancelEdit->setReadOnly(true);
    CancelEdit->hide();
}

void TFRM_Menu_IRAIFrame::Cancel_SpeedButtonClick() {
    if (MailMSG_Label->isVisibleTo(this)) CancelEdit->setText("CANCEL");
}

void TFRM_Menu_IRAIFrame::SpeedButton_SS_SagyoIraiClick() { Table().open(this, "SpeedButton_SS_SagyoIrai"); }

}  // namespace dovra
