// The month-offset selector of the customer and worker forms.
#pragma once

class QComboBox;

namespace dovra {

// Clears the items, adds the five month-offset names ("当月" .. "半年後") in
// combo order and leaves no item selected.
void MonthOffsetComboSet(QComboBox* ComboBox);

}  // namespace dovra
