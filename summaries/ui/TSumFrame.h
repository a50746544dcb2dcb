// Base of the summary frames: the list frame's grid, CSV export, column zoom,
// wheel and hints, with the summaries' own title bar (only "抽出"), period
// controls (four billing-month boxes or two date edits with their picker
// buttons), the 500 ms reload after the last change of a period control, a
// red note on the heading line that says why a period loads nothing, the
// striped or separator-line grid drawing, and an optional chart to the right
// of the grid.
#pragma once

#include "core/ui/TListFrame.h"
#include "summaries/SumCommon.h"

class QCheckBox;
class QLabel;

namespace dovra {

class TSumChartView;

class TSumFrame : public TListFrame {
    Q_OBJECT
public:
    enum class Period { Months, Dates };
    enum class Drawing { Striped, Lines };
    struct SumOptions {
        QString heading;          // ">> 請 求 金 額 順 位 <<"
        QList<SumColumn> columns;
        int noDataCol = 1;
        Period period = Period::Months;
        QString periodCaption;    // "請求年月", "期間", "売上日"
        QStringList periodNames;  // object names: four month boxes or two date edits
        bool zoom = true;         // the payment frames are not scaled
        Drawing drawing = Drawing::Striped;
        int separatorCol = -1;    // Lines: rows from 2 whose cell here is filled get a line above
        bool chart = false;       // a chart right of the grid
        int gridWidth = 0;        // the grid's width beside a chart
        int headingHeight = 20;   // heading row (before the zoom)
    };
    TSumFrame(const SumOptions& options, QWidget* owner = nullptr);
    ~TSumFrame() override;

    // Period controls (those of the other kind are null).
    QComboBox *FromYear_ComboBox = nullptr, *FromMonth_ComboBox = nullptr, *ToYear_ComboBox = nullptr,
              *ToMonth_ComboBox = nullptr;
    QLineEdit *Date_MaskEdit1 = nullptr, *Date_MaskEdit2 = nullptr;
    QToolButton *plButton1 = nullptr, *plButton3 = nullptr;  // "･･･": date picker
    QLabel* Label_Period = nullptr;   // why the period loads nothing (red, on the heading line)
    QLabel* Label_Total = nullptr;    // total line under the conditions (frames that show one)
    TSumChartView* Chart1 = nullptr;  // frames with a chart
    TWrapRowLayout* ConditionLayout() const { return searchLayout_; }

    int LoadCount = 0;  // loads run so far

    // Initialises the frame (default period, grid) and loads it.
    void FormFieldClear();

    SumMonthTexts MonthTexts() const;
    void SetMonthTexts(const SumMonthTexts& t);

    bool DataReadSet(int pMode, const QString& pWord) override;

public slots:
    // OnChange of every period control: one load 500 ms after the last change.
    void PeriodChange();
    void ReloadTimerTimer();
    void Reload_SpeedButtonClick();
    void DateButtonClick();

protected:
    // The frame's load (the database read and filling the grid, total, chart).
    // A load that fails on the database leaves no figures (ClearFigures).
    virtual void LoadSummary() = 0;
    // After a load that failed on the database: the grid, the chart, the
    // period's note and the status line are emptied, so that no figures
    // stand under a period they were not read for (and none is exported).
    // A frame empties what else it keeps of its last load (its result, its
    // total line) and calls this.
    void ClearFigures() override;
    // After a load that went through, once the wait cursor has gone: what
    // the load has to tell the user in a message box.
    virtual void AfterLoad() {}
    // Default period and anything of the frame's own before the first load.
    virtual void InitFrame();
    // After a reload from the timer or the reload button.
    virtual void AfterReload() {}
    // After the first load of FormFieldClear: where typing starts (nowhere
    // unless the frame names it).
    virtual void FirstFocus() {}
    // Lines drawing: the total row (the last one) is lavender with lines
    // above and below it.
    virtual bool SeparatorAbove(int row) const;

    // Fills the grid and sets the data flag.
    void ShowRows(const QList<QStringList>& rows, bool hasData);
    // Shows why the period loads nothing at the named control (empty: nothing to say).
    void ShowPeriodReason(const QString& reason, SumField field);
    QWidget* PeriodField(SumField field) const;

    void SetupColumns() override;
    QList<int> CsvCols() const override;
    Qt::Alignment ColAlign(int col) const override;

    const SumOptions& sumOptions() const { return sopt_; }

private:
    void buildPeriod();
    // LoadSummary under the wait cursor through LoadOrClear: its failure
    // empties the figures and goes on to the caller (the cursor restored).
    // Then AfterLoad.
    void loadOrClear();
    bool drawSumCell(QPainter* p, const QRect& rect, int col, int row, unsigned state);

    SumOptions sopt_;
};

// Years of the year boxes: this year down to the year the company record
// was made (this year alone when that year is unknown or later).
QStringList SumYearItems(int thisYear, int firstYear);

}  // namespace dovra
