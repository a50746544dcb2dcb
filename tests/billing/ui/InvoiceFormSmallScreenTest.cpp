// The invoice form on a screen smaller than the form is made (the test
// screen is 800 x 800): it opens within the screen's free area, made smaller
// down to its minimum size, its save and cancel buttons within reach.
#include "billing/ui/SEIKYU_Input.h"
#include "core/Messages.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class InvoiceFormSmallScreenTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
    }
};

}  // namespace

// The form is made 1280 x 720; placed on a 1024 x 768 screen (the test's
// screen right of the office one, as where the main window stands) it
// narrows to that screen and keeps its height, which fits: its edit button
// and its totals within the screen.
TEST_F(InvoiceFormSmallScreenTest, OpensNarrowedToA1024PixelScreenWithItsButtonsInReach) {
    RecordingMessages msgs;
    QScreen* small = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == "small") small = s;
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->availableGeometry(), QRect(1920, 0, 1024, 768));
    const int sei = NewInvoice(1, 0, 1, "202612");
    QRect outer, update, total;
    QSize size;
    test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
        QCoreApplication::processEvents();
        outer = f->frameGeometry();
        size = f->size();
        update = QRect(f->Update_SpeedButton->mapToGlobal(QPoint(0, 0)), f->Update_SpeedButton->size());
        total = QRect(f->SEI_SEIKYU_KINGAKU_Edit->mapToGlobal(QPoint(0, 0)), f->SEI_SEIKYU_KINGAKU_Edit->size());
        f->ForceClose = true;
        f->close();
    });
    auto* f = new TSEIKYU_InputForm;
    SEIKYU_InputForm = f;
    f->move(1920 + 20, 60);
    f->Main("R", sei, 1);
    EXPECT_EQ(size, QSize(1020, 720));
    EXPECT_EQ(outer, QRect(1920, 44, 1024, 724));
    EXPECT_TRUE(small->availableGeometry().contains(update)) << update.x() << "," << update.y();
    EXPECT_TRUE(small->availableGeometry().contains(total)) << total.x() << "," << total.y();
}
