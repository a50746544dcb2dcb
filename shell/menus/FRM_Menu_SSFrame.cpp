#include "shell/menus/FRM_Menu_SSFrame.h"

#include "shell/menus/MenuTable.h"
#include "platform/ui/Colors.h"

#include <QToolButton>

namespace dovra {

QColor TFRM_Menu_SSFrame::NormalColor() { return BgrColor(13360100); }

// The payment frames are made as the screen table (shell/ScreenTable.cpp)
// says. The jobs button stays hidden and does nothing.
const MenuTable<TFRM_Menu_SSFrame>& TFRM_Menu_SSFrame::Table() {
    using S = TFRM_Menu_SSFrame;
    static const MenuButton<S> kSsButtons[] = {
        {&S::plButton_SS_Shiharai, &S::SpeedButton_SS_Shiharai, "plButton_SS_Shiharai", "SpeedButton_SS_Shiharai",
         "支 払", 55, "支払書作成、支払伝票入力などを行います。", "FRM_WK_SS_ShiharaiMain_SupplierFrame"},
        {&S::plButton_SS_Shiharai_Yotei, &S::SpeedButton_SS_Shiharai_Yotei, "plButton_SS_Shiharai_Yotei",
         "SpeedButton_SS_Shiharai_Yotei", "振込予定", 185, "振込予定を確認します。", "FRM_WK_SS_ShiharaiYoteiFrame"},
        {&S::plButton_SS_Shiharai_Kouji, nullptr, "plButton_SS_Shiharai_Kouji", "SpeedButton_SS_Shiharai_Kouji",
         "工事別", 315, nullptr, nullptr, nullptr, kMenuHidden},
    };
    static const MenuTable<S> table{
        .tab = "SS", .normal = NormalColor(), .pressed = BgrColor(10342143), .buttons = kSsButtons};
    return table;
}

TFRM_Menu_SSFrame::TFRM_Menu_SSFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_SSFrame");
    setBackgroundEnd(NormalColor());
    Table().build(this);
}

void TFRM_Menu_SSFrame::SelectColorCtrl(TMenuButtonPanel* pBtn) { Table().select(this, pBtn); }

void TFRM_Menu_SSFrame::SpeedButton_SS_ShiharaiClick() { Table().open(this, "SpeedButton_SS_Shiharai"); }
void TFRM_Menu_SSFrame::SpeedButton_SS_Shiharai_YoteiClick() { Table().open(this, "SpeedButton_SS_Shiharai_Yotei"); }

}  // namespace dovra
