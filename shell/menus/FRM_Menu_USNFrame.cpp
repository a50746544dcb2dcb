#include "shell/menus/FRM_Menu_USNFrame.h"

#include "shell/menus/MenuTable.h"

#include <QToolButton>

namespace dovra {

// The billing frames are made as the screen table (shell/ScreenTable.cpp)
// says. The three plain buttons are never shown; each does what the panel
// button beside it does.
const MenuTable<TFRM_Menu_USNFrame>& TFRM_Menu_USNFrame::Table() {
    using U = TFRM_Menu_USNFrame;
    static const MenuButton<U> kUsnButtons[] = {
        {&U::plButton_USN_Seikyu, &U::SpeedButton_USN_Seikyu, "plButton_USN_Seikyu", "SpeedButton_USN_Seikyu",
         "売上・請求", 55, "請求書作成、売上伝票入力、宛名シール印刷などを行います。", "FRM_WK_USN_SeikyuMainFrame"},
        {&U::plButton_USN_NyukinYotei, &U::SpeedButton_USN_NyukinYotei, "plButton_USN_NyukinYotei",
         "SpeedButton_USN_NyukinYotei", "入金予定", 185, "入金予定を確認します。", "FRM_WK_USN_NyukinYoteiFrame"},
        {&U::plButton_USN_NyukinMain, &U::SpeedButton_USN_NyukinMain, "plButton_USN_NyukinMain",
         "SpeedButton_USN_NyukinMain", "入金消込", 315, "入金消込作業を行います。", "FRM_WK_USN_NyukinKeshikomiFrame"},
        {nullptr, &U::SpeedButton3, nullptr, "SpeedButton3", "都度請求", 0, nullptr, nullptr,
         &U::SpeedButton_USN_SeikyuClick},
        {nullptr, &U::SpeedButton1, nullptr, "SpeedButton1", "入金入力", 0, nullptr, nullptr,
         &U::SpeedButton_USN_NyukinYoteiClick},
        {nullptr, &U::SpeedButton2, nullptr, "SpeedButton2", "消込確認", 0, nullptr, nullptr,
         &U::SpeedButton_USN_NyukinYoteiClick},
    };
    static const MenuTable<U> table{.tab = "USN",
                                    .normal = GradientInactiveCaptionColor(),
                                    .pressed = MenuPressedColor(),
                                    .buttons = kUsnButtons};
    return table;
}

TFRM_Menu_USNFrame::TFRM_Menu_USNFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_USNFrame");
    setBackgroundEnd(GradientInactiveCaptionColor());
    Table().build(this);
}

void TFRM_Menu_USNFrame::SpeedButton_USN_SeikyuClick() { Table().open(this, "SpeedButton_USN_Seikyu"); }
void TFRM_Menu_USNFrame::SpeedButton_USN_NyukinYoteiClick() { Table().open(this, "SpeedButton_USN_NyukinYotei"); }
void TFRM_Menu_USNFrame::SpeedButton_USN_NyukinMainClick() { Table().open(this, "SpeedButton_USN_NyukinMain"); }

}  // namespace dovra
