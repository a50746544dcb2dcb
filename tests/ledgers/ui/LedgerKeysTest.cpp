// The ledger pickers and entry forms at the keyboard alone: the pickers open
// with the focus in their search box, Tab reaches the list, Space ticks a
// row of a multiple pick and Enter takes (a double click's work); the goods
// and worker forms reach their group buttons and state box by Tab; the
// worker form takes its payment terms from the keyboard.
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "ledgers/dtMaster_Goods.h"
#include "ledgers/dtMaster_Supplier.h"
#include "ledgers/ui/FRM_WK_Book_GoodsMainFrame.h"
#include "ledgers/ui/FRM_WK_Book_SupplierMainFrame.h"
#include "ledgers/ui/Master_Goods_Input.h"
#include "ledgers/ui/Master_Group_Main.h"
#include "ledgers/ui/Master_Supplier_Input.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

class LedgerKeysTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        MyPCName = "PC-A";
        for (int id : {1, 2, 3, 9})
            Exec(QStringLiteral("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME, GM_TEKIYOU, GM_TANI, "
                                "GM_TANKA, GM_HAIBAN_IKBN, GM_BUNRUI_IKBN) values (%1, '%1', 0, '品名%1', '摘要%1', "
                                "'kg', 100, 1, 1)")
                     .arg(id));
        for (int id : {1, 2, 3})
            Exec(QStringLiteral("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_KANA, SM_SMGID, "
                                "SM_KEITAI_IKBN, SM_TORIHIKIJOUKYOU_IKBN) values (%1, '%1', '作業者%1', 'ｻｷﾞｮｳ%1', 0, "
                                "1, 1)")
                     .arg(id));
    }
    void TearDown() override {
        KensakuIDList = KensakuCodeList = KensakuNameList = KensakuTekiyouList = KensakuTaniList = nullptr;
        KensakuBunruiList = nullptr;
        DataRootFixture::TearDown();
    }
    static QString FocusName() {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    // Text typed key by key into the focused field (a character outside
    // ASCII as the input method hands it over).
    static void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* w = QApplication::focusWidget();
            if (c.unicode() < 0x80) QTest::keyClick(w, c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The focused field; the combo box itself for the edit of an editable one.
    static QString FocusField() {
        const QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<const QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    // Tab until the focus is in `target` (at most `most` presses); the
    // focus after each press.
    static QStringList TabTo(QWidget* target, int most = 12) {
        QStringList walked;
        for (int i = 0; i < most && QApplication::focusWidget() != target; ++i) {
            Key(Qt::Key_Tab);
            walked << FocusName();
        }
        return walked;
    }
    // Where a picker left open by a failed scenario is closed.
    static void CloseIfOpen(QDialog* d) {
        if (d->isVisible()) d->reject();
    }
    RecordingMessages msgs_;
};

// The goods picker's multiple pick: the category box has the focus, Tab
// reaches the group list and then the list; Space ticks the current row
// (twice: ticks and unticks), Enter ticks the current row too and takes
// every ticked row.
TEST_F(LedgerKeysTest, GoodsMultiplePickByTheKeyboard) {
    TGoodsPickLists picked;
    const QStringList &ids = picked.ids, &names = picked.names;
    QString first;
    QStringList walked;
    QList<bool> ticks;
    WhenModalIs<TMaster_Goods_KensakuForm>([&](TMaster_Goods_KensakuForm* p) {
        QCoreApplication::processEvents();
        auto* f = p->FRM_WK_Book_GoodsMainFrame_K;
        first = FocusName();
        walked = TabTo(f->SStringGrid);
        Key(Qt::Key_Space);  // row 1 (ID 1)
        Key(Qt::Key_Down);
        Key(Qt::Key_Space);  // row 2 ticked ...
        Key(Qt::Key_Space);  // ... and unticked
        for (int r = 1; r <= 4; ++r) ticks << f->Ticked(r);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);   // row 4 (ID 9)
        Key(Qt::Key_Return);
        CloseIfOpen(p);
    });
    TMaster_Goods_KensakuForm picker;
    picker.Main(QStringLiteral("dup"), 0, 0);
    EXPECT_EQ(first, "Bunrui_ComboBox");
    EXPECT_EQ(walked, (QStringList{"GridGMG", "SStringGrid"}));
    EXPECT_EQ(ticks, (QList<bool>{true, false, false, false}));
    EXPECT_TRUE(Kensaku_GM_OK);
    EXPECT_EQ(ids, (QStringList{"1", "9"}));
    EXPECT_EQ(names, (QStringList{QStringLiteral("品名1"), QStringLiteral("品名9")}));
    EXPECT_TRUE(msgs_.all.isEmpty());
}

// The worker picker, as a new payment notice opens it: single pick, Enter
// on the row takes that worker; multiple pick, Space ticks and Enter takes.
TEST_F(LedgerKeysTest, WorkerPickerSingleAndMultipleByTheKeyboard) {
    const struct {
        const char* opn;
        QStringList wantIds;  // multiple pick
        int wantId;           // single pick
    } cases[] = {{"only", {}, 2}, {"dup", {"1", "2"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opn);
        QStringList ids, codes, names, classes;
        KensakuIDList = &ids;
        KensakuCodeList = &codes;
        KensakuNameList = &names;
        KensakuBunruiList = &classes;
        dtMaster_Supplier.SM_ID = 0;
        QString first;
        QStringList walked;
        WhenModalIs<TMaster_Supplier_KensakuForm>([&](TMaster_Supplier_KensakuForm* p) {
            QCoreApplication::processEvents();
            auto* f = p->FRM_WK_Book_SupplierMainFrame_K;
            first = FocusName();
            walked = TabTo(f->SStringGrid);
            if (QLatin1String(c.opn) == QLatin1String("dup")) Key(Qt::Key_Space);  // row 1
            Key(Qt::Key_Down);
            Key(Qt::Key_Enter, Qt::KeypadModifier);  // row 2
            CloseIfOpen(p);
        });
        TMaster_Supplier_KensakuForm picker;
        picker.Main(QString::fromLatin1(c.opn));
        EXPECT_EQ(first, "Bunrui_ComboBox");
        EXPECT_EQ(walked.value(walked.size() - 1), "SStringGrid");
        EXPECT_TRUE(Kensaku_SM_OK);
        EXPECT_EQ(ids, c.wantIds);
        EXPECT_EQ(dtMaster_Supplier.SM_ID, c.wantId);
    }
    EXPECT_TRUE(msgs_.all.isEmpty());
}

// A gradient button lit by the pointer and then disabled under it (the
// form went to view mode) is drawn unlit: it hears no leave.
TEST(TplButtonColours, DisabledUnderThePointerIsUnlit) {
    TplButton b(QStringLiteral("取消"));
    b.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    ASSERT_EQ(b.colorStart(), FocusColor());
    b.setEnabled(false);
    EXPECT_EQ(b.colorStart(), QColor(255, 255, 255));
    EXPECT_EQ(b.colorEnd(), QColor(192, 192, 192));
}

// The goods form: from the name Tab goes through the category, the group's
// "･･･" and "取消" (lit and hinting while they have the focus), the
// description, unit, price and memo, and back to the name; Shift+Tab from
// the name reaches 取扱状況 beside the code.
TEST_F(LedgerKeysTest, GoodsFormTabReachesTheGroupButtonsAndTheState) {
    QStringList walked, hints;
    QList<bool> litButtons;
    QString back;
    WhenModalIs<TMaster_Goods_InputForm>([&](TMaster_Goods_InputForm* f) {
        QCoreApplication::processEvents();
        f->GM_NAME_Edit->setFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < 8; ++i) {
            Key(Qt::Key_Tab);
            walked << FocusName();
            if (auto* b = qobject_cast<TplButton*>(QApplication::focusWidget())) {
                hints << f->StatusText(1);
                litButtons << (b->colorStart() == FocusColor());
            }
        }
        Key(Qt::Key_Backtab);
        back = FocusName();
        f->Cancel_SpeedButton->hide();
        f->close();
    });
    Master_Goods_InputForm = new TMaster_Goods_InputForm;
    Master_Goods_InputForm->Main(QStringLiteral("I"), 0);
    EXPECT_EQ(walked, (QStringList{"GM_BUNRUI_IKBN_ComboBox", "plButton5", "plButton3", "GM_TEKIYOU_Edit",
                                   "GM_TANI_Edit", "GM_TANKA_Edit", "GM_MEMO_Memo", "GM_NAME_Edit"}));
    EXPECT_EQ(hints, (QStringList{QStringLiteral("品名グループを検索して設定します。"),
                                  QStringLiteral("品名グループを検索して設定します。")}));
    EXPECT_EQ(litButtons, (QList<bool>{true, true}));
    EXPECT_EQ(back, "GM_HAIBAN_IKBN_ComboBox");
}

// The worker form: the group's "･･･" and "取消" come after the class, where
// they stand; Shift+Tab from the name reaches 取引状況 beside the code.
TEST_F(LedgerKeysTest, WorkerFormTabReachesTheGroupButtonsAndTheState) {
    QStringList walked;
    QString hint, back;
    WhenModalIs<TMaster_Supplier_InputForm>([&](TMaster_Supplier_InputForm* f) {
        QCoreApplication::processEvents();
        f->SM_KEITAI_IKBN_ComboBox->setFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            Key(Qt::Key_Tab);
            walked << FocusName();
            if (i == 0) hint = f->StatusText(1);
        }
        f->SM_NAME_Edit->setFocus();
        QCoreApplication::processEvents();
        Key(Qt::Key_Backtab);
        back = FocusName();
        f->Cancel_SpeedButton->hide();
        f->close();
    });
    Master_Supplier_InputForm = new TMaster_Supplier_InputForm;
    Master_Supplier_InputForm->Main(QStringLiteral("I"), 0);
    EXPECT_EQ(walked, (QStringList{"plButton2", "plButton3", "SM_POSTNO_Edit"}));
    EXPECT_EQ(hint, QStringLiteral("作業者グループを検索して設定します。"));
    EXPECT_EQ(back, "SM_TORIHIKIJOUKYOU_IKBN_ComboBox");
}

