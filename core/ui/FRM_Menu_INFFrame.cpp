#include "core/ui/FRM_Menu_INFFrame.h"

#include "core/ui/A_QXR_MAIN.h"
#include "core/ui/FRM_WK_Home_System_NEWFrame.h"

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
    if (FRM_WK_INF_MAINFrame || !A_QXR_MAINForm) return;
    A_QXR_MAINForm->OpenWorkFrame(
        "INF", FRM_WK_INF_MAINFrame, [this] { return new TFRM_WK_INF_MAINFrame(this); },
        [](TWorkFrame* f) { static_cast<TFRM_WK_INF_MAINFrame*>(f)->FormFieldClear(); });
}

}  // namespace dovra
