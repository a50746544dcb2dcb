// Menu frame of the billing tab ("請求・入金").
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_USNFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_USNFrame(QWidget* owner = nullptr);

    TMenuButtonPanel *plButton_USN_Seikyu, *plButton_USN_NyukinYotei, *plButton_USN_NyukinMain;
    QToolButton *SpeedButton_USN_Seikyu, *SpeedButton_USN_NyukinYotei, *SpeedButton_USN_NyukinMain;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // never shown

public slots:
    void SpeedButton_USN_SeikyuClick();
    void SpeedButton_USN_NyukinYoteiClick();
    void SpeedButton_USN_NyukinMainClick();

private:
    static const MenuTable<TFRM_Menu_USNFrame>& Table();
};

}  // namespace dovra
