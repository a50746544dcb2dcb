#include "shell/menus/FRM_Menu_SUMFrame.h"

#include "shell/A_QXR_MAIN.h"
#include "platform/ui/Colors.h"

#include <QToolButton>

namespace dovra {

QColor TFRM_Menu_SUMFrame::NormalColor() { return BgrColor(15524070); }

TFRM_Menu_SUMFrame::TFRM_Menu_SUMFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_SUMFrame");
    setBackgroundEnd(NormalColor());
    struct Def {
        TMenuButtonPanel** panel;
        QToolButton** button;
        const char* panelName;
        const char* buttonName;
        const char* caption;
        int left;
        const char* hint;
        void (TFRM_Menu_SUMFrame::*click)();
    };
    const Def defs[] = {
        {&plButton_SUM_SeikyuRank, &SpeedButton_SUM_SeikyuRank, "plButton_SUM_SeikyuRank",
         "SpeedButton_SUM_SeikyuRank", "請求金額順位", 55, "請求先への請求金額状況をみることができます。",
         &TFRM_Menu_SUMFrame::SpeedButton_SUM_SeikyuRankClick},
        {&plButton_SUM_GoodsRank, &SpeedButton_SUM_GoodsRank, "plButton_SUM_GoodsRank",
         "SpeedButton_SUM_GoodsRank", "品名別売上集計", 187, "品名ごとに売上金額状況をみることができます。",
         &TFRM_Menu_SUMFrame::SpeedButton_SUM_GoodsRankClick},
        {&plButton_SUM_KikanSyukei, &SpeedButton_SUM_KikanSyukei, "plButton_SUM_KikanSyukei",
         "SpeedButton_SUM_KikanSyukei", "請求先別売上集計", 313, "請求先別の期間売上をみることができます。",
         &TFRM_Menu_SUMFrame::SpeedButton_SUM_KikanSyukeiClick},
        {&plButton_SUM_Graph01, &SpeedButton_SUM_Graph01, "plButton_SUM_Graph01", "SpeedButton_SUM_Graph01",
         "請求推移", 439, "請求金額の推移をみることができます。", &TFRM_Menu_SUMFrame::SpeedButton_SUM_Graph01Click},
        {&plButton_SUM_ShiharaiRank, &SpeedButton_SUM_ShiharaiRank, "plButton_SUM_ShiharaiRank",
         "SpeedButton_SUM_ShiharaiRank", "支払金額順位", 565, "作業者への支払金額状況をみることができます。",
         &TFRM_Menu_SUMFrame::SpeedButton_SUM_ShiharaiRankClick},
        {&plButton_SUM_MeisaiSyukei, &SpeedButton_SUM_MeisaiSyukei, "plButton_SUM_MeisaiSyukei",
         "SpeedButton_SUM_MeisaiSyukei", "品名別支払集計", 691, "品名ごとに支払金額状況をみることができます。",
         &TFRM_Menu_SUMFrame::SpeedButton_SUM_MeisaiSyukeiClick},
    };
    for (const Def& d : defs) {
        *d.panel = addButton(d.panelName, d.buttonName, d.caption, d.left, 6, 122, 60);
        (*d.panel)->setColor(NormalColor());
        *d.button = (*d.panel)->button();
        (*d.button)->setFont(MappedFont("Meiryo UI", 10));
        connect(*d.button, &QToolButton::clicked, this, d.click);
        if (A_QXR_MAINForm) A_QXR_MAINForm->InstallStatusHint(*d.button, QString::fromUtf8(d.hint));
    }
    // Payment ranking and payments by goods stay hidden and disabled.
    for (TMenuButtonPanel* p : {plButton_SUM_ShiharaiRank, plButton_SUM_MeisaiSyukei}) {
        p->hide();
        p->setEnabled(false);
    }
}

// Highlight; when the button's frame exists nothing more; otherwise the
// summary frame in the work area goes and the button's frame is created.
// The summary frames are made as the screen table (shell/ScreenTable.cpp) says.
void TFRM_Menu_SUMFrame::open(TMenuButtonPanel* pressed, const char* id) {
    TMenuFrame::SelectButton({plButton_SUM_SeikyuRank, plButton_SUM_GoodsRank, plButton_SUM_KikanSyukei,
                              plButton_SUM_Graph01, plButton_SUM_ShiharaiRank, plButton_SUM_MeisaiSyukei},
                             pressed, NormalColor(), BgrColor(10342143));
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("SUM", id, this);
}

void TFRM_Menu_SUMFrame::SpeedButton_SUM_SeikyuRankClick() { open(plButton_SUM_SeikyuRank, "FRM_WK_Sum_SeikyuRankFrame"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_GoodsRankClick() { open(plButton_SUM_GoodsRank, "FRM_WK_Sum_GoodsRankFrame"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_KikanSyukeiClick() {
    open(plButton_SUM_KikanSyukei, "FRM_WK_Sum_KikanSyukeiFrame");
}
void TFRM_Menu_SUMFrame::SpeedButton_SUM_Graph01Click() { open(plButton_SUM_Graph01, "FRM_WK_Sum_GRAPH01Frame"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_ShiharaiRankClick() {
    open(plButton_SUM_ShiharaiRank, "FRM_WK_Sum_ShiharaiRankFrame");
}
void TFRM_Menu_SUMFrame::SpeedButton_SUM_MeisaiSyukeiClick() {
    open(plButton_SUM_MeisaiSyukei, "FRM_WK_Sum_MeisaiSyukeiFrame");
}

}  // namespace dovra
