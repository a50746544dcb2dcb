#include "shell/menus/FRM_Menu_SSFrame.h"

#include "shell/A_QXR_MAIN.h"
#include "platform/ui/Colors.h"

#include <QToolButton>

namespace dovra {

QColor TFRM_Menu_SSFrame::NormalColor() { return BgrColor(13360100); }

TFRM_Menu_SSFrame::TFRM_Menu_SSFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_SSFrame");
    setBackgroundEnd(NormalColor());
    plButton_SS_Shiharai = addButton("plButton_SS_Shiharai", "SpeedButton_SS_Shiharai", "支 払", 55);
    plButton_SS_Shiharai_Yotei =
        addButton("plButton_SS_Shiharai_Yotei", "SpeedButton_SS_Shiharai_Yotei", "振込予定", 185);
    plButton_SS_Shiharai_Kouji = addButton("plButton_SS_Shiharai_Kouji", "SpeedButton_SS_Shiharai_Kouji", "工事別", 315);
    plButton_SS_Shiharai_Kouji->hide();
    SpeedButton_SS_Shiharai = plButton_SS_Shiharai->button();
    SpeedButton_SS_Shiharai_Yotei = plButton_SS_Shiharai_Yotei->button();
    for (TMenuButtonPanel* b : {plButton_SS_Shiharai, plButton_SS_Shiharai_Yotei, plButton_SS_Shiharai_Kouji})
        b->setColor(NormalColor());
    connect(SpeedButton_SS_Shiharai, &QToolButton::clicked, this, &TFRM_Menu_SSFrame::SpeedButton_SS_ShiharaiClick);
    connect(SpeedButton_SS_Shiharai_Yotei, &QToolButton::clicked, this,
            &TFRM_Menu_SSFrame::SpeedButton_SS_Shiharai_YoteiClick);
}

void TFRM_Menu_SSFrame::SelectColorCtrl(TMenuButtonPanel* pBtn) {
    TMenuFrame::SelectButton({plButton_SS_Shiharai, plButton_SS_Shiharai_Yotei, plButton_SS_Shiharai_Kouji}, pBtn,
                             NormalColor(), BgrColor(10342143));
}

// The payment frames are made as the screen table (shell/ScreenTable.cpp) says.
void TFRM_Menu_SSFrame::SpeedButton_SS_ShiharaiClick() {
    SelectColorCtrl(plButton_SS_Shiharai);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("SS", "FRM_WK_SS_ShiharaiMain_SupplierFrame", this);
}

void TFRM_Menu_SSFrame::SpeedButton_SS_Shiharai_YoteiClick() {
    SelectColorCtrl(plButton_SS_Shiharai_Yotei);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("SS", "FRM_WK_SS_ShiharaiYoteiFrame", this);
}

}  // namespace dovra
