// The job form on a screen lower than its basic page (the test's screen
// "short", 1093 x 614: an office's 1366 x 768 screen at a display scale of
// 125 %): it opens within the screen's free area with its banner and status
// bar, and the page scrolls to its last fields (the FAX rows of both
// addresses) as they take the focus.
#include "core/Messages.h"
#include "core/ui/EditLockGuard.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Master_Kouji_Jitsuseki.h"
#include "jobs/ui/Master_Kouji_Keireki.h"
#include "jobs/ui/Master_Kouji_Mitumori_Kensaku.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace dovra::test {
namespace {

class KoujiFormShortScreenTest : public KoujiFixture {};

QScreen* NamedTestScreen(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name)) return s;
    return nullptr;
}

// The part of `w` that can be seen (not cut off by the window's edge or by
// the scroll area it lies in), in the window's coordinates.
QRect ShownPartOf(QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->visibleRegion().boundingRect().size());
}

TEST_F(KoujiFormShortScreenTest, OpensWithinTheScreenAndScrollsToItsLastFields) {
    RecordingMessages msgs;
    QScreen* screen = NamedTestScreen("short");
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(area, QRect(2944, 0, 1093, 614));
    QRect outer, status, officeFax, officeFaxShown, siteFax, siteFaxShown;
    WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        QApplication::processEvents();
        outer = f->frameGeometry();
        status = QRect(f->StatusBar1->mapToGlobal(QPoint(0, 0)), f->StatusBar1->size());
        for (auto [edit, whole, shown] : {std::tuple{f->KM_FAX_Edit, &officeFax, &officeFaxShown},
                                          std::tuple{f->KM_FAX_GENBA_Edit, &siteFax, &siteFaxShown}}) {
            edit->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            *whole = QRect(edit->mapTo(f, QPoint(0, 0)), edit->size());
            *shown = ShownPartOf(edit);
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    Master_Kouji_InputForm = new TMaster_Kouji_InputForm(nullptr);
    Master_Kouji_InputForm->move(area.left() + 20, area.top() + 10);
    Master_Kouji_InputForm->Main("I", 0, 1, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    EXPECT_TRUE(area.contains(status)) << status.y() << "+" << status.height();
    EXPECT_FALSE(officeFax.isEmpty());
    EXPECT_EQ(officeFaxShown, officeFax);
    EXPECT_EQ(siteFaxShown, siteFax);
}

// The job lists opened from the job ledger (records, work-history statement,
// estimates) on the short screen: each lies within it, and its last row
// order button (▼▼) is shown whole. The statement's search lines were
// wider than the screen, so its close box and that button were off it.
TEST_F(KoujiFormShortScreenTest, JobListsFitTheScreenWithTheirButtonsWhole) {
    RecordingMessages msgs;
    QScreen* screen = NamedTestScreen("short");
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const struct {
        const char* name;
        std::function<TKoujiListDialog*()> make;
    } cases[] = {
        {"records", [] { return new TMaster_Kouji_JitsusekiForm; }},
        {"work-history statement", [] { return new TMaster_Kouji_KeirekiForm; }},
        {"estimates", [] { return new TMaster_Kouji_Mitumori_KensakuForm; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QRect outer, last, lastShown;
        bool ran = false;
        WhenModalIs<TKoujiListDialog>([&](TKoujiListDialog* f) {
            ran = true;
            QApplication::processEvents();
            outer = f->frameGeometry();
            if (auto* b = f->findChild<QPushButton*>("BitBtn5")) {
                last = QRect(b->mapTo(f, QPoint(0, 0)), b->size());
                lastShown = ShownPartOf(b);
            }
            f->close();
        });
        TKoujiListDialog* f = c.make();
        f->move(area.left() + 20, area.top() + 10);
        f->Main();  // freed on close
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ran);
        EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                          << outer.height();
        EXPECT_EQ(lastShown, last);
    }
}

}  // namespace
}  // namespace dovra::test
