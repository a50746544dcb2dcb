#include "summaries/ui/SumChartView.h"

#include "platform/ui/Colors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHash>
#include <QPieSeries>
#include <QPieSlice>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

namespace dovra {

namespace {

// Appended to repeated labels: a plain space is measured as narrow as it
// looks (a zero-width space falls back to a wide glyph and gets labels elided).
constexpr QChar kPad(u' ');

// The chart draws in floating point; the model keeps the exact figures.
double chartValue(Currency c) { return double(c.raw()) / double(Currency::Scale); }

}  // namespace

TSumChartView::TSumChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // The chart the view made for itself (a chart set in its place would
    // leave that one to nobody).
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    QFont tf = MappedFont(QStringLiteral("ＭＳ Ｐゴシック"), 12);
    tf.setPixelSize(16);
    tf.setBold(true);
    c->setTitleFont(tf);
}

QStringList TSumChartView::UniqueCategories(const QStringList& labels) {
    QStringList out;
    QHash<QString, int> seen;
    for (const QString& l : labels) {
        const int n = seen.value(l, 0);
        seen.insert(l, n + 1);
        out << l + QString(n, kPad);
    }
    return out;
}

QString TSumChartView::CategoryLabel(const QString& category) {
    qsizetype n = category.size();
    while (n > 0 && category.at(n - 1) == kPad) --n;
    return category.left(n);
}

void TSumChartView::reset() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        // Hidden first: the chart frees an axis's drawing later, and a
        // message box opened before that would show it beside the new one.
        a->setVisible(false);
        a->setGridLineVisible(false);
        c->removeAxis(a);
        delete a;
    }
    pie_ = nullptr;
    bars_ = nullptr;
    catAxis_ = nullptr;
    barKeys_.clear();
    title_.clear();
    c->setTitle(QString());
}

void TSumChartView::Clear() { reset(); }

void TSumChartView::Fill(const SumChartModel& m) {
    reset();
    QChart* c = chart();
    c->setBackgroundBrush(BgrColor(unsigned(m.background)));
    m.legend ? c->legend()->show() : c->legend()->hide();
    title_ = m.title;
    QStringList escaped;
    for (const QString& line : m.title) escaped << line.toHtmlEscaped();
    c->setTitle(escaped.join(QStringLiteral("<br>")));

    if (m.kind == SumChartModel::Kind::Pie) {
        pie_ = new QPieSeries();
        pie_->setName(m.seriesTitle);
        for (const SumChartPoint& p : m.points) {
            QPieSlice* s = pie_->append(p.label, chartValue(p.value));
            s->setColor(BgrColor(unsigned(p.color)));
            s->setBorderColor(Qt::white);
            s->setLabelVisible(m.marks);
            s->setLabelColor(Qt::black);
            s->setLabelArmLengthFactor(0.12);
        }
        pie_->setPieSize(0.6);
        c->addSeries(pie_);
        return;
    }

    bars_ = new QBarSeries();
    bars_->setName(m.seriesTitle);
    auto* set = new QBarSet(m.seriesTitle);
    double maxValue = 0, minValue = 0;
    for (const SumChartPoint& p : m.points) {
        const double v = chartValue(p.value);
        *set << v;
        maxValue = std::max(maxValue, v);
        minValue = std::min(minValue, v);
        barKeys_ << p.key;
    }
    if (!m.points.isEmpty()) {
        const QColor col = BgrColor(unsigned(m.points.first().color));
        set->setColor(col);
        set->setBorderColor(col);
        QPen pen(col);
        pen.setWidth(2);
        set->setPen(pen);
    }
    bars_->append(set);
    bars_->setLabelsVisible(m.marks);
    c->addSeries(bars_);
    catAxis_ = new QBarCategoryAxis();
    catAxis_->append(UniqueCategories(m.labels()));
    QFont lf = catAxis_->labelsFont();
    lf.setPointSize(7);
    catAxis_->setLabelsFont(lf);
    if (m.points.size() > 12) catAxis_->setLabelsAngle(-90);  // up to 37 months side by side
    // Standing labels need the height of their text, not a bar's width: the
    // axis would cut every one of them to "…" on a narrow chart.
    catAxis_->setTruncateLabels(false);
    c->addAxis(catAxis_, Qt::AlignBottom);
    bars_->attachAxis(catAxis_);
    auto* valueAxis = new QValueAxis();
    valueAxis->setTitleText(m.valueAxisTitle);
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    // Amounts on the axis with thousands separators, as the lists show them.
    c->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    c->setLocalizeNumbers(true);
    c->addAxis(valueAxis, Qt::AlignLeft);
    bars_->attachAxis(valueAxis);
    valueAxis->setRange(minValue, maxValue > 0 ? maxValue : 1);
    if (maxValue > 0 || minValue < 0) valueAxis->applyNiceNumbers();
    else valueAxis->setTickCount(2);  // nothing above zero: 0 and 1, not 0, 0, 0, 1, 1
}

}  // namespace dovra
