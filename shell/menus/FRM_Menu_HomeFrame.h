// Menu frame of the home tab (ホーム): the product name, and the system hub as its screen.
#pragma once

#include "core/ui/MenuButtonPanel.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace dovra {

template <class F>
struct MenuTable;

class TFRM_Menu_HomeFrame : public TMenuFrame {
    Q_OBJECT
public:
    explicit TFRM_Menu_HomeFrame(QWidget* owner = nullptr);

    QToolButton *SpeedButton_Home_System, *SpeedButton_Home_Environ;
    QPushButton *Button1, *Button2;
    QLabel *Label1, *Label3, *Label5, *Label_PCNAME, *Label_ST, *Label2, *Label_UpdCheck;

    // Opens the system hub (clicks SpeedButton_Home_System).
    void FormFieldClear();

public slots:
    void SpeedButton_Home_SystemClick();
    void SpeedButton_Home_EnvironClick();
    void Button2Click();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    static const MenuTable<TFRM_Menu_HomeFrame>& Table();
};

}  // namespace dovra
