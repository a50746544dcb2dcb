// The list prints with the real fonts, rendered at one pixel per 0.1 mm:
// a text wrapped over two lines in its cell leaves the table's lines around
// the cell standing (the invoice list's memo and job name, the payment
// list's memo).
#include "platform/print/PageRenderer.h"
#include "platform/print/PrintCanvas.h"
#include "printing/Print_LIST.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/PrintShots.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QString>

using namespace dovra;

namespace {

// The pixels of column x from y1 to y2 (not included) that are nearly white.
int LightPixelsInColumn(const QImage& img, int x, int y1, int y2) {
    int light = 0;
    for (int y = y1; y < y2; ++y) light += qGray(img.pixel(x, y)) > 230;
    return light;
}

}  // namespace

TEST(ListPrintFrames, WrappedCellsLeaveTheColumnLinesStanding) {
    const QString longMemo = QStringLiteral("前回分の差額を含む。次回請求で調整予定");
    const QString longJob = QStringLiteral("駅前再開発ビル新築工事（第二期）北棟");
    const QString veryLongJob = QStringLiteral("小学校体育館屋根改修工事（耐震補強）および外構整備ならびに駐車場舗装");
    TMonthListConditions conditions;
    conditions.fromYear = "2025";
    conditions.fromMonth = "04";
    struct Case {
        const char* what;
        TPrintRequest request;
        QList<int> columnLines;  // x of the lines either side of the cell
    } cases[] = {
        {"invoice memo", SeikyuListRequest({test::SeikyuRow("1", "客", "工事", "1", longMemo)}, conditions),
         {2560, 2900}},
        {"invoice job name, a slight shrink",
         SeikyuListRequest({test::SeikyuRow("1", "客", longJob, "1")}, conditions), {1150, 1550}},
        {"invoice job name, a large shrink",
         SeikyuListRequest({test::SeikyuRow("1", "客", veryLongJob, "1")}, conditions), {1150, 1550}},
        {"payment memo",
         ShiharaiListRequest({test::Row(13, {{4, "S1"}, {7, "山田工業"}, {9, "550000"},
                                             {12, "振込手数料は先方負担。端数は翌月に繰り越す"}})},
                             conditions),
         {2400, 2800}},
    };
    for (const Case& c : cases) {
        PrintCanvas prev;  // the real measurer: the text wraps as printed
        ASSERT_TRUE(c.request.PrintReportNo == 10 ? PrintListSeikyu(prev, test::Dated(c.request))
                                                  : PrintListShiharai(prev, test::Dated(c.request)));
        const PrintPage& page = prev.document().pages[0];
        // The first row's band is 500 to 600; its text is wrapped over two
        // lines there.
        int rowLines = 0;
        for (const PrintOp& op : page.ops)
            if (op.kind == PrintOpKind::Text && op.y1 > 500 && op.y1 < 600 && op.x1 >= c.columnLines[0] &&
                op.x1 < c.columnLines[1] - 10)
                ++rowLines;
        ASSERT_EQ(rowLines, 2) << c.what;
        const QImage img = RenderPageImage(page, 10);  // 1 px = 0.1 mm
        ASSERT_EQ(img.size(), QSize(2970, 2100));
        // A line of 0.1 mm on x darkens the pixels x - 1 and x; each must stay
        // dark over the whole band.
        for (int x : c.columnLines)
            for (int px : {x - 1, x})
                EXPECT_EQ(LightPixelsInColumn(img, px, 502, 598), 0) << c.what << " line " << x << " pixel " << px;
        if (qEnvironmentVariableIsSet("DOVRA_SHOT_DIR")) test::SavePages(prev, QStringLiteral("frames_%1").arg(c.columnLines[0]));
    }
}
