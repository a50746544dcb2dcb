// The address-label position dialog on a real X server with a window manager
// (Xvfb and openbox), at 100 % and as an office's 1366 x 768 screen is at a
// display scale of 125 % (Qt's QT_SCALE_FACTOR): over the maximised main
// window, every one of its fourteen label cells is shown whole, each side of
// its box drawn on the screen, and so are its OK and cancel buttons. At
// 125 % the bottom edge of several cells (左/右 ７段目 among them) was not.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "shell/A_QXR_MAIN.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/RealX11.h"

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace dovra {
namespace {

// Runs only as the child process of the test below, under Xvfb and openbox.
TEST(DISABLED_PrintTakDlgX11Child, EveryLabelCellIsWhole) {
    if (!test::InRealX11Child()) GTEST_SKIP() << "child helper";
    RecordingMessages msgs;
    ZoomRate = 100;
    auto* mainForm = new TA_QXR_MAINForm();
    mainForm->FormActivate();
    mainForm->FormActiveTimer->stop();
    mainForm->showMaximized();
    test::RunUntil([&] { return mainForm->isMaximized() && mainForm->frameGeometry() != mainForm->geometry(); }, 5000);
    auto* dlg = new TPrint_TAK_DlgForm(mainForm);
    QStringList cut;
    QRect frame;
    test::WhenModalIs<TPrint_TAK_DlgForm>([&](TPrint_TAK_DlgForm* d) {
        test::RunUntil([&] { return d->frameGeometry().height() > d->height(); }, 10000);
        test::ScreenShot(QStringLiteral("tak-dialog-%1").arg(qEnvironmentVariable("QT_SCALE_FACTOR").remove('.')));
        frame = d->frameGeometry();
        const QRect inside = d->rect();
        // On a busy machine the window may be framed before it is painted:
        // the screen is looked at again until every side shows or a few
        // seconds have passed.
        auto look = [&] {
            cut.clear();
            // A cell is whole when all of it lies within the dialog and each of
            // the four sides of its box is drawn on the screen: a dark pixel of
            // the screen within a pixel of the side, in the side's middle.
            const QImage shot = d->screen()->grabWindow(d->winId()).toImage();
            const double scale = double(shot.width()) / d->width();
            auto dark = [&](QPointF from, QPointF to) {
                for (double t = 0; t <= 1.0; t += 0.05) {
                    const QPointF at = (from + (to - from) * t) * scale;
                    const QPoint px(int(at.x()), int(at.y()));
                    if (shot.rect().contains(px) && QColor(shot.pixel(px)).lightness() < 128) return true;
                }
                return false;
        };
        for (QRadioButton* b : d->Positions) {
            QWidget* cell = b->parentWidget();
            const QRect r(cell->mapTo(d, QPoint(0, 0)), cell->size());
            const QPointF mid = QRectF(r).center();
            const double top = r.top(), bottom = r.top() + r.height() - 1, left = r.left(),
                         right = r.left() + r.width() - 1;
            const struct {
                const char* side;
                QPointF from, to;
            } sides[] = {
                {"top", {mid.x(), top - 1}, {mid.x(), top + 1}},
                {"bottom", {mid.x(), bottom - 1}, {mid.x(), bottom + 1.5}},
                {"left", {left - 1, mid.y() + 12}, {left + 1, mid.y() + 12}},
                {"right", {right - 1, mid.y()}, {right + 1.5, mid.y()}},
            };
            if (!inside.contains(r)) cut << b->text();
            for (const auto& side : sides)
                if (!dark(side.from, side.to)) cut << b->text() + ":" + side.side;
        }
        for (QPushButton* b : {d->OKBtn, d->CancelBtn}) {
            const QRect r(b->mapTo(d, QPoint(0, 0)), b->size());
            if (!inside.contains(r) || b->visibleRegion().boundingRect() != b->rect()) cut << b->text();
        }
        return cut.isEmpty();
        };
        test::RunUntil(look, 5000);
        d->reject();
    });
    dlg->Execute();
    const QRect area = mainForm->screen()->availableGeometry();
    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(cut.join(u' ').toStdString(), "");
    delete dlg;
    delete mainForm;
}

class PrintTakDlgX11Test : public test::RealX11Test,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintTakDlgX11Test, EveryLabelCellIsWhole) {
    RunChild("DISABLED_PrintTakDlgX11Child.EveryLabelCellIsWhole", {{"QT_SCALE_FACTOR", GetParam()}});
}

INSTANTIATE_TEST_SUITE_P(Scales, PrintTakDlgX11Test, ::testing::Values("1", "1.25"));

}  // namespace
}  // namespace dovra
