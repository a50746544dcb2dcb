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

namespace dovra {
namespace {

// A hint laid at its line's end (the summaries' reason a period is refused,
// put in after the period's fields): whatever it shows, the other fields
// keep their places and the row its lines; it takes the room left on its
// line, its text whole where that room holds it, else cut short with the
// whole text in its tool tip.
TEST(WrapRowLayoutTest, HintAtTheLineEndMovesNothing) {
    struct Case {
        int width;
        int lines;
        QPoint c, d, e, f;
        int hintX;     // after the last field of the hint's line
        int hintRoom;  // up to the line's end (into the right margin)
    } cases[] = {
        // One line ending at 8 + 510 = 518: the hint from 524 to 600.
        {600, 1, {170, 2}, {256, 2}, {412, 2}, {478, 2}, 524, 76},
        // The last group on a line of its own; the hint stays on the first
        // line, after the check box's group (376), up to 517.
        {517, 2, {170, 2}, {256, 2}, {8, 28}, {74, 28}, 382, 135},
        // The period alone on the first line: 8 + 156 = 164, up to 300.
        {300, 3, {8, 28}, {94, 28}, {8, 54}, {74, 54}, 170, 130},
    };
    const QString texts[] = {QString(), QStringLiteral("月"),
                             QStringLiteral("開始日は正しい日付で入力してください。開始日は正しい日付で入力してください。")};
    for (const Case& k : cases) {
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << k.width << " " << text.size());
            WrapRowFixture r;
            auto* hint = new TLineEndLabel(&r.host);
            r.layout->insertWidget(2, hint);  // after the period's two fields
            hint->setText(text);
            r.host.resize(k.width, 100);
            r.LayOut(k.width);
            EXPECT_EQ(r.layout->lineCount(k.width), k.lines);
            EXPECT_EQ(r.c->pos(), k.c);
            EXPECT_EQ(r.d->pos(), k.d);
            EXPECT_EQ(r.e->pos(), k.e);
            EXPECT_EQ(r.f->pos(), k.f);
            const int wants = hint->sizeHint().width();
            EXPECT_EQ(hint->x(), k.hintX);
            EXPECT_EQ(hint->width(), std::min(wants, k.hintRoom));
            hint->grab();  // painted: cut short or whole
            EXPECT_EQ(hint->toolTip(), wants > k.hintRoom ? text : QString());
        }
    }
}

}  // namespace
}  // namespace dovra
