// Menu frame of the info panel (never shown in this system).
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_INFFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_INFFrame(QWidget* owner = nullptr);

    QToolButton* SpeedButton1;  // "メイン", hidden: opens the info hub
    void FormFieldClear() {}

public slots:
    void SpeedButton1Click();

private:
    static const MenuTable<TFRM_Menu_INFFrame>& Table();
};

}  // namespace dovra
