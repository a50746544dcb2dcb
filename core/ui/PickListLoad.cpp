#include "core/ui/PickListLoad.h"

#include "core/PickList.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace dovra {

void ListLoad_Memo(int ListID, QPlainTextEdit* Memo) {
    Memo->clear();
    const QStringList items = ListItemsGet(ListID);
    if (!items.isEmpty()) Memo->setPlainText(items.join(QLatin1Char('\n')));
}

void ListLoad_Combo(int ListID, QComboBox* ComboBox) {
    ComboBox->clear();
    ComboBox->addItems(ListItemsGet(ListID));
}

void ListLoad_ListBox(int ListID, QListWidget* ListBox) {
    ListBox->clear();
    ListBox->addItems(ListItemsGet(ListID));
}

}  // namespace dovra
