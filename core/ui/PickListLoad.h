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

// A combo box offers the items a (hidden) list box holds, the text typed or
// chosen in it kept. The items are replaced only when they differ: a choice
// the drop-down list is handing over at that moment is not lost.
void ComboItemsFromListBox(QComboBox* ComboBox, const QListWidget* ListBox);

}  // namespace dovra
