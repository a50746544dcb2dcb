// The side panel's 自社情報 on a new database, driven as a new office would:
// the button opens the company form on its basic page with the defaults of
// a new record; 編集（F2） keeps what was shown and 保存 stores it.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"
#include "core/ui/System_Info_Form.h"
#include "printing/ui/TplPrevForm1.h"
#include "shell/A_QXR_MAIN.h"
#include "shell/SystemHubActions.h"
#include "tests/support/InvoiceFixture.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dovra {
namespace {

class SidePanelCompanyTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        ZoomRate = 100;
        w_ = new TA_QXR_MAINForm();
        w_->resize(1350, 703);
        w_->FormActivate();
        w_->FormActiveTimer->stop();
    }
    void TearDown() override {
        delete w_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dtSystem_Info = TSystem_Info();
        DataRootFixture::TearDown();
    }
    TA_QXR_MAINForm* w_ = nullptr;
};

// The rounding, the switch month, the rate and both addressee-address
// choices as the form shows them.
QStringList Shown(TSystem_Info_Form* f) {
    return {f->ComboBox_SI_ROUNDING_TAX_IKBN->currentText(), f->ComboBox_SI_ROUNDING_URIAGE_IKBN->currentText(),
            f->ComboBox_SI_NENDO_KIRIKAE_MM->currentText(), f->Edit_SI_TAX_RATE->text(),
            f->ComboBox_SI_TAK_IKBN->currentText(), f->ComboBox_SI_TAK_IKBN_SHR->currentText()};
}

TEST_F(SidePanelCompanyTest, CompanyButtonOpensTheBasicPageAndANewRecordSavesTheShownDefaults) {
    RecordingMessages msgs;
    ASSERT_EQ(Scalar("select count(*) from SYSTEM_INFO"), "0");
    const QStringList defaults{"切り捨て", "切り捨て", "1", "8", "印刷しない", "印刷しない"};
    bool opened = false;
    test::WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TSystem_Info_Form*>(w);
        if (!f) {
            w->close();
            return;
        }
        opened = true;
        EXPECT_EQ(f->PageControl1->currentIndex(), 0);
        EXPECT_EQ(f->Title_Label->text(), "自社情報の編集");
        EXPECT_TRUE(f->Edit_SI_CORP_NAME->isReadOnly());
        EXPECT_EQ(Shown(f), defaults);
        QTest::keyClick(f, Qt::Key_F2);
        EXPECT_FALSE(f->Edit_SI_CORP_NAME->isReadOnly());
        EXPECT_EQ(Shown(f), defaults);
        f->Edit_SI_CORP_NAME->setText("山田工務店");
        QTest::keyClick(f, Qt::Key_F5);
        if (f->isVisible()) {
            ADD_FAILURE() << "not saved: " << msgs.all.join(" / ").toStdString();
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        }
    });
    w_->SpeedButton2->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(msgs.notices, QStringList{"保存しました。"});
    EXPECT_EQ(Scalar("select SI_ROUNDING_TAX_IKBN || '|' || SI_ROUNDING_URIAGE_IKBN || '|' || SI_NENDO_KIRIKAE_MM "
                     "|| '|' || SI_TAX_RATE || '|' || SI_TAK_IKBN || '|' || SI_TAK_IKBN_SHR || '|' || SI_CORP_NAME "
                     "from SYSTEM_INFO"),
              "3|3|1|0.0800|1|1|山田工務店");
    // Every invoice computed from now on takes the stored rate.
    EXPECT_EQ(QString::fromStdString(dtSystem_Info.SI_TAX_RATE.toString()), "0.08");
}

// The payment-notice sample shows the form as it stands while editing, as
// the invoice sample does: the payment title, "印刷しない" for the worker's
// address and the company block typed but not saved yet.
TEST_F(SidePanelCompanyTest, PaymentSampleShowsTheUnsavedSettings) {
    RecordingMessages msgs;
    test::AddPrintCompany();  // 株式会社山田工務店, the worker's address printed
    struct Shown {
        int report = 0;
        QString label;
        QStringList texts;
    };
    QList<Shown> shown;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        QTest::keyClick(f, Qt::Key_F2);
        test::RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        f->Edit_SI_CORP_NAME->setText("有限会社鈴木組");
        f->Edit_SI_ADS->setText("大阪市北区梅田１－１");
        f->PageButton[1]->click();
        f->ComboBox_SI_TAK_IKBN_SHR->setCurrentIndex(1);
        f->Edit_SI_SHIHARAI_TITLE->setText("御支払明細書");
        for (int style : {0, 2}) {
            f->ComboBox_YOSHIKI_KBN_SHR->setCurrentIndex(style);
            test::WhenModalIs<TplPrevForm1>([&](TplPrevForm1* p) {
                Shown s{p->request().PrintReportNo, p->request().PrintReportLabel, {}};
                if (p->plPrev1.pageCount() > 0) s.texts = test::TextsOf(p->plPrev1.document().pages[0]);
                shown << s;
                p->CloseButton->click();
            });
            f->Btn_Yoshiki_SHR->click();
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    HubCompanyInfo(w_, 2);
    ASSERT_EQ(shown.size(), 2);
    const int reports[] = {20, 22};
    const char* labels[] = {"支払書　A4（縦)", "支払書　A4（横)"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].report, reports[i]);
        EXPECT_EQ(shown[i].label, labels[i]);
        const QStringList& t = shown[i].texts;
        EXPECT_TRUE(t.contains("御支払明細書"));
        EXPECT_FALSE(t.contains("支払明細書"));
        EXPECT_TRUE(t.contains("有限会社鈴木組"));
        EXPECT_TRUE(t.contains("大阪市北区梅田１－１"));
        EXPECT_FALSE(t.contains("株式会社山田工務店"));
        EXPECT_TRUE(t.contains("株式会社サンプル工業"));         // the sample worker
        EXPECT_FALSE(t.contains("東京都千代田区千代田１－１"));  // its address, not printed
    }
    // Nothing was saved.
    EXPECT_EQ(Scalar("select SI_CORP_NAME from SYSTEM_INFO"), "株式会社山田工務店");
}

}  // namespace
}  // namespace dovra
