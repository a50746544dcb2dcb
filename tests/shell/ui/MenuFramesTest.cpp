// The menu frames: every button's object name, caption, place, shown and
// enabled state, and which panel a click highlights in which colour.
#include "core/ui/MenuButtonPanel.h"
#include "core/ui/ScreenRegistry.h"
#include "core/UBRA_DataControl.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/menus/FRM_Menu_BookFrame.h"
#include "shell/menus/FRM_Menu_HomeFrame.h"
#include "shell/menus/FRM_Menu_INFFrame.h"
#include "shell/menus/FRM_Menu_IRAIFrame.h"
#include "shell/menus/FRM_Menu_SSFrame.h"
#include "shell/menus/FRM_Menu_SUMFrame.h"
#include "shell/menus/FRM_Menu_USNFrame.h"
#include "summaries/ui/TSumFrame.h"
#include "tests/support/DataRootFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dovra {
namespace {

// One line per button panel and per button of the frame, in creation order.
QString DescribeFrame(QWidget* frame) {
    QStringList lines;
    for (QObject* o : frame->findChildren<QObject*>()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (auto* p = qobject_cast<TMenuButtonPanel*>(w)) {
            QRect g = p->geometry();
            lines << QString("panel %1 %2,%3,%4,%5%6%7 %8")
                         .arg(p->objectName())
                         .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                         .arg(p->isHidden() ? " hidden" : "")
                         .arg(p->isEnabled() ? "" : " disabled")
                         .arg(p->gradientEnd().name());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            lines << QString("button %1 \"%2\"%3 %4pt")
                         .arg(b->objectName(), b->text())
                         .arg(b->isHidden() ? " hidden" : "")
                         .arg(b->font().pointSize());
        }
    }
    return lines.join('\n');
}

// After clicking the button `name`: the framed panels and their colours.
QString AfterClick(QWidget* frame, const char* name) {
    auto* b = frame->findChild<QAbstractButton*>(name);
    if (!b) return "no button";
    b->click();
    QStringList framed;
    for (TMenuButtonPanel* p : frame->findChildren<TMenuButtonPanel*>())
        if (p->framed()) framed << p->objectName() + " " + p->gradientEnd().name();
    return framed.join(", ");
}

struct MenuCase {
    const char* name;
    std::function<QWidget*()> make;
    const char* layout;
    std::vector<std::pair<const char*, const char*>> clicks;  // button, framed panels after
};

TEST(MenuFramesTest, ButtonsKeepTheirNamesCaptionsPlacesStatesAndHighlight) {
    const MenuCase cases[] = {
        {"book", [] { return new TFRM_Menu_BookFrame; },
         "panel plButton_Book_Cust 55,6,120,60 #cee3d0\n"
         "button SpeedButton_Book_Cust \"顧 客\" 11pt\n"
         "panel plButton_Book_Kouji 185,6,120,60 #cee3d0\n"
         "button SpeedButton_Book_Kouji \"工 事\" 11pt\n"
         "panel plButton_Book_Goods 315,6,120,60 #cee3d0\n"
         "button SpeedButton_Book_Goods \"品 名\" 11pt\n"
         "panel plButton_Book_Supplier 445,6,120,60 #cee3d0\n"
         "button SpeedButton_Book_Supplier \"作 業 者\" 11pt",
         {
          {"SpeedButton_Book_Cust", "plButton_Book_Cust #ffce9d"},
          {"SpeedButton_Book_Kouji", "plButton_Book_Kouji #ffce9d"},
          {"SpeedButton_Book_Goods", "plButton_Book_Goods #ffce9d"},
          {"SpeedButton_Book_Supplier", "plButton_Book_Supplier #ffce9d"}}},
        {"sum", [] { return new TFRM_Menu_SUMFrame; },
         "panel plButton_SUM_SeikyuRank 55,6,122,60 #e6e0ec\n"
         "button SpeedButton_SUM_SeikyuRank \"請求金額順位\" 10pt\n"
         "panel plButton_SUM_GoodsRank 187,6,122,60 #e6e0ec\n"
         "button SpeedButton_SUM_GoodsRank \"品名別売上集計\" 10pt\n"
         "panel plButton_SUM_KikanSyukei 313,6,122,60 #e6e0ec\n"
         "button SpeedButton_SUM_KikanSyukei \"請求先別売上集計\" 10pt\n"
         "panel plButton_SUM_Graph01 439,6,122,60 #e6e0ec\n"
         "button SpeedButton_SUM_Graph01 \"請求推移\" 10pt\n"
         "panel plButton_SUM_ShiharaiRank 565,6,122,60 hidden disabled #e6e0ec\n"
         "button SpeedButton_SUM_ShiharaiRank \"支払金額順位\" 10pt\n"
         "panel plButton_SUM_MeisaiSyukei 691,6,122,60 hidden disabled #e6e0ec\n"
         "button SpeedButton_SUM_MeisaiSyukei \"品名別支払集計\" 10pt",
         {
          {"SpeedButton_SUM_SeikyuRank", "plButton_SUM_SeikyuRank #ffce9d"},
          {"SpeedButton_SUM_GoodsRank", "plButton_SUM_GoodsRank #ffce9d"},
          {"SpeedButton_SUM_KikanSyukei", "plButton_SUM_KikanSyukei #ffce9d"},
          {"SpeedButton_SUM_Graph01", "plButton_SUM_Graph01 #ffce9d"},
          {"SpeedButton_SUM_ShiharaiRank", "plButton_SUM_Graph01 #ffce9d"},
          {"SpeedButton_SUM_MeisaiSyukei", "plButton_SUM_Graph01 #ffce9d"}}},
        {"usn", [] { return new TFRM_Menu_USNFrame; },
         "panel plButton_USN_Seikyu 55,6,120,60 #d7e4f2\n"
         "button SpeedButton_USN_Seikyu \"売上・請求\" 11pt\n"
         "panel plButton_USN_NyukinYotei 185,6,120,60 #d7e4f2\n"
         "button SpeedButton_USN_NyukinYotei \"入金予定\" 11pt\n"
         "panel plButton_USN_NyukinMain 315,6,120,60 #d7e4f2\n"
         "button SpeedButton_USN_NyukinMain \"入金消込\" 11pt\n"
         "button SpeedButton3 \"都度請求\" hidden 9pt\n"
         "button SpeedButton1 \"入金入力\" hidden 9pt\n"
         "button SpeedButton2 \"消込確認\" hidden 9pt",
         {
          {"SpeedButton_USN_Seikyu", "plButton_USN_Seikyu #ffce9d"},
          {"SpeedButton_USN_NyukinYotei", "plButton_USN_NyukinYotei #ffce9d"},
          {"SpeedButton_USN_NyukinMain", "plButton_USN_NyukinMain #ffce9d"},
          {"SpeedButton3", "plButton_USN_Seikyu #ffce9d"},
          {"SpeedButton1", "plButton_USN_NyukinYotei #ffce9d"},
          {"SpeedButton2", "plButton_USN_NyukinYotei #ffce9d"}}},
        {"ss", [] { return new TFRM_Menu_SSFrame; },
         "panel plButton_SS_Shiharai 55,6,120,60 #e4dbcb\n"
         "button SpeedButton_SS_Shiharai \"支 払\" 11pt\n"
         "panel plButton_SS_Shiharai_Yotei 185,6,120,60 #e4dbcb\n"
         "button SpeedButton_SS_Shiharai_Yotei \"振込予定\" 11pt\n"
         "panel plButton_SS_Shiharai_Kouji 315,6,120,60 hidden #e4dbcb\n"
         "button SpeedButton_SS_Shiharai_Kouji \"工事別\" 11pt",
         {
          {"SpeedButton_SS_Shiharai", "plButton_SS_Shiharai #ffce9d"},
          {"SpeedButton_SS_Shiharai_Yotei", "plButton_SS_Shiharai_Yotei #ffce9d"},
          {"SpeedButton_SS_Shiharai_Kouji", "plButton_SS_Shiharai_Yotei #ffce9d"}}},
        {"irai", [] { return new TFRM_Menu_IRAIFrame; },
         "panel plButton_SS_SagyoIrai 55,6,120,60 #e4dbcb\n"
         "button SpeedButton_SS_SagyoIrai \"作業依頼\" 11pt\n"
         "button Cancel_SpeedButton \"中止\" hidden 9pt",
         {
          {"SpeedButton_SS_SagyoIrai", "plButton_SS_SagyoIrai #ffce9d"}}},
        {"home", [] { return new TFRM_Menu_HomeFrame; },
         "button SpeedButton_Home_System \"システム設定\" hidden 9pt\n"
         "button SpeedButton_Home_Environ \"環境設定\" hidden 9pt\n"
         "button Button2 \"sampleMail\" hidden 9pt\n"
         "button Button1 \"samplePDF\" hidden 9pt",
         {
          {"SpeedButton_Home_Environ", ""}}},
        {"inf", [] { return new TFRM_Menu_INFFrame; },
         "button SpeedButton1 \"メイン\" hidden 9pt",
         {
          {"SpeedButton1", ""}}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> f(c.make());
        EXPECT_EQ(DescribeFrame(f.get()).toStdString(), std::string(c.layout));
        for (const auto& [button, framed] : c.clicks) {
            SCOPED_TRACE(button);
            EXPECT_EQ(AfterClick(f.get(), button).toStdString(), std::string(framed));
        }
    }
}

// With the main window and a database: each button opens its screen-table frame.
class MenuOpenTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        ZoomRate = 100;
        w_ = new TA_QXR_MAINForm();
        w_->resize(1350, 703);
        w_->FormActivate();
        w_->FormActiveTimer->stop();
    }
    void TearDown() override {
        delete w_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZoomRate = 100;
        DataRootFixture::TearDown();
    }
    TA_QXR_MAINForm* w_ = nullptr;
};

