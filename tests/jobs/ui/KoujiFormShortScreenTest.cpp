// The job form on a screen lower than its basic page (the test's screen
// "short", 1093 x 614: an office's 1366 x 768 screen at a display scale of
// 125 %): it opens within the screen's free area with its banner and status
// bar, and the page scrolls to its last fields (the FAX rows of both
// addresses) as they take the focus.
#include "core/Messages.h"
#include "core/ui/EditLockGuard.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegion>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace dovra::test