// The worker's payment terms on the basic page: after the mail address Tab
// reaches 支払書宛名, 締日 and both parts of 振込予定日, then the memo. A
// new worker saved with 締日 末 and 振込予定日 翌月 25 stores "99", the code
// "1" and "25" (a payment notice refuses a worker without a closing day);
// opened for viewing, the worker shows them in locked boxes.
// The group list reorders from the keyboard: Tab goes from the list (its
// last row current) to ⤒ ↑ ↓ ⤓ and on to the search box; Space on ↑ and
// then on ⤒ moves the current group up one and to the top, and closing asks
// to save the order (Yes stores it). The buttons took no focus at all.
TEST_F(LedgerKeysTest, GroupListOrderButtonsTakeTheKeys) {
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (1, '', '資材', 1)");
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (2, '', '労務', 2)");
    Exec("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (3, '', '機械', 3)");
    ProgramMessageBoxes boxes;
    QStringList walked, moved;
    QString asked;
    WhenModalIs<TMaster_Goods_GroupMainForm>([&](TMaster_Goods_GroupMainForm* f) {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        RunUntil([&] { return Scalar("select count(*) from HAITA") != "0"; });
        TStringGrid* g = f->SStringGrid;
        EXPECT_EQ(g->Row(), 3);  // the opener's group, 機械
        EXPECT_EQ(FocusName(), "SStringGrid");
        for (int i = 0; i < 6; ++i) {
            Key(Qt::Key_Tab);
            walked << FocusName();
        }
        auto names = [g] {
            QStringList n;
            for (int r = 1; r < g->RowCount(); ++r) n << g->Cells(2, r);
            return n.join(" ");
        };
        TabTo(f->UpBitBtn);
        Key(Qt::Key_Space);
        moved << names();
        Key(Qt::Key_Backtab);
        Key(Qt::Key_Space);
        moved << names() + " / " + FocusName();
        WhenModalIs<QMessageBox>([&](QMessageBox* m) {
            asked = m->text();
            m->button(QMessageBox::Yes)->click();
        });
        Key(Qt::Key_Escape);
    });
    (new TMaster_Goods_GroupMainForm)->GMG_INFO_GET(3);
    EXPECT_EQ(walked.join(" ").toStdString(),
              "FullUpBitBtn UpBitBtn DownBitBtn FullDownBitBtn KensakuWord_Edit SStringGrid");
    EXPECT_EQ(moved.join(" | ").toStdString(), "資材 機械 労務 | 機械 資材 労務 / FullUpBitBtn");
    EXPECT_EQ(asked.toStdString(), "並び順の変更を保存しますか？");
    EXPECT_EQ(Scalar("select list(GMG_ID || ':' || GMG_SORT, ',') from (select * from MASTER_GOODS_GROUP where "
                     "GMG_ID > 0 order by GMG_ID)")
                  .toStdString(),
              "1:2,2:3,3:1");
}