TEST_F(MenuOpenTest, EachButtonOpensItsFrame) {
    struct Case {
        QWidget* menu;
        const char* button;
        const char* frame;
    };
    const Case cases[] = {
        {FRM_Menu_BookFrame, "SpeedButton_Book_Kouji", "FRM_WK_Book_KoujiMainFrame"},
        {FRM_Menu_BookFrame, "SpeedButton_Book_Goods", "FRM_WK_Book_GoodsMainFrame"},
        {FRM_Menu_BookFrame, "SpeedButton_Book_Supplier", "FRM_WK_Book_SupplierMainFrame"},
        {FRM_Menu_BookFrame, "SpeedButton_Book_Cust", "FRM_WK_Book_CustMainFrame"},
        {FRM_Menu_USNFrame, "SpeedButton_USN_NyukinYotei", "FRM_WK_USN_NyukinYoteiFrame"},
        {FRM_Menu_USNFrame, "SpeedButton_USN_NyukinMain", "FRM_WK_USN_NyukinKeshikomiFrame"},
        {FRM_Menu_USNFrame, "SpeedButton3", "FRM_WK_USN_SeikyuMainFrame"},
        {FRM_Menu_USNFrame, "SpeedButton2", "FRM_WK_USN_NyukinYoteiFrame"},
        {FRM_Menu_SSFrame, "SpeedButton_SS_Shiharai_Yotei", "FRM_WK_SS_ShiharaiYoteiFrame"},
        {FRM_Menu_SSFrame, "SpeedButton_SS_Shiharai", "FRM_WK_SS_ShiharaiMain_SupplierFrame"},
        {FRM_Menu_IRAIFrame, "SpeedButton_SS_SagyoIrai", "FRM_WK_SS_SagyoIraiMainFrame"},
        {FRM_Menu_SUMFrame, "SpeedButton_SUM_GoodsRank", "FRM_WK_Sum_GoodsRankFrame"},
        {FRM_Menu_SUMFrame, "SpeedButton_SUM_KikanSyukei", "FRM_WK_Sum_KikanSyukeiFrame"},
        {FRM_Menu_SUMFrame, "SpeedButton_SUM_Graph01", "FRM_WK_Sum_GRAPH01Frame"},
        {FRM_Menu_SUMFrame, "SpeedButton_SUM_SeikyuRank", "FRM_WK_Sum_SeikyuRankFrame"},
        {FRM_Menu_INFFrame, "SpeedButton1", "FRM_WK_INF_MAINFrame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = c.menu->findChild<QAbstractButton*>(c.button);
        ASSERT_NE(b, nullptr);
        b->click();
        EXPECT_NE(WorkFrame(c.frame), nullptr);
    }
    // A disabled summary button opens nothing.
    FRM_Menu_SUMFrame->findChild<QAbstractButton*>("SpeedButton_SUM_ShiharaiRank")->click();
    EXPECT_EQ(WorkFrame("FRM_WK_Sum_ShiharaiRankFrame"), nullptr);
}

// Opened from the 集計 menu, sales by goods and sales by customer take what
// is typed at once into the start of their period (typing went nowhere until
// a Tab reached the first box).
TEST_F(MenuOpenTest, SummariesOpenWithTheCursorInTheirPeriod) {
    w_->show();
    QApplication::setActiveWindow(w_);
    QCoreApplication::processEvents();
    struct Case {
        const char* button;
        const char* frame;
    };
    const Case cases[] = {
        {"SpeedButton_SUM_KikanSyukei", "FRM_WK_Sum_KikanSyukeiFrame"},
        {"SpeedButton_SUM_GoodsRank", "FRM_WK_Sum_GoodsRankFrame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        FRM_Menu_SUMFrame->findChild<QAbstractButton*>(c.button)->click();
        QCoreApplication::processEvents();
        auto* f = qobject_cast<TSumFrame*>(WorkFrame(c.frame));
        ASSERT_NE(f, nullptr);
        QWidget* first = f->Date_MaskEdit1 ? static_cast<QWidget*>(f->Date_MaskEdit1) : static_cast<QWidget*>(f->FromYear_ComboBox);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == first || first->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : "(none)");
        if (!f->Date_MaskEdit1) EXPECT_EQ(f->FromYear_ComboBox->lineEdit()->selectedText(), f->FromYear_ComboBox->currentText());
        if (f->Date_MaskEdit1) {
            EXPECT_EQ(f->Date_MaskEdit1->cursorPosition(), 0);
            EXPECT_EQ(f->Date_MaskEdit1->selectedText().size(), 1);
        }
    }
}

}  // namespace
}  // namespace dovra
