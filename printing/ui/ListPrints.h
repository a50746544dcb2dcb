// The print buttons of the list screens and of the workers of the day: one
// call each, with the rows and condition texts the screen captured. Each
// opens the print preview modally (printing/ui/TplPrevForm1.h).
//
//   ListPrintSeikyu(this, CaptureGridRows(StringGrid1), {year, month, ...});
//
// The columns each list reads are listed in docs/printing.md.
#pragma once

#include "printing/Print_LIST.h"
#include "printing/Print_SagyoIraiSheet.h"

#include <QList>

class QWidget;

namespace dovra {

void ListPrintSeikyu(QWidget* owner, const TPrintRows& rows, const TMonthListConditions& c);        // 10
void ListPrintNyukinYotei(QWidget* owner, const TPrintRows& rows, const TYoteiListConditions& c);   // 11
void ListPrintSagyo(QWidget* owner, const TPrintRows& rows, const QString& dayText,
                    const QString& weekText);                                                       // 12
void ListPrintSagyoRireki(QWidget* owner, const TPrintRows& rows, const QString& conditionLine);    // 13
void ListPrintShiharai(QWidget* owner, const TPrintRows& rows, const TMonthListConditions& c);      // 14
void ListPrintShiharaiYotei(QWidget* owner, const TPrintRows& rows, const TYoteiListConditions& c); // 17

// Report 16 for the worker rows ticked for printing (CaptureGridRows(
// StringGrid2, 18)) of the day `dayText`. Returns the sheets that were drawn
// and shown: the caller sets the print mark (SGYS_PRINT_IKBN) of these rows
// only. Ticked rows whose work slip no longer exists are skipped with a
// message; a drawing failure shows its cause and returns nothing.
QList<TSagyoSheetKey> PrintSagyoSheets(QWidget* owner, const TPrintRows& tickedRows, const QString& dayText);

// Message of a work sheet print that failed while drawing.
QString SagyoSheetFailureMessage(const QString& cause);

}  // namespace dovra
