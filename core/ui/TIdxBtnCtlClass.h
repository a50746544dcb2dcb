// Colours of the fourteen kana index buttons above the customer, worker and
// job lists: the pressed one red, the others black. The buttons belong to the
// list frame; the controller only refers to them.
#pragma once

#include <QString>

class QAbstractButton;

namespace dovra {

class TIdxBtnCtlClass {
public:
    TIdxBtnCtlClass() = default;

    QAbstractButton* Btn_A = nullptr;
    QAbstractButton* Btn_KA = nullptr;
    QAbstractButton* Btn_SA = nullptr;
    QAbstractButton* Btn_TA = nullptr;
    QAbstractButton* Btn_NA = nullptr;
    QAbstractButton* Btn_HA = nullptr;
    QAbstractButton* Btn_MA = nullptr;
    QAbstractButton* Btn_YA = nullptr;
    QAbstractButton* Btn_RA = nullptr;
    QAbstractButton* Btn_WA = nullptr;
    QAbstractButton* Btn_123 = nullptr;
    QAbstractButton* Btn_ABC = nullptr;
    QAbstractButton* Btn_ALL = nullptr;
    QAbstractButton* Btn_ELSE = nullptr;

    // All fourteen buttons black.
    void ButtonColor_Control_Off();
    // The button of the key ("ｱ" .. "ﾜ", "123", "ABC", "ALL", "他") red; an
    // unknown key changes nothing.
    void ButtonColor_Control_On(const QString& pWord);

    // The font colour the controller last gave a button.
    static bool IsRed(const QAbstractButton* b);
};

}  // namespace dovra
