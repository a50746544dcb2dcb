// The walk: the real main window on a small generated office, every screen
// opened from its tab and menu button and driven as a user drives it, each
// window's own exec() answered from inside (tests/shell/ui/Walk.h). Each
// case walks its tab twice in one process, the second time in a new main
// window that finds what the first left behind.
#include "bench/support/DataGen.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/TWorkFrame.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TListFrame.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/IniFile.h"
#include "printing/ui/Print_Seikyu_Dlg.h"
#include "printing/ui/Print_Tak_Dlg.h"
#include "shell/A_QXR_MAIN.h"
#include "tests/shell/ui/Walk.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace dovra {
namespace {

using namespace walk;


// ---- shared routines over the screens ----------------------------------------------------

// A picker (customer, goods, worker, job ledger in mode "K"): the first data
// row taken with 取込. Returns the ID taken (0 when none).
int TakeFirstRow(QWidget* picker) {
    auto* frame = picker->findChild<TListFrame*>();
    if (!frame) {
        ADD_FAILURE() << "no list in the picker " << Describe(picker).toStdString();
        CancelDialog(picker);
        return 0;
    }
    EXPECT_TRUE(frame->HasData) << "the picker lists nothing: " << Describe(picker).toStdString();
    ClickRow(frame->SStringGrid, 1);
    const int id = frame->CurrentID();
    Click(frame->Ref_SpeedButton, "取込");
    return id;
}

// The same picker closed by Escape, nothing taken.
void CancelPicker(QWidget* picker) {
    QPointer<QWidget> p = picker;
    Key(picker, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!p || !p->isVisible()) << "Escape did not close the picker";
}

// A combo box as the user sets it: typed into when it takes text, else the
// item chosen from its list.
void Choose(QComboBox* c, const QString& text) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isVisible() && c->isEnabled()) << c->objectName().toStdString();
    if (c->isEditable()) {
        Type(c->lineEdit(), text);
        return;
    }
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " has no item " << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
    emit c->textActivated(text);
}

QString Stored(const char* sql, int id) { return Scalar(QString::fromUtf8(sql).arg(id)); }

// ---- the ledger tab (台 帳) ----------------------------------------------------------------

struct LedgerScreen {
    const char* menuButton;
    const char* frame;
    ListSteps steps;
};

std::vector<LedgerScreen> LedgerScreens() {
    std::vector<LedgerScreen> out;
    {
        ListSteps s;
        s.name = QStringLiteral("顧客");
        s.form.field = "CM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select CM_NAME from MASTER_CUST where CM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) {
            Type(Find<QLineEdit>(f, "CM_KANA_Edit"), QStringLiteral("ｱﾙｸｹﾝｾﾂ"));
            Choose(Find<QComboBox>(f, "CM_SHIMEBI_ComboBox"), QStringLiteral("20"));
        };
        s.table = "MASTER_CUST";
        s.lastId = [] { return LastID_CM; };
        out.push_back({"SpeedButton_Book_Cust", "FRM_WK_Book_CustMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("工事");
        s.form.field = "KM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select KM_NAME from MASTER_KOUJI where KM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) {
            Type(Find<QLineEdit>(f, "KM_KANA_Edit"), QStringLiteral("ｱﾙｸｺｳｼﾞ"));
            auto* pick = Find<QAbstractButton>(f, "CM_plButton");
            Modal("請求先 ･･･ (閉じる)", [&] { Click(pick, "請求先 ･･･"); }, CancelPicker);
            EXPECT_EQ(Find<QLineEdit>(f, "Wk_CM_NAME_Edit")->text(), "");
            Modal("請求先 ･･･", [&] { Click(pick, "請求先 ･･･"); }, [](QWidget* p) { TakeFirstRow(p); });
            EXPECT_NE(Find<QLineEdit>(f, "Wk_CM_NAME_Edit")->text(), "");
        };
        s.table = "MASTER_KOUJI";
        s.lastId = [] { return LastID_KM; };
        out.push_back({"SpeedButton_Book_Kouji", "FRM_WK_Book_KoujiMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("品名");
        s.form.field = "GM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select GM_NAME from MASTER_GOODS where GM_ID = %1", id); };
        s.table = "MASTER_GOODS";
        s.lastId = [] { return LastID_GM; };
        out.push_back({"SpeedButton_Book_Goods", "FRM_WK_Book_GoodsMainFrame", s});
    }
    {
        ListSteps s;
        s.name = QStringLiteral("作業者");
        s.form.field = "SM_NAME_Edit";
        s.form.stored = [](int id) { return Stored("select SM_NAME from MASTER_SUPPLIER where SM_ID = %1", id); };
        s.form.fillNew = [](QWidget* f) { Type(Find<QLineEdit>(f, "SM_KANA_Edit"), QStringLiteral("ｱﾙｸｻｷﾞｮｳ")); };
        s.table = "MASTER_SUPPLIER";
        s.lastId = [] { return LastID_SM; };
        out.push_back({"SpeedButton_Book_Supplier", "FRM_WK_Book_SupplierMainFrame", s});
    }
    return out;
}

class WalkTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        // The maker's server is out of reach: a closed port on this machine.
        IniFile(root() + "QXR_EX_CONFIG/UBRA_Path.ini").writeString("UBRA_FTP", "host", "127.0.0.1:1");
        GenerateOffice();
        csvDir_ = root() + "walk-csv";
        QDir().mkpath(csvDir_);
    }
    void TearDown() override {
        if (w_) EndProgram();
        DataRootFixture::TearDown();
    }

    // A small office: ledgers, jobs and work slips; a year of invoices and
    // payment notices on them.
    void GenerateOffice() {
        bench::DataGenScale s = bench::DataGenScale::Office(0.01);
        bench::GenerateOfficeData(UBRAData->UbraIBDatabase, s);
        bench::BenchDataSize b;
        b.years = 1;
        b.customers = 8;
        b.jobs = 8;
        b.goods = 20;
        b.suppliers = 6;
        b.invoices = 36;
        b.linesPerInvoice = 6;
        b.linesPerSlip = 3;
        b.notices = 24;
        b.linesPerNotice = 5;
        b.ledgers = false;
        bench::GenerateBenchData(b);
    }

    // The program as app/main.cpp starts it; the start-up chain runs on its
    // own timers until the ledger tab shows the customer ledger.
    void StartProgram() {
        UBRAData->UbraIBDatabase.close();
        w_ = new TA_QXR_MAINForm();
        Print_Seikyu_DlgForm = new TPrint_Seikyu_DlgForm(w_);
        Print_TAK_DlgForm = new TPrint_TAK_DlgForm(w_);
        Y_OnePointHelpForm = new TY_OnePointHelpForm();
        w_->resize(1350, 760);
        w_->show();
        test::RunUntil([this] { return w_->Panel2->isEnabled() && WorkFrame("FRM_WK_Book_CustMainFrame"); });
        ASSERT_TRUE(w_->Panel2->isEnabled()) << "the start-up chain did not finish";
        ASSERT_NE(WorkFrame("FRM_WK_Book_CustMainFrame"), nullptr);
    }
    // Closing the window as the user does: "終了しますか？" answered はい.
    void EndProgram() {
        Box("終了", [this] { w_->close(); }, QStringLiteral("終了しますか"), QMessageBox::Yes);
        delete Y_OnePointHelpForm;
        Y_OnePointHelpForm = nullptr;
        Print_Seikyu_DlgForm = nullptr;
        Print_TAK_DlgForm = nullptr;
        delete w_;
        w_ = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The data module stays for the next start (app/main.cpp makes it once).
        UBRAData->UbraIBDatabase.close();
    }

    // ---- tabs ------------------------------------------------------------------
    void ClickTab(TTabPanel* tab) {
        ASSERT_TRUE(tab->isVisible()) << tab->objectName().toStdString();
        QTest::mouseClick(tab, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A menu button of the shown menu: the work frame it opens must be in front.
    TWorkFrame* OpenFromMenu(const char* button, const char* frame) {
        auto* b = w_->Panel_Menu->findChild<QAbstractButton*>(button);
        if (!Click(b, button)) return nullptr;
        QApplication::processEvents();
        TWorkFrame* f = WorkFrame(frame);
        EXPECT_NE(f, nullptr) << button << " opened no " << frame;
        if (f) {
            EXPECT_TRUE(f->isVisible()) << frame;
            EXPECT_EQ(w_->Panel_Wk->children().last(), static_cast<QObject*>(f)) << frame << " is not in front";
        }
        return f;
    }

    void WalkLedgers(int round) {
        ClickTab(w_->TabPanel_Book);
        for (const LedgerScreen& l : LedgerScreens()) {
            SCOPED_TRACE(l.steps.name.toStdString());
            auto* list = qobject_cast<TListFrame*>(OpenFromMenu(l.menuButton, l.frame));
            ASSERT_NE(list, nullptr);
            ListSteps st = l.steps;
            st.shownCol = list->options().nameCol;
            st.key = QString();
            WalkList(list, st, csvDir_, round);
        }
    }

    ModalWatch watch_;
    TA_QXR_MAINForm* w_ = nullptr;
    QString csvDir_;
};

TEST_F(WalkTest, Ledgers) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        StartProgram();
        WalkLedgers(round);
        EndProgram();
    }
}

// Not a test: lists the controls of every screen the tabs show (development aid).
TEST_F(WalkTest, DISABLED_Dump) {
    StartProgram();
    auto dump = [](QWidget* root) {
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isVisible()) printf("  button %s 「%s」\n", qPrintable(b->objectName()), qPrintable(b->text()));
        for (QLineEdit* e : root->findChildren<QLineEdit*>())
            if (e->isVisible()) printf("  edit %s 「%s」\n", qPrintable(e->objectName()), qPrintable(e->text()));
    };
    for (TTabPanel* t : {w_->TabPanel_Home, w_->TabPanel_Book, w_->TabPanel_IRAI, w_->TabPanel_USN, w_->TabPanel_SS,
                         w_->TabPanel_SUM}) {
        ClickTab(t);
        printf("== %s\n", qPrintable(t->objectName()));
        dump(w_);
    }
}

}  // namespace
}  // namespace dovra
