// The chart of a summary frame (the rankings' pie, the trend's bars), filled
// from a SumChartModel. Bar categories must be unique while the month labels
// repeat across years ("04月" of two years): each bar keeps its model key,
// and its category is the label made unique with trailing spaces, so the
// axis shows the label alone.
#pragma once

#include "summaries/SumCommon.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSeries;
class QPieSeries;

namespace dovra {

class TSumChartView : public QChartView {
    Q_OBJECT
public:
    explicit TSumChartView(QWidget* parent = nullptr);

    // Empties the title and the series, then shows the model.
    void Fill(const SumChartModel& model);
    // Empty title and series, as before a load.
    void Clear();

    // What the chart shows (for the frames' tests).
    QStringList TitleLines() const { return title_; }
    QPieSeries* PieSeries() const { return pie_; }
    QBarSeries* BarSeries() const { return bars_; }
    QBarCategoryAxis* CategoryAxis() const { return catAxis_; }
    QStringList BarKeys() const { return barKeys_; }

    // The axis category of the i-th of `labels`: the label with as many
    // trailing spaces as earlier labels equal to it.
    static QStringList UniqueCategories(const QStringList& labels);
    // A category without its trailing spaces.
    static QString CategoryLabel(const QString& category);

private:
    void reset();

    QStringList title_;
    QPieSeries* pie_ = nullptr;
    QBarSeries* bars_ = nullptr;
    QBarCategoryAxis* catAxis_ = nullptr;
    QStringList barKeys_;
};

}  // namespace dovra
