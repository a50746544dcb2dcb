// Menu frame of the payment area (the 支 払 tab).
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_SSFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_SSFrame(QWidget* owner = nullptr);

    TMenuButtonPanel *plButton_SS_Shiharai, *plButton_SS_Shiharai_Yotei, *plButton_SS_Shiharai_Kouji;
    QToolButton *SpeedButton_SS_Shiharai, *SpeedButton_SS_Shiharai_Yotei;

    static QColor NormalColor();  // 13360100 (BGR)
    void SelectColorCtrl(TMenuButtonPanel* pBtn);

public slots:
    void SpeedButton_SS_ShiharaiClick();
    void SpeedButton_SS_Shiharai_YoteiClick();

private:
    static const MenuTable<TFRM_Menu_SSFrame>& Table();
};

}  // namespace dovra
