// The list prints: the list a screen currently shows, 14 rows to an A4
// landscape page, in a ruled table under a title, a page number, the print
// date and the screen's search conditions.
//
// | Report | Layout                  | Title          | Screen                |
// |--------|-------------------------|----------------|-----------------------|
// | 10     | PrintListSeikyu         | 請求一覧       | invoice list          |
// | 11     | PrintListNyukinYotei    | 入金予定一覧   | expected receipts     |
// | 12     | PrintListSagyo          | 作業一覧       | work requests (day)   |
// | 13     | PrintListSagyoRireki    | 作業履歴一覧   | work history          |
// | 14     | PrintListShiharai       | 支払一覧       | payment list          |
// | 17     | PrintListShiharaiYotei  | 振込予定一覧   | transfer schedule     |
//
// Every layout reads the captured rows of "StringGrid1" (every data row of
// the screen's grid, the "データはありません" row included) and the texts
// named below. A screen builds its request with the *ListRequest function of
// its report and opens it with ShowPrintPreview (printing/ui/TplPrevForm1.h);
// the columns each layout reads are listed in docs/printing.md.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <functional>
#include <utility>

namespace dovra {

// Name of the captured grid every list layout reads.
inline const QString ListGridName = QStringLiteral("StringGrid1");

// ---- conditions of each screen, as its controls show them -----------------

// Invoice list (10) and payment list (14): billing / payment month from and
// (invoice list only) to, the "以降 / 以前" choice and the closing day.
struct TMonthListConditions {
    QString fromYear, fromMonth;   // SEI_SEIKYUYM_ComboBox1/2, SHR_SHIHARAIYM_ComboBox1/2
    QString toYear, toMonth;       // SEI_SEIKYUYM_TO_ComboBox1/2 (invoice list only)
    int kigoIndex = 0;             // kigo_ComboBox item index: 1 以降, 2 以前
    QString shimebi;               // CM_SHIMEBI_ComboBox / SM_SHIMEBI_ComboBox text
    QString totalLabel;            // Label_TTLKIN text
};
// Expected receipts (11) and transfer schedule (17).
struct TYoteiListConditions {
    QString year, month;           // WkYY_ComboBox, WkMM_ComboBox
    QString totalLabel;            // Label_TTLKIN text
    bool detail = false;           // CheckBox1 of the expected receipts (jobs under each customer)
};

TPrintRequest SeikyuListRequest(const TPrintRows& rows, const TMonthListConditions& c);
TPrintRequest NyukinYoteiListRequest(const TPrintRows& rows, const TYoteiListConditions& c);
// The work list of one day: the day as its edit shows it and its weekday.
TPrintRequest SagyoListRequest(const TPrintRows& rows, const QString& dayText, const QString& weekText);
// The work history: the window's condition line (its Label1).
TPrintRequest SagyoRirekiListRequest(const TPrintRows& rows, const QString& conditionLine);
TPrintRequest ShiharaiListRequest(const TPrintRows& rows, const TMonthListConditions& c);
TPrintRequest ShiharaiYoteiListRequest(const TPrintRows& rows, const TYoteiListConditions& c);

// ---- the layouts (the report table's entries) -------------------------------
bool PrintListSeikyu(PrintCanvas& prev, const TPrintRequest& request);
bool PrintListNyukinYotei(PrintCanvas& prev, const TPrintRequest& request);
bool PrintListSagyo(PrintCanvas& prev, const TPrintRequest& request);
bool PrintListSagyoRireki(PrintCanvas& prev, const TPrintRequest& request);
bool PrintListShiharai(PrintCanvas& prev, const TPrintRequest& request);
bool PrintListShiharaiYotei(PrintCanvas& prev, const TPrintRequest& request);

// The work list's worker names and item names of a work slip (each name
// followed by one full-width blank).
struct TSagyoNames {
    QString workers;
    QString items;
};
using TSagyoNamesLookup = std::function<TSagyoNames(int sgyId)>;
// The work list with the names from `names` (PrintListSagyo reads them from
// the database in one read-only transaction that is rolled back).
bool PrintListSagyoWith(PrintCanvas& prev, const TPrintRequest& request, const TSagyoNamesLookup& names);

// The amount cell of a list as printed: read as a currency value (thousands
// separators allowed; 0 for a text that is not a number), written with
// separators on its integer part and its fraction kept ("0" for zero). A
// total the list could not sum (kListSumOverflow, core/ListDef.h) is printed
// as the list shows it, never as 0.
QString ListAmountText(const QString& cell);
// A text of more than 25 characters: its first 25 and "･･･".
QString ListCutText(const QString& text);

}  // namespace dovra
