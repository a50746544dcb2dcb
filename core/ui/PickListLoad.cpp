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

void ComboItemsFromListBox(QComboBox* ComboBox, const QListWidget* ListBox) {
    QStringList items;
    for (int i = 0; i < ListBox->count(); ++i) items << ListBox->item(i)->text();
    QStringList now;
    for (int i = 0; i < ComboBox->count(); ++i) now << ComboBox->itemText(i);
    if (now == items) return;
    const QString text = ComboBox->currentText();
    ComboBox->clear();
    ComboBox->addItems(items);
    ComboBox->setEditText(text);
}

}  // namespace dovra
