#include "core/ui/TIdxBtnCtlClass.h"

#include "core/X_KanaIndex.h"

#include <QAbstractButton>

namespace dovra {

namespace {

void SetFontColour(QAbstractButton* b, const QColor& c) {
    if (!b) return;
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    b->setPalette(p);
}

}  // namespace

void TIdxBtnCtlClass::ButtonColor_Control_Off() {
    QAbstractButton* const all[] = {Btn_A,  Btn_KA, Btn_SA,  Btn_TA,  Btn_NA,  Btn_HA,  Btn_MA,
                                    Btn_YA, Btn_RA, Btn_WA,  Btn_123, Btn_ABC, Btn_ALL, Btn_ELSE};
    for (QAbstractButton* b : all) SetFontColour(b, Qt::black);
}

void TIdxBtnCtlClass::ButtonColor_Control_On(const QString& pWord) {
    QAbstractButton* const all[] = {Btn_A,  Btn_KA, Btn_SA,  Btn_TA,  Btn_NA,  Btn_HA,  Btn_MA,
                                    Btn_YA, Btn_RA, Btn_WA,  Btn_123, Btn_ABC, Btn_ALL, Btn_ELSE};
    const int i = KanaIndexKeys().indexOf(pWord);
    if (i < 0 || i >= int(std::size(all))) return;
    SetFontColour(all[i], Qt::red);
}

bool TIdxBtnCtlClass::IsRed(const QAbstractButton* b) {
    return b && b->palette().color(QPalette::ButtonText) == QColor(Qt::red);
}

}  // namespace dovra
