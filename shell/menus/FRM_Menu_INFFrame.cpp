#include "shell/menus/FRM_Menu_INFFrame.h"

#include "shell/A_QXR_MAIN.h"

#include <QToolButton>

namespace dovra {

TFRM_Menu_INFFrame::TFRM_Menu_INFFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_INFFrame");
    setBackgroundEnd(GradientInactiveCaptionColor());
    setFixedWidth(200);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("メイン");
    SpeedButton1->hide();
    connect(SpeedButton1, &QToolButton::clicked, this, &TFRM_Menu_INFFrame::SpeedButton1Click);
}

void TFRM_Menu_INFFrame::SpeedButton1Click() {
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("INF", "FRM_WK_INF_MAINFrame", this);
}

}  // namespace dovra
