#include "shell/menus/FRM_Menu_USNFrame.h"

#include "shell/A_QXR_MAIN.h"

#include <QToolButton>

namespace dovra {

TFRM_Menu_USNFrame::TFRM_Menu_USNFrame(QWidget* owner) : TMenuFrame(owner) {
    setObjectName("FRM_Menu_USNFrame");
    setBackgroundEnd(GradientInactiveCaptionColor());
    plButton_USN_Seikyu = addButton("plButton_USN_Seikyu", "SpeedButton_USN_Seikyu", "売上・請求", 55);
    plButton_USN_NyukinYotei =
        addButton("plButton_USN_NyukinYotei", "SpeedButton_USN_NyukinYotei", "入金予定", 185);
    plButton_USN_NyukinMain =
        addButton("plButton_USN_NyukinMain", "SpeedButton_USN_NyukinMain", "入金消込", 315);
    SpeedButton_USN_Seikyu = plButton_USN_Seikyu->button();
    SpeedButton_USN_NyukinYotei = plButton_USN_NyukinYotei->button();
    SpeedButton_USN_NyukinMain = plButton_USN_NyukinMain->button();
    for (TMenuButtonPanel* b : {plButton_USN_Seikyu, plButton_USN_NyukinYotei, plButton_USN_NyukinMain})
        b->setColor(GradientInactiveCaptionColor());

    auto hidden = [this](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        b->hide();
        return b;
    };
    SpeedButton3 = hidden("SpeedButton3", "都度請求");
    SpeedButton1 = hidden("SpeedButton1", "入金入力");
    SpeedButton2 = hidden("SpeedButton2", "消込確認");

    connect(SpeedButton_USN_Seikyu, &QToolButton::clicked, this, &TFRM_Menu_USNFrame::SpeedButton_USN_SeikyuClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFRM_Menu_USNFrame::SpeedButton_USN_SeikyuClick);
    connect(SpeedButton_USN_NyukinYotei, &QToolButton::clicked, this,
            &TFRM_Menu_USNFrame::SpeedButton_USN_NyukinYoteiClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFRM_Menu_USNFrame::SpeedButton_USN_NyukinYoteiClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFRM_Menu_USNFrame::SpeedButton_USN_NyukinYoteiClick);
    connect(SpeedButton_USN_NyukinMain, &QToolButton::clicked, this,
            &TFRM_Menu_USNFrame::SpeedButton_USN_NyukinMainClick);

    if (A_QXR_MAINForm) {
        A_QXR_MAINForm->InstallStatusHint(SpeedButton_USN_Seikyu,
                                          "請求書作成、売上伝票入力、宛名シール印刷などを行います。");
        A_QXR_MAINForm->InstallStatusHint(SpeedButton_USN_NyukinYotei, "入金予定を確認します。");
        A_QXR_MAINForm->InstallStatusHint(SpeedButton_USN_NyukinMain, "入金消込作業を行います。");
    }
}

void TFRM_Menu_USNFrame::SelectButton(TMenuButtonPanel* pressed) {
    TMenuFrame::SelectButton({plButton_USN_Seikyu, plButton_USN_NyukinYotei, plButton_USN_NyukinMain}, pressed,
                             GradientInactiveCaptionColor(), MenuPressedColor());
}

// The billing frames are made as the screen table (shell/ScreenTable.cpp) says.
void TFRM_Menu_USNFrame::SpeedButton_USN_SeikyuClick() {
    SelectButton(plButton_USN_Seikyu);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("USN", "FRM_WK_USN_SeikyuMainFrame", this);
}

void TFRM_Menu_USNFrame::SpeedButton_USN_NyukinYoteiClick() {
    SelectButton(plButton_USN_NyukinYotei);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("USN", "FRM_WK_USN_NyukinYoteiFrame", this);
}

void TFRM_Menu_USNFrame::SpeedButton_USN_NyukinMainClick() {
    SelectButton(plButton_USN_NyukinMain);
    if (A_QXR_MAINForm) A_QXR_MAINForm->OpenWorkFrame("USN", "FRM_WK_USN_NyukinKeshikomiFrame", this);
}

}  // namespace dovra
