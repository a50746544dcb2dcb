#include "core/ui/MonthOffsetCombo.h"

#include "core/X_Nyukin_Hanyo.h"

#include <QComboBox>

namespace dovra {

void MonthOffsetComboSet(QComboBox* ComboBox) {
    if (!ComboBox) return;
    ComboBox->clear();
    ComboBox->addItems(MonthOffsetNames());
    ComboBox->setCurrentIndex(-1);
}

}  // namespace dovra
