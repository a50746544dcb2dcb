// The print request: what a screen asks the print preview to draw.
//
// A screen that wants a printout captures, at the moment the print is asked
// for, everything the layout reads of it: the report number and status-bar
// label, the document kind and style of invoices, the current texts of the
// controls the layout names, the state of its radio and check boxes, and the
// data rows of its grids as text (only the ticked rows where the layout
// prints ticked rows). Layouts read this value, never the live widgets.
//
// Controls and grids are keyed by their names on the calling screen
// ("CM_NAME_Edit", "From_YM_ComboBox1", "StringGrid2", ...). Grid rows are
// the data rows below the title row, every column, the totals row included.
#pragma once

#include "platform/DateTime.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

using TPrintRows = QList<QStringList>;

struct TPrintRequest {
    int PrintReportNo = 0;
    QString PrintReportLabel;
    // Document code of the invoice kind (23 請求書, 24 納品書, 25 領収書,
    // 30 内訳明細書, 31 見積書); report 1 only.
    int PrintDocKind = 0;
    // Item index of the caller's style combo (-1: nothing selected).
    int Style = -1;
    // The day printed as the print date.
    DateTime PrintDate = DateTime::today();
    // Message shown when printing fails, before the cause; empty: the
    // preview's own "印刷できませんでした。".
    QString PrinterErrorMessage;

    QHash<QString, QString> Texts;
    QHash<QString, bool> Checks;
    QHash<QString, TPrintRows> Grids;

    QString text(const QString& control) const { return Texts.value(control); }
    bool checked(const QString& control) const { return Checks.value(control, false); }
    TPrintRows rows(const QString& grid) const { return Grids.value(grid); }
};

// The cell of a captured row; empty when the row has no such column.
inline QString PrintCell(const QStringList& row, int col) { return col >= 0 && col < row.size() ? row[col] : QString(); }

}  // namespace dovra
