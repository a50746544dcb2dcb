// The pickers of customers, workers, goods and jobs at the keyboard alone,
// each opened as its screens open it: a name typed in the search box, then
// Down or Enter goes into the list (the search still waiting for its pause
// runs first, so the list entered is the one for the name), Tab reaches the
// list through the controls between, Enter on the row takes it, and Escape
// closes the picker without taking, from the search box and from the list.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/TplButton.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_CustMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace dovra::test {
namespace {

class PickerKeysTest : public DataRootFixture {
protected:
    void SetUp() override {
        SetUpUpgraded();
        if (HasFatalFailure()) return;
        MyPCName = "PC-A";
        const struct {
            int id;
            const char *cust, *worker, *goods, *job, *kana;
        } rows[] = {{11, "鈴木建設", "鈴木", "鈴木材", "鈴木邸", "ｽｽﾞｷ"}, {12, "田中組", "田中", "田中材", "田中邸", "ﾀﾅｶ"}};
        for (const auto& r : rows) {
            const QString id = QString::number(r.id);
            Exec(QStringLiteral("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_TORIHIKIJOUKYOU_IKBN) "
                                "values (%1, '%1', '%2', '%3', 1)")
                     .arg(id, QString::fromUtf8(r.cust), QString::fromUtf8(r.kana)));
            Exec(QStringLiteral("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_SMGID, SM_KEITAI_IKBN, "
                                "SM_TORIHIKIJOUKYOU_IKBN) values (%1, '%1', '%2', '%3', 0, 1, 1)")
                     .arg(id, QString::fromUtf8(r.worker), QString::fromUtf8(r.kana)));
            Exec(QStringLiteral("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, "
                                "GM_TANKA, GM_HAIBAN_IKBN, GM_BUNRUI_IKBN) values (%1, '%1', 0, '%2', '', 'kg', 100, 1, 1)")
                     .arg(id, QString::fromUtf8(r.goods)));
            Exec(QStringLiteral("insert into MASTER_KOUJI (KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN) "
                                "values (%1, '%1', %1, '%2', '%3', 1)")
                     .arg(id, QString::fromUtf8(r.job), QString::fromUtf8(r.kana)));
        }
        RegisterScreens({}, {{"Cust", [](QWidget* p) -> QDialog* { return new TMaster_Cust_KensakuForm(p); }},
                             {kPickerSupplier, [](QWidget* p) -> QDialog* { return new TMaster_Supplier_KensakuForm(p); }},
                             {"Goods", [](QWidget* p) -> QDialog* { return new TMaster_Goods_KensakuForm(p); }},
                             {"Kouji", [](QWidget* p) -> QDialog* { return new TMaster_Kouji_KensakuForm(p); }}});
    }
    void TearDown() override {
        ForgetPickers();
        RegisterScreens({}, {});
        DataRootFixture::TearDown();
    }
    RecordingMessages msgs_;
};

QString PickerFocusName() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// Runs `pick` from a new job form (as its "･･･" buttons do), then closes the form.
void FromJobForm(const std::function<void(TMaster_Kouji_InputForm*)>& pick) {
    QPointer<TMaster_Kouji_InputForm> f = new TMaster_Kouji_InputForm;
    f->Prepare(QStringLiteral("I"), 0, 1, 0);
    f->show();
    QApplication::processEvents();
    pick(f);
    if (f) {
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
        QApplication::processEvents();
        delete f.data();
    }
}

struct PickerCase {
    const char* name;
    // Opens the picker as its screens do and returns the ID taken (0: none).
    std::function<int()> open;
    // The list frame of the open picker.
    std::function<TListFrame*(QWidget*)> frame;
    // Makes the name search current; returns the box the name is typed in.
    std::function<QLineEdit*(TListFrame*)> nameBox;
    QStringList tabToList;  // where each Tab from the name box goes, up to the list
};

const PickerCase kPickers[] = {
    {"customer (job form 請求先)",
     [] {
         int taken = 0;
         FromJobForm([&](TMaster_Kouji_InputForm* f) {
             dtMaster_Cust.CM_ID = 0;
             f->CM_plButton->click();
             if (Kensaku_CM_OK) taken = dtMaster_Cust.CM_ID;
         });
         return taken;
     },
     [](QWidget* w) -> TListFrame* { return static_cast<TMaster_Cust_KensakuForm*>(w)->FRM_WK_Book_CustMainFrame_K; },
     [](TListFrame* f) { return f->KensakuWord_Edit; },
     {"SStringGrid"}},
    {"worker (job form 社内担当者)",
     [] {
         int taken = 0;
         FromJobForm([&](TMaster_Kouji_InputForm* f) {
             dtMaster_Supplier.SM_ID = 0;
             f->plButton12->click();
             if (Kensaku_SM_OK) taken = dtMaster_Supplier.SM_ID;
         });
         return taken;
     },
     [](QWidget* w) -> TListFrame* {
         return static_cast<TMaster_Supplier_KensakuForm*>(w)->FRM_WK_Book_SupplierMainFrame_K;
     },
     [](TListFrame* f) {
         f->KensakuItem_ComboBox->setCurrentIndex(0);  // 作業者
         return f->KensakuWord_Edit;
     },
     {"Grid_BitBtn", "GridSMG", "SStringGrid"}},
    {"goods (one slip line)",
     [] {
         auto* p = qobject_cast<TMaster_Goods_KensakuForm*>(Picker(QStringLiteral("Goods")));
         dtMaster_Goods.GM_ID = 0;
         p->Main(QStringLiteral("only"), 0, 0);
         return Kensaku_GM_OK ? dtMaster_Goods.GM_ID : 0;
     },
     [](QWidget* w) -> TListFrame* { return static_cast<TMaster_Goods_KensakuForm*>(w)->FRM_WK_Book_GoodsMainFrame_K; },
     [](TListFrame* f) {
         f->KensakuItem_ComboBox->setCurrentIndex(0);  // 品名
         return f->KensakuWord_Edit;
     },
     {"GridGMG", "SStringGrid"}},
    {"job (PickKouji)",
     [] {
         dtMaster_Kouji.KM_ID = 0;
         return PickKouji(nullptr) ? dtMaster_Kouji.KM_ID : 0;
     },
     [](QWidget* w) -> TListFrame* { return static_cast<TMaster_Kouji_KensakuForm*>(w)->FRM_WK_Book_KoujiMainFrame_K; },
     [](TListFrame* f) {
         auto* k = static_cast<TFRM_WK_Book_KoujiMainFrame*>(f);
         k->KensakuWord2_Edit->setFocus();  // 工事名
         return k->KensakuWord2_Edit;
     },
     {"SStringGrid"}},
};

// A key of a scenario; Tab walks to the list (its path checked).
struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};
constexpr Step kTabToList{Qt::Key_Tab, Qt::ShiftModifier | Qt::ControlModifier};  // marker, never sent

