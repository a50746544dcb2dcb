#include "core/ListDef.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dovra;

namespace {

Currency Cur(const char* text) { return *Currency::parse(text); }

}  // namespace

// A list's running sum: any sum an amount holds is a figure; a sum past it
// reads 桁オーバー and stays so whatever follows (a later amount that would
// bring it back into range does not), never wraps and never throws.
TEST(ListSum, SumsPastTheRangeReadAsOverflowAndStaySo) {
    struct Case {
        const char* name;
        std::vector<const char*> added;
        const char* subtracted;  // then taken off (nullptr: nothing)
        const char* text;
    };
    const Case cases[] = {
        {"nothing", {}, nullptr, "0"},
        {"figures and a fraction", {"1000", "2500.5"}, nullptr, "3500.5"},
        {"the largest amount", {"922337203685477.5807"}, nullptr, "922337203685477.5807"},
        {"two amounts in range", {"921801357875187", "535845810290"}, nullptr, "922337203685477"},
        {"two amounts past it", {"921801357875187", "1100000000000"}, nullptr, "桁オーバー"},
        {"past it and back", {"921801357875187", "1100000000000", "-1100000000000"}, nullptr, "桁オーバー"},
        {"a difference", {"3300"}, "1000", "2300"},
        {"a difference past the range", {"922337203685477"}, "-1", "桁オーバー"},
        {"below the range", {"-922337203685477", "-2"}, nullptr, "桁オーバー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListSum s;
        for (const char* a : c.added) s.add(Cur(a));
        if (c.subtracted) s.subtract(Cur(c.subtracted));
        EXPECT_EQ(s.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(s.overflow(), QString::fromUtf8(c.text) == QStringLiteral("桁オーバー"));
    }

    // A balance of two sums: past the range when either is.
    TListSum billed, received, over;
    billed.add(Cur("5000"));
    received.add(Cur("1200"));
    over.markOverflow();
    EXPECT_EQ(billed.minus(received).text(), "3800");
    EXPECT_EQ(billed.minus(over).text(), "桁オーバー");
    EXPECT_EQ(over.minus(received).text(), "桁オーバー");
}

// A list's total line: the caption, the gap and the sum with separators and
// " 円"; a sum past the range reads 桁オーバー after one blank, whatever the gap.
TEST(ListSum, TotalLines) {
    struct Case {
        const char* caption;
        const char* gap;
        std::vector<const char*> added;
        const char* line;
    };
    const Case cases[] = {
        {"支払金額合計：", "  ", {"1500", "2500"}, "支払金額合計：  4,000 円"},
        {"支払金額合計：", "  ", {}, "支払金額合計：  0 円"},
        {"支払金額合計：", "  ", {"921801357875187", "535845810290"}, "支払金額合計：  922,337,203,685,477 円"},
        {"支払金額合計：", "  ", {"921801357875187", "1100000000000"}, "支払金額合計： 桁オーバー"},
        {"振込予定額合計：", " ", {"-1200"}, "振込予定額合計： -1,200 円"},
        {"振込予定額合計：", " ", {"921801357875187", "1100000000000", "-1100000000000"}, "振込予定額合計： 桁オーバー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TListSum s;
        for (const char* a : c.added) s.add(Cur(a));
        EXPECT_EQ(s.totalLine(QString::fromUtf8(c.caption), QString::fromUtf8(c.gap)), QString::fromUtf8(c.line));
    }
}