TEST_F(LedgerKeysTest, WorkerFormTakesThePaymentTermsFromTheKeyboard) {
    QStringList walked;
    WhenModalIs<TMaster_Supplier_InputForm>([&](TMaster_Supplier_InputForm* f) {
        QCoreApplication::processEvents();
        f->SM_NAME_Edit->setFocus();
        QCoreApplication::processEvents();
        Type(QStringLiteral("佐藤工業"));
        Key(Qt::Key_Tab);
        Type(QStringLiteral("ｻﾄｳｺｳｷﾞｮｳ"));
        f->SM_MAIL_Edit->setFocus();
        QCoreApplication::processEvents();
        Key(Qt::Key_Tab);
        walked << FocusField();
        Key(Qt::Key_Tab);
        walked << FocusField();
        Type(QStringLiteral("末"));
        Key(Qt::Key_Tab);
        walked << FocusField();
        Key(Qt::Key_Down);  // 当月
        Key(Qt::Key_Down);  // 翌月
        Key(Qt::Key_Tab);
        walked << FocusField();
        Type(QStringLiteral("25"));
        Key(Qt::Key_Tab);
        walked << FocusField();
        Key(Qt::Key_F5);
        if (f->isVisible()) {  // a refused save: the test fails below
            f->Cancel_SpeedButton->hide();
            f->close();
        }
    });
    Master_Supplier_InputForm = new TMaster_Supplier_InputForm;
    Master_Supplier_InputForm->Main(QStringLiteral("I"), 0);
    EXPECT_EQ(walked, (QStringList{"SM_ATENA_Edit", "SM_SHIMEBI_ComboBox", "SM_SHIHARAI_YOTEI_MM_ComboBox",
                                   "SM_SHIHARAI_YOTEI_DD_ComboBox", "SM_MEMO_Memo"}));
    EXPECT_EQ(msgs_.notices, (QStringList{QStringLiteral("保存しました。")})) << msgs_.all.join(" / ").toStdString();
    EXPECT_EQ(Scalar("select SM_SHIMEBI || '|' || SM_SHIHARAIYOTEIMM || '|' || SM_SHIHARAIYOTEIDD || '|' || SM_ATENA "
                     "from MASTER_SUPPLIER where SM_ID = 4"),
              QStringLiteral("99|1|25|佐藤工業 殿"));

    QStringList shown;
    QList<bool> enabled;
    WhenModalIs<TMaster_Supplier_InputForm>([&](TMaster_Supplier_InputForm* f) {
        QCoreApplication::processEvents();
        shown << f->SM_ATENA_Edit->text() << f->SM_SHIMEBI_ComboBox->currentText()
              << f->SM_SHIHARAI_YOTEI_MM_ComboBox->currentText() << f->SM_SHIHARAI_YOTEI_DD_ComboBox->currentText();
        enabled << f->SM_ATENA_Edit->isReadOnly() << f->SM_SHIMEBI_ComboBox->isEnabled()
                << f->SM_SHIHARAI_YOTEI_MM_ComboBox->isEnabled() << f->SM_SHIHARAI_YOTEI_DD_ComboBox->isEnabled()
                << f->SM_SHIMEBI_ComboBox->isVisibleTo(f) << f->SM_SHIHARAI_YOTEI_MM_ComboBox->isVisibleTo(f)
                << f->SM_SHIHARAI_YOTEI_DD_ComboBox->isVisibleTo(f) << f->SM_ATENA_Edit->isVisibleTo(f);
        f->close();
    });
    Master_Supplier_InputForm = new TMaster_Supplier_InputForm;
    Master_Supplier_InputForm->Main(QStringLiteral("R"), 4);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("佐藤工業 殿"), QStringLiteral("末"), QStringLiteral("翌月"), "25"}));
    // Read-only addressee, locked combos, all four shown.
    EXPECT_EQ(enabled, (QList<bool>{true, false, false, false, true, true, true, true}));
}

}  // namespace
}  // namespace dovra::test
