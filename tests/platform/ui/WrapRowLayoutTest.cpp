#include "platform/ui/WrapRowLayout.h"

#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// A row as the lists build theirs: a period (two fields), a filter switched
// by a check box, then a gap and two more fields (a group of their own).
struct WrapRowFixture {
    QWidget host;
    TWrapRowLayout* layout = new TWrapRowLayout(&host);
    QWidget *a, *b, *e, *f;
    QCheckBox* c;
    QWidget* d;

    static QWidget* Fixed(QWidget* w, int width) {
        w->setFixedSize(width, 20);
        return w;
    }
    WrapRowFixture() {
        layout->setContentsMargins(8, 2, 8, 4);
        layout->setSpacing(6);
        a = Fixed(new QWidget(&host), 100);
        b = Fixed(new QWidget(&host), 50);
        c = new QCheckBox(QStringLiteral("請求先"), &host);
        Fixed(c, 80);
        d = Fixed(new QWidget(&host), 120);
        e = Fixed(new QWidget(&host), 60);
        f = Fixed(new QWidget(&host), 40);
        layout->addStretch(1);
        // Fields go in before the trailing stretch, as the lists add theirs.
        for (QWidget* w : {a, b, static_cast<QWidget*>(c), d}) layout->insertWidget(layout->count() - 1, w);
        layout->insertSpacing(layout->count() - 1, 24);
        layout->insertWidget(layout->count() - 1, e);
        layout->insertWidget(layout->count() - 1, f);
    }
    void LayOut(int width) { layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width))); }
};

TEST(WrapRowLayoutTest, BreaksOnlyBetweenGroupsAtTheWidthGiven) {
    struct Case {
        int width;
        int lines;
        int height;
        QPoint c, d, e, f;
    } cases[] = {
        // One line: 8 + 100 + 6 + 50 | 6 + 80 + 6 + 120 | 6 + 24 + 6 + 60 + 6 + 40 = 518, the
        // last group allowed into the right margin.
        {600, 1, 26, {170, 2}, {256, 2}, {412, 2}, {478, 2}},
        {518, 1, 26, {170, 2}, {256, 2}, {412, 2}, {478, 2}},
        // One pixel less: the last group goes to a line of its own, without its gap.
        {517, 2, 52, {170, 2}, {256, 2}, {8, 28}, {74, 28}},
        // The check box's group does not fit beside the period either.
        {300, 3, 78, {8, 28}, {94, 28}, {8, 54}, {74, 54}},
        // Narrower than a group: one group a line, none parted.
        {120, 3, 78, {8, 28}, {94, 28}, {8, 54}, {74, 54}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        WrapRowFixture r;
        EXPECT_EQ(r.layout->lineCount(k.width), k.lines);
        EXPECT_EQ(r.layout->heightForWidth(k.width), k.height);
        r.LayOut(k.width);
        EXPECT_EQ(r.a->geometry(), QRect(8, 2, 100, 20));
        EXPECT_EQ(r.b->geometry(), QRect(114, 2, 50, 20));
        EXPECT_EQ(r.c->geometry().topLeft(), k.c);
        EXPECT_EQ(r.d->geometry().topLeft(), k.d);
        EXPECT_EQ(r.e->geometry().topLeft(), k.e);
        EXPECT_EQ(r.f->geometry().topLeft(), k.f);
    }
}

TEST(WrapRowLayoutTest, HiddenFieldsTakeNoRoomAndMarkedWidgetsStartGroups) {
    WrapRowFixture r;
    r.c->hide();
    r.d->hide();
    // 8 + 156 | 6 + 24 + 6 + 60 + 6 + 40 = 306
    EXPECT_EQ(r.layout->lineCount(306), 1);
    r.LayOut(306);
    EXPECT_EQ(r.e->geometry().topLeft(), QPoint(200, 2));

    // b marked: the period may now part before it.
    TWrapRowLayout::MarkWrapBefore(r.b);
    r.layout->invalidate();
    EXPECT_EQ(r.layout->lineCount(150), 3);
    r.LayOut(150);
    EXPECT_EQ(r.b->geometry().topLeft(), QPoint(8, 28));
    EXPECT_EQ(r.e->geometry().topLeft(), QPoint(8, 54));
    // The widest group with the margins, its gap left out as at a line's
    // start (8 + 60 + 6 + 40 + 8), is the narrowest the row goes.
    EXPECT_EQ(r.layout->minimumSize().width(), 122);
}

}  // namespace
}  // namespace dovra

namespace dovra {
namespace {

// A bar laid over the first line's right end: the groups that would reach
// under it go on the next line; the lines below have the whole width.
TEST(WrapRowLayoutTest, ReservedEndOfTheFirstLineStaysFree) {
    WrapRowFixture r;
    r.layout->setFirstLineReserve(100);  // the first line ends at 8 + 584 - 100 = 492
    EXPECT_EQ(r.layout->lineCount(600), 2);
    r.LayOut(600);
    EXPECT_EQ(r.d->geometry().topLeft(), QPoint(256, 2));  // ends at 376
    EXPECT_EQ(r.e->geometry().topLeft(), QPoint(8, 28));
    r.layout->setFirstLineReserve(0);
    EXPECT_EQ(r.layout->lineCount(600), 1);
}

}  // namespace
}  // namespace dovra
