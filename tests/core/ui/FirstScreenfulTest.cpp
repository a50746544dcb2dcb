// The first screenful of a list read in parts (core/ui/TListFrame.h): painted
// before the rest only when the rest is long or the load already slow.
#include "core/ListDef.h"
#include "core/ui/TListFrame.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

}  // namespace

TEST(FirstScreenful, PaintsEarlyOnlyWhenTheRestIsLongOrTheLoadSlow) {
    struct Case {
        qint64 elapsedMs;
        int months, rows;
        bool due;
    };
    for (const Case& c : {
             Case{0, 0, 60, false},      // read row by row, quickly
             Case{29, 0, 60, false},
             Case{30, 0, 60, true},      // the load has run the budget
             Case{500, 2, 1, true},
             Case{0, -1, 1, true},       // no end: taken as long
             Case{0, 1, 500, false},     // one month: nothing after it
             Case{0, 2, 1999, false},    // 1,999 more expected
             Case{0, 2, 2000, true},     // 2,000
             Case{0, 12, 181, false},    // a year of 181 a month: 1,991 more
             Case{0, 12, 182, true},     // 2,002
             Case{0, 240, 5, false},     // twenty years of 5 a month: 1,195
             Case{0, 240, 9, true},      // 2,151
         }) {
        SCOPED_TRACE(testing::Message() << c.elapsedMs << " ms, " << c.months << " months, " << c.rows << " rows");
        EXPECT_EQ(TFirstScreenful::Due(c.elapsedMs, c.months, c.rows), c.due);
    }
}

TEST(FirstScreenful, OfferPaintsTheGridAtOnceOnlyWhenDue) {
    TStringGrid g;
    g.SetRowCount(11);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    PaintCount paints(g.viewport());
    struct Case {
        int months, rows, paints;
    };
    for (const Case& c : {Case{0, 60, 0}, Case{3, 10, 0}, Case{-1, 10, 1}, Case{241, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << c.months << " months, " << c.rows << " rows");
        paints.n = 0;
        TFirstScreenful early(&g, c.months);
        EXPECT_EQ(early.Offer(c.rows), c.paints == 1);
        EXPECT_EQ(paints.n, c.paints);  // painted there and then, not from the event loop
        QApplication::processEvents();
    }
}

TEST(FirstScreenful, MonthCount) {
    struct Case {
        int y1, m1, y2, m2, n;
    };
    for (const Case& c : {Case{2024, 1, 2024, 1, 1}, Case{2024, 1, 2024, 12, 12}, Case{2023, 11, 2024, 2, 4},
                          Case{2007, 1, 2026, 12, 240}, Case{2024, 3, 2024, 2, -1}, Case{0, 1, 2024, 2, -1},
                          Case{2024, 0, 2024, 2, -1}, Case{2024, 1, 2024, 13, -1}, Case{2024, 1, 0, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.y1 << "/" << c.m1 << " - " << c.y2 << "/" << c.m2);
        EXPECT_EQ(ListMonthCount(c.y1, c.m1, c.y2, c.m2), c.n);
    }
}
