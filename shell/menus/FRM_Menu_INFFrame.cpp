#include "shell/menus/FRM_Menu_INFFrame.h"

#include "shell/menus/MenuTable.h"

#include <QToolButton>

namespace dovra {

// One hidden button: the info hub, made as the screen table (shell/ScreenTable.cpp) says.
const MenuTable<TFRM_Menu_INFFrame>& TFRM_Menu_INFFrame::Table() {
    using N = TFRM_Menu_INFFrame;
    static const MenuButton<N> kInfButtons[] = {
        {nullptr, &N::SpeedButton1, nullptr, "SpeedButton1", "メイン", 0, nullptr, "FRM_WK_INF_MAINFrame"},
    };
    static const MenuTable<N> table{.tab = "INF",
                                    .normal = GradientInactiveCaptionColor(),
                                    .pressed = MenuPressedColor(),
                                    .buttons = kInfButtons};
    return table;
}

TFRM_Menu_INFFrame::TFRM_Menu_INFFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_INFFrame");
    setBackgroundEnd(GradientInactiveCaptionColor());
    setFixedWidth(200);
    Table().build(this);
}

void TFRM_Menu_INFFrame::SpeedButton1Click() { Table().open(this, "SpeedButton1"); }

}  // namespace dovra
