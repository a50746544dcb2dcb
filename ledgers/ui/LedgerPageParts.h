// Parts shared by the amount and price pages of the ledger forms (customer,
// worker, goods and job forms): the period boxes, the grids' set-up, filling
// and cell painting, the CSV export of a grid and the page buttons.
#pragma once

#include "ledgers/ui/LedgerPages.h"
#include "platform/ui/StringGrid.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QPainter;
class QToolButton;
class QWidget;

namespace dovra::pageparts {

extern const QColor kTitleBg;   // title row
extern const QColor kSelected;  // the selected row
extern const QColor kEditCell;  // the cell being edited
extern const QColor kTotalBg;   // the totals row

// The save dialog (or the test hook of SetPageSaveDialogHook); empty = cancelled.
QString AskCsvPath(QWidget* owner, const QString& defName);
// Writes columns `cols` of every row of the grid (title and totals included),
// then "作成しました。".
void GridCsv(QWidget* owner, const TStringGrid* g, const QList<int>& cols, const QString& defName);
QToolButton* Button(const QString& text, const char* name, QWidget* parent);
// A grid of an amount page: whole rows selected, the column-width menu on a
// right click ("拡張（×1.5）", "拡張（×2）", "縮小（×0.5）").
TStringGrid* AmountGrid(const char* name, QWidget* parent);
// The four period boxes in a row, "年" "月" "～" between them.
QHBoxLayout* PeriodRow(QWidget* p, QComboBox*& fy, QComboBox*& fm, QComboBox*& ty, QComboBox*& tm,
                       const QString& caption);
void FillYears(QComboBox* c);
// The year and month boxes set to `ym` (yyyymm; the month keeps its two
// digits), the lists' current items following the texts.
void SetYM(QComboBox* y, QComboBox* m, const QString& ym);
// The four period boxes: years filled, set to `from` .. `to` (yyyymm).
void StartPeriod(QComboBox* fy, QComboBox* fm, QComboBox* ty, QComboBox* tm, const QString& from, const QString& to);
// The period the four boxes give (yyyymm); false when it is no valid period.
bool PeriodOf(const QComboBox* fy, const QComboBox* fm, const QComboBox* ty, const QComboBox* tm, QString& from,
              QString& to);
QString TodayYM();
void PaintCell(TStringGrid* g, QPainter* p, const QRect& rect, int col, int row, unsigned state, const QColor& bg,
               Qt::Alignment align, bool number);
// Columns, titles and widths (0 hides a column); two rows; zoomed.
void SetupGrid(TStringGrid* g, const QStringList& titles, const QList<int>& widths, int fixedCols);
void FillRows(TStringGrid* g, const QList<QStringList>& rows);

}  // namespace dovra::pageparts
