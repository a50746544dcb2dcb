// The list's title row and the reload button's hint.
#include "core/UBRA_DataControl.h"
#include "shell/A_QXR_MAIN.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "platform/ui/StringGrid.h"
#include "tests/support/CustFixture.h"
#include "tests/support/DataRootFixture.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace dovra {
namespace {

class LedgerListHeadingTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::InsertCustomers(5);
        main_ = std::make_unique<TA_QXR_MAINForm>();
        main_->FormActiveTimer->stop();  // no start-up chain here
        f_ = std::make_unique<TFRM_WK_Book_CustMainFrame>();
        f_->resize(1000, 400);
        f_->FormFieldClear("D");
        f_->SpeedButton_ALL->click();
    }
    void TearDown() override {
        f_.reset();
        main_.reset();
        DataRootFixture::TearDown();
    }
    std::unique_ptr<TA_QXR_MAINForm> main_;
    std::unique_ptr<TFRM_WK_Book_CustMainFrame> f_;
};

// The title "顧客名" over its 400-pixel column: white text in the middle.
TEST_F(LedgerListHeadingTest, ColumnTitlesAreCentredWhiteText) {
    f_->show();
    QApplication::processEvents();
    QHeaderView* h = f_->SStringGrid->horizontalHeader();
    const int left = h->sectionViewportPosition(2), width = h->sectionSize(2);
    ASSERT_EQ(width, 400);
    const QImage img = h->viewport()->grab().toImage();
    int first = -1, last = -1;
    for (int x = left + 3; x < left + width - 3; ++x)
        for (int y = 2; y < img.height() - 2; ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {  // white ink on the green title row
                if (first < 0) first = x;
                last = x;
            }
        }
    ASSERT_GE(first, 0) << "no white text in the title";
    const int mid = (first + last) / 2 - left;
    EXPECT_NEAR(mid, width / 2, 6);
}

TEST_F(LedgerListHeadingTest, ReloadButtonHintGoesToTheMainWindow) {
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(f_->Reload_SpeedButton, &enter);
    EXPECT_EQ(main_->StatusText(1), "リストを最新の状態にします。");
    QCoreApplication::sendEvent(f_->Reload_SpeedButton, &leave);
    EXPECT_EQ(main_->StatusText(1), "");
}

}  // namespace
}  // namespace dovra