const struct Scenario {
    const char* name;
    std::vector<Step> keys;
    const char* focusAfterFirst;  // where the first key leaves the focus (nullptr: the picker closed)
    int taken;
} kScenarios[] = {
    {"Down into the list, Enter takes", {{Qt::Key_Down}, {Qt::Key_Return}}, "SStringGrid", 12},
    {"Enter into the list, Enter takes", {{Qt::Key_Return}, {Qt::Key_Return}}, "SStringGrid", 12},
    {"Tab to the list, keypad Enter takes", {kTabToList, {Qt::Key_Enter, Qt::KeypadModifier}}, "SStringGrid", 12},
    {"Escape in the search box", {{Qt::Key_Escape}}, nullptr, 0},
    {"Escape in the list", {{Qt::Key_Down}, {Qt::Key_Escape}}, "SStringGrid", 0},
};

TEST_F(PickerKeysTest, FromTheSearchIntoTheListThenTakeOrClose) {
    for (const PickerCase& pc : kPickers) {
        for (const Scenario& sc : kScenarios) {
            SCOPED_TRACE(std::string(pc.name) + ": " + sc.name);
            QString afterFirst;
            QStringList walked, listed;
            bool stayedOpen = false;
            WhenModalIs<TListPickerDialog>([&](TListPickerDialog* d) {
                QCoreApplication::processEvents();
                TListFrame* f = pc.frame(d);
                QLineEdit* box = pc.nameBox(f);
                QCoreApplication::processEvents();
                box->insert(QStringLiteral("田中"));  // the name as the input method hands it over
                for (size_t i = 0; i < sc.keys.size() && d->isVisible(); ++i) {
                    const Step& s = sc.keys[i];
                    if (s.key == kTabToList.key && s.mods == kTabToList.mods) {
                        for (int n = 0; n < 6 && QApplication::focusWidget() != f->SStringGrid; ++n) {
                            Key(Qt::Key_Tab);
                            walked << PickerFocusName();
                        }
                    } else {
                        Key(s.key, s.mods);
                    }
                    if (i == 0) {
                        afterFirst = d->isVisible() ? PickerFocusName() : QString();
                        for (int r = 1; r < f->SStringGrid->RowCount(); ++r) listed << f->SStringGrid->Cells(0, r);
                    }
                }
                stayedOpen = d->isVisible();
                if (stayedOpen) d->reject();
            });
            const int taken = pc.open();
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(afterFirst, sc.focusAfterFirst ? QString::fromLatin1(sc.focusAfterFirst) : QString());
            if (sc.focusAfterFirst) EXPECT_EQ(listed, QStringList{"12"});  // the list for the name typed
            if (sc.keys.front().key == kTabToList.key && sc.keys.front().mods == kTabToList.mods)
                EXPECT_EQ(walked, pc.tabToList);
            EXPECT_EQ(taken, sc.taken);
        }
    }
    EXPECT_TRUE(msgs_.all.isEmpty()) << msgs_.all.join(" / ").toStdString();
}

// The job picker opens on 全 with the job's name box focused, so a name
// typed at once searches the jobs' names (it went into the customer box).
TEST_F(PickerKeysTest, TheJobPickerOpensOnTheJobNameBox) {
    QString focused;
    QStringList listed;
    WhenModalIs<TListPickerDialog>([&](TListPickerDialog* d) {
        QCoreApplication::processEvents();
        focused = PickerFocusName();
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box->insert(QStringLiteral("田中邸"));
        Key(Qt::Key_Down);
        TListFrame* f = static_cast<TMaster_Kouji_KensakuForm*>(d)->FRM_WK_Book_KoujiMainFrame_K;
        for (int r = 1; r < f->SStringGrid->RowCount(); ++r) listed << f->SStringGrid->Cells(0, r);
        d->reject();
    });
    dtMaster_Kouji.KM_ID = 0;
    PickKouji(nullptr);
    EXPECT_EQ(focused, "KensakuWord2_Edit");
    EXPECT_EQ(listed, QStringList{"12"});
}

}  // namespace
}  // namespace dovra::test
