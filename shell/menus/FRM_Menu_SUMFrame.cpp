#include "shell/menus/FRM_Menu_SUMFrame.h"

#include "shell/menus/MenuTable.h"
#include "platform/ui/Colors.h"

#include <QToolButton>

namespace dovra {

QColor TFRM_Menu_SUMFrame::NormalColor() { return BgrColor(15524070); }

// A click highlights the button; when its frame exists nothing more;
// otherwise the summary frame in the work area goes and the button's frame
// is created as the screen table (shell/ScreenTable.cpp) says. Payment
// ranking and payments by goods stay hidden and disabled.
const MenuTable<TFRM_Menu_SUMFrame>& TFRM_Menu_SUMFrame::Table() {
    using S = TFRM_Menu_SUMFrame;
    static const MenuButton<S> kSumButtons[] = {
        {&S::plButton_SUM_SeikyuRank, &S::SpeedButton_SUM_SeikyuRank, "plButton_SUM_SeikyuRank",
         "SpeedButton_SUM_SeikyuRank", "請求金額順位", 55, "請求先への請求金額状況をみることができます。",
         "FRM_WK_Sum_SeikyuRankFrame"},
        {&S::plButton_SUM_GoodsRank, &S::SpeedButton_SUM_GoodsRank, "plButton_SUM_GoodsRank",
         "SpeedButton_SUM_GoodsRank", "品名別売上集計", 187, "品名ごとに売上金額状況をみることができます。",
         "FRM_WK_Sum_GoodsRankFrame"},
        {&S::plButton_SUM_KikanSyukei, &S::SpeedButton_SUM_KikanSyukei, "plButton_SUM_KikanSyukei",
         "SpeedButton_SUM_KikanSyukei", "請求先別売上集計", 313, "請求先別の期間売上をみることができます。",
         "FRM_WK_Sum_KikanSyukeiFrame"},
        {&S::plButton_SUM_Graph01, &S::SpeedButton_SUM_Graph01, "plButton_SUM_Graph01", "SpeedButton_SUM_Graph01",
         "請求推移", 439, "請求金額の推移をみることができます。", "FRM_WK_Sum_GRAPH01Frame"},
        {&S::plButton_SUM_ShiharaiRank, &S::SpeedButton_SUM_ShiharaiRank, "plButton_SUM_ShiharaiRank",
         "SpeedButton_SUM_ShiharaiRank", "支払金額順位", 565, "作業者への支払金額状況をみることができます。",
         "FRM_WK_Sum_ShiharaiRankFrame", nullptr, kMenuHidden | kMenuDisabled},
        {&S::plButton_SUM_MeisaiSyukei, &S::SpeedButton_SUM_MeisaiSyukei, "plButton_SUM_MeisaiSyukei",
         "SpeedButton_SUM_MeisaiSyukei", "品名別支払集計", 691, "品名ごとに支払金額状況をみることができます。",
         "FRM_WK_Sum_MeisaiSyukeiFrame", nullptr, kMenuHidden | kMenuDisabled},
    };
    static const MenuTable<S> table{.tab = "SUM",
                                    .normal = NormalColor(),
                                    .pressed = BgrColor(10342143),
                                    .buttons = kSumButtons,
                                    .width = 122,
                                    .fontPt = 10};
    return table;
}

TFRM_Menu_SUMFrame::TFRM_Menu_SUMFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_SUMFrame");
    setBackgroundEnd(NormalColor());
    Table().build(this);
}

void TFRM_Menu_SUMFrame::SpeedButton_SUM_SeikyuRankClick() { Table().open(this, "SpeedButton_SUM_SeikyuRank"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_GoodsRankClick() { Table().open(this, "SpeedButton_SUM_GoodsRank"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_KikanSyukeiClick() { Table().open(this, "SpeedButton_SUM_KikanSyukei"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_Graph01Click() { Table().open(this, "SpeedButton_SUM_Graph01"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_ShiharaiRankClick() { Table().open(this, "SpeedButton_SUM_ShiharaiRank"); }
void TFRM_Menu_SUMFrame::SpeedButton_SUM_MeisaiSyukeiClick() { Table().open(this, "SpeedButton_SUM_MeisaiSyukei"); }

}  // namespace dovra
