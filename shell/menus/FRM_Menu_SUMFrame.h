// Menu frame of the summaries tab ("集 計").
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_SUMFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_SUMFrame(QWidget* owner = nullptr);

    TMenuButtonPanel *plButton_SUM_SeikyuRank, *plButton_SUM_GoodsRank, *plButton_SUM_KikanSyukei,
        *plButton_SUM_Graph01, *plButton_SUM_ShiharaiRank, *plButton_SUM_MeisaiSyukei;
    QToolButton *SpeedButton_SUM_SeikyuRank, *SpeedButton_SUM_GoodsRank, *SpeedButton_SUM_KikanSyukei,
        *SpeedButton_SUM_Graph01, *SpeedButton_SUM_ShiharaiRank, *SpeedButton_SUM_MeisaiSyukei;

    static QColor NormalColor();  // 15524070 (BGR)

public slots:
    void SpeedButton_SUM_SeikyuRankClick();
    void SpeedButton_SUM_GoodsRankClick();
    void SpeedButton_SUM_KikanSyukeiClick();
    void SpeedButton_SUM_Graph01Click();
    void SpeedButton_SUM_ShiharaiRankClick();
    void SpeedButton_SUM_MeisaiSyukeiClick();

private:
    static const MenuTable<TFRM_Menu_SUMFrame>& Table();
};

}  // namespace dovra
