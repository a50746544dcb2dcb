// Loaders of the pick lists (core/PickList.h): each clears its control, then
// adds the list's items in their order. A failed read leaves the control
// cleared and is not reported.
#pragma once

class QComboBox;
class QListWidget;
class QPlainTextEdit;

namespace dovra {

void ListLoad_Memo(int ListID, QPlainTextEdit* Memo);
void ListLoad_Combo(int ListID, QComboBox* ComboBox);
void ListLoad_ListBox(int ListID, QListWidget* ListBox);

}  // namespace dovra
