// Pick lists: numbered lists of stock phrases that the company keeps itself
// (table LIST, one row per item). The lists are edited as plain text, one
// item per line, in the list editor (core/ui/Y_TextFileEditor_ForTABLE.h) and
// loaded into memos, combo boxes and list boxes by the loaders
// (core/ui/PickListLoad.h), which read through ListItemsGet.
#pragma once

#include "core/RecordPattern.h"

#include <QString>
#include <QStringList>

namespace dovra {

// Write buffer of LIST and its setter (the mode is not used).
struct TLIST {
    int LIST_ID = 0;
    int LIST_ITEM_ID = 0;
    QString LIST_ITEM_NAME;
};
extern TLIST SQLText_LIST;
const rec::TableDef<TLIST>& LIST_Def();
void ParamSet_LIST(db::Query& q, const QString& mode = {});

// The lists in use: number, the title and the maximum item length that the
// callers hand to the editor.
struct PickListKind {
    int id;
    const char* title;
    const char* keta;
};
inline constexpr PickListKind kList_Documents{1, "提出書類", "10"};     // documents a job submits
inline constexpr PickListKind kList_Area{2, "作業地域", "10"};          // SGY_AREA
inline constexpr PickListKind kList_Place{3, "作業場所", "100"};        // SGY_KASYO
inline constexpr PickListKind kList_Method{4, "作業方法", "20"};        // SGY_SYURUI
inline constexpr PickListKind kList_BuildingWork{5, "建築工事の種類", "30"};

// The items of list ListID in LIST_ITEM_ID order, read through the data
// module's IBQuery_LIST under IBTransaction_LIST (started when not active,
// rolled back at the end, also after a failure). A failure gives an empty
// list and is not reported.
QStringList ListItemsGet(int ListID);

// The lines that do not fit: one message per line longer than `maxLen`
// characters: maxLen + "桁以内で登録してください。\r\n「" + line + "」".
QStringList ListTooLongMessages(const QStringList& lines, int maxLen);

// Replaces list ListID by the non-empty `lines` in their order (item numbers
// 1, 2, 3, … without gaps), in one transaction of its own on the main
// connection: the delete and the inserts commit together or not at all.
// False after a rollback.
bool ListSave(int ListID, const QStringList& lines);

}  // namespace dovra
