// Right alignment, centring and shrinking to fit, with the fixed measurer.
#include "printing/X_plAlignment.h"
#include "tests/support/PrintPageTexts.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {
using test::fixed;
}

TEST(X_plAlignment, AlignRightAndCenter) {
    PrintCanvas c(&fixed);
    c.setFont("ＭＳ Ｐゴシック", 35);
    EXPECT_EQ(AlignRightX(c, "1,234", 640, 2020), 2020 - 87);
    // Wider than the span: starts left of Left.
    EXPECT_EQ(AlignRightX(c, "ＡＢＣＤＥ", 2000, 2020), 2020 - 175);
    c.setFont("ＭＳ Ｐゴシック", 30);
    EXPECT_EQ(c.textWidth("ABC ＡＢ"), 120);  // 4 half (60) + 2 full (60)
    c.setFont("ＭＳ Ｐゴシック", 41);
    // "ＡＢＣ" 123 wide: 330 + 505 - 61 = 774.
    EXPECT_EQ(AlignCenterX(c, "ＡＢＣ", 330, 1340), 774);
    // Odd spans and widths are cut toward zero.
    c.setFont("ＭＳ Ｐゴシック", 10);
    EXPECT_EQ(AlignCenterX(c, "A", 0, 11), 5 - 2);
}

TEST(X_plAlignment, FitFontHeightTable) {
    struct Case {
        const char* name;
        QString text;
        int h0, x1, x2;
        int height, dy;
    } cases[] = {
        {"fits", "ＡＢＣ", 35, 0, 200, 35, 0},
        {"empty fits", "", 35, 0, 10, 35, 0},
        // 105 wide in a span of 95: 31 * 3 = 93 < 95.
        {"10 too wide", "ＡＢＣ", 35, 100, 195, 31, 2},
        // Equal width does not fit: 32 * 3 = 96 in 96 shrinks to 31.
        {"equal width", "ＡＢＣ", 32, 0, 96, 31, 0},
        {"shrink of 3 gives dy 1", "ＡＢＣ", 35, 0, 97, 32, 1},
        {"never fits: stops at 1", "ＡＢＣ", 35, 0, 2, 1, 17},
        {"empty span: stops at 1", "", 20, 50, 50, 1, 9},
    };
    for (const auto& c : cases) {
        PrintCanvas canvas(&fixed);
        canvas.setFont("ＭＳ Ｐゴシック", c.h0);
        int dy = -1;
        EXPECT_EQ(FitFontHeight(canvas, c.text, c.x1, c.x2, dy), c.height) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;
        EXPECT_EQ(canvas.font().height, c.height) << c.name;
    }
}
