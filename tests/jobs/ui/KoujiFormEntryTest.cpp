// Entering a job in the job form as a user does, the form run modally: a
// choice taken from the drop-down lists of the building kind and the
// document names, Tab through the sub-pages, the colours after F2, the
// status-bar texts of the fields, and the estimate amounts read back.
#include "core/Messages.h"
#include "core/PickList.h"
#include "core/ui/EditLockGuard.h"
#include "core/ui/TplButton.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "ledgers/ui/LedgerPages.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace dovra::test {
namespace {

class KoujiFormEntryTest : public KoujiFixture {
protected:
    // Opens the job form modally (mode, job, customer preset) and runs `f` in it.
    void RunForm(const QString& mode, int id, int setCm, const std::function<void(TMaster_Kouji_InputForm*)>& f) {
        bool ran = false;
        WhenModalIs<TMaster_Kouji_InputForm>(
            [&](TMaster_Kouji_InputForm* form) {
                ran = true;
                form->activateWindow();
                QApplication::processEvents();
                f(form);
                if (form->isVisible()) {
                    form->Cancel_SpeedButton->setVisible(false);
                    form->close();
                }
            },
            [](TMaster_Kouji_InputForm* form) {
                return form->Mode != EntryMode::Update || (form->LockGuard() && form->LockGuard()->held());
            });
        OpenKoujiInputForm(nullptr, mode, id, 1, setCm);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ran);
    }
    void Job(int id) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN,"
                            " KM_H_SUB_SKBN, KM_H_ZEI_SKBN, KM_KANMIN_SKBN) values (%1, '%1', 1, '工事%1', 'ｺｳｼﾞ', 1,"
                            " '元請', '税込', '民間')")
                 .arg(id));
    }
    RecordingMessages msgs_;
};

// Picks item `index` from the open drop-down list of `c`, the way the user does.
enum class PickWay { Mouse, Keys };

void PickFromList(QComboBox* c, int index, PickWay way) {
    c->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (way == PickWay::Mouse) {
        c->showPopup();
        QApplication::processEvents();
        QAbstractItemView* v = c->view();
        const QRect r = v->visualRect(v->model()->index(index, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        QAbstractItemView* v = c->view();
        // The list opens on the current item (none: the first).
        const int from = std::max(0, v->currentIndex().row());
        if (from == 0 && !v->currentIndex().isValid()) v->setCurrentIndex(v->model()->index(0, 0));
        for (int i = from; i < index; ++i) QTest::keyClick(v, Qt::Key_Down);
        QTest::keyClick(v, Qt::Key_Return);
    }
    QApplication::processEvents();
}

// A kind of building work and document names chosen from the drop-down
// lists stay in their boxes and are stored, with the mouse as with the keys.
TEST_F(KoujiFormEntryTest, ChoiceFromTheDropDownListIsKeptAndStored) {
    ASSERT_TRUE(ListSave(kList_BuildingWork.id, {"建築一式", "電気工事", "管工事"}));
    ASSERT_TRUE(ListSave(kList_Documents.id, {"施工計画書", "工程表", "写真"}));
    for (PickWay way : {PickWay::Mouse, PickWay::Keys}) {
        SCOPED_TRACE(way == PickWay::Mouse ? "mouse" : "keys");
        Exec("delete from MASTER_KOUJI_DOCUMENT");
        Exec("delete from MASTER_KOUJI");
        msgs_.notices.clear();
        QStringList shown;
        RunForm("I", 0, 1, [&](TMaster_Kouji_InputForm* f) {
            f->KM_NAME_Edit->setText(QStringLiteral("本社改修"));
            f->KM_KANA_Edit->setText(QStringLiteral("ﾎﾝｼｬ"));
            PickFromList(f->KM_H_KENCHIKU_ComboBox, 1, way);
            shown << f->KM_H_KENCHIKU_ComboBox->currentText();
            f->ShowSubPage(3);
            PickFromList(f->DocPaper[0], 2, way);
            PickFromList(f->DocPaper[14], 1, way);
            f->DocPaper[1]->setFocus();  // leaving the box keeps the choice too
            QApplication::processEvents();
            shown << f->DocPaper[0]->currentText() << f->DocPaper[14]->currentText();
            QTest::keyClick(f, Qt::Key_F5);
        });
        EXPECT_EQ(shown, (QStringList{"電気工事", "写真", "工程表"}));
        EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")});
        EXPECT_EQ(Scalar("select KM_H_KENCHIKU from MASTER_KOUJI"), QStringLiteral("電気工事"));
        EXPECT_EQ(Scalar("select KMD_PAPER01 || '|' || KMD_PAPER02 || '|' || KMD_PAPER15 from MASTER_KOUJI_DOCUMENT"),
                  QStringLiteral("写真|工程表|工程表"));
    }
}

// Tab goes through each sub-page in the order its fields stand and returns
// from the last to the first; the memo goes on to the in-house person.
TEST_F(KoujiFormEntryTest, TabFollowsEachSubPageInReadingOrder) {
    RunForm("I", 0, 1, [&](TMaster_Kouji_InputForm* f) {
        const struct {
            int sub;
            QList<QWidget*> order;  // from the field the sub-page focuses, back to it
        } cases[] = {
            {1,
             {f->YmYear[0], f->YmMonth[0], f->YmYear[1], f->YmMonth[1], f->YmYear[2], f->YmMonth[2],
              f->KM_H_GIJYUTSUSHA_NAME_Edit, f->KM_H_GIJYUTSUSHA_SKBN_RadioButton1, f->KM_H_SCALE_Edit,
              f->KM_H_GYOMU_Edit, f->YmYear[0]}},
            {2,
             {f->ContractDate[0], f->Senen[kSenKeiyaku], f->ContractDate[1], f->Senen[kSenTsuika1], f->ContractDate[2],
              f->Senen[kSenTsuika2], f->ContractDate[3], f->Senen[kSenTsuika3], f->Senen[kSenSum], f->Senen[kSenCur],
              f->KM_H_UCHI_SKBN_ComboBox, f->Senen[kSenSumUchi], f->Senen[kSenCurUchi], f->ContractDate[0]}},
            {4,
             {f->plButton12, f->plButton2, f->KM_ATTENTION_Memo, f->KM_TANTOSYA_NAME_Edit, f->KM_TANTOSYA_TEL_Edit,
              f->KM_TANTOSYA_MAIL_Edit, f->KM_TANTOSYA_Memo, f->KM_TANTOSYA_NAME2_Edit, f->KM_TANTOSYA_TEL2_Edit,
              f->KM_TANTOSYA_MAIL2_Edit, f->KM_TANTOSYA_Memo2, f->KM_TANTOSYA_NAME3_Edit, f->KM_TANTOSYA_TEL3_Edit,
              f->KM_TANTOSYA_MAIL3_Edit, f->KM_TANTOSYA_Memo3, f->KM_MEMO_Memo, f->plButton12}},
        };
        for (const auto& c : cases) {
            f->ShowSubPage(c.sub);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), c.order.first()) << "sub-page " << c.sub;
            for (int i = 1; i < c.order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), c.order[i])
                    << "sub-page " << c.sub << ", step " << i << ": "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            }
        }
    });
}

// F2 on a job in view mode: the building kind, the document names, the
// year and month boxes and the うち box turn from the read-only grey to the
// window colour, as the edits do.
TEST_F(KoujiFormEntryTest, EditModeShowsTheBoxesInTheWindowColour) {
    MyPCName = "PC-A";
    Job(3);
    RunForm("R", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        const QList<QComboBox*> boxes{f->KM_H_KENCHIKU_ComboBox, f->DocPaper[0], f->DocPaper[14], f->YmYear[0],
                                      f->YmMonth[0], f->YmYear[2], f->YmMonth[2], f->KM_H_UCHI_SKBN_ComboBox};
        for (QComboBox* c : boxes) EXPECT_EQ(InputColorOf(c), ReadOnlyColor()) << c->objectName().toStdString();
        QTest::keyClick(f, Qt::Key_F2);
        RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        for (QComboBox* c : boxes) {
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
            EXPECT_EQ(InputColorOf(c), QColor(Qt::white)) << c->objectName().toStdString();
        }
        EXPECT_EQ(InputColorOf(f->KM_H_GIJYUTSUSHA_NAME_Edit), QColor(Qt::white));
    });
}

// What the status bar shows on entering each amount of the contract page:
// the hint whole in panel 0, and the note on the total only for the amounts
// that make the total and the total itself.
TEST_F(KoujiFormEntryTest, StatusBarTextsOfTheFields) {
    RunForm("I", 0, 1, [&](TMaster_Kouji_InputForm* f) {
        const QString sumNote = QStringLiteral("契約金額 合計は自動計算されます。");
        const struct {
            int i;
            QString panel1;
        } amounts[] = {
            {kSenKeiyaku, sumNote}, {kSenTsuika1, sumNote}, {kSenTsuika2, sumNote}, {kSenTsuika3, sumNote},
            {kSenSum, sumNote},     {kSenCur, QString()},   {kSenSumUchi, QString()}, {kSenCurUchi, QString()},
        };
        f->ShowSubPage(2);
        for (const auto& a : amounts) {
            a.i == kSenKeiyaku ? f->ContractDate[0]->setFocus() : f->Senen[kSenKeiyaku]->setFocus();
            QApplication::processEvents();
            f->Senen[a.i]->setFocus();
            QApplication::processEvents();
            EXPECT_EQ(f->StatusText(1), a.panel1) << f->Senen[a.i]->objectName().toStdString();
        }
        // The longest hints of the form are shown whole.
        f->ShowSubPage(4);
        auto* panel0 = f->StatusBar1->findChild<QLabel*>("StatusBar1_Panel0");
        ASSERT_NE(panel0, nullptr);
        for (QLineEdit* e : {f->KM_TANTOSYA_MAIL3_Edit, f->KM_TANTOSYA_TEL3_Edit}) {
            e->setFocus();
            QApplication::processEvents();
            const QString hint = f->StatusText(0);
            EXPECT_EQ(hint, e == f->KM_TANTOSYA_MAIL3_Edit ? QStringLiteral("現場担当者3メールアドレス：100字")
                                                           : QStringLiteral("現場担当者3TEL：30字"));
            const int room = panel0->contentsRect().width() - 2 * panel0->margin() - 2 * panel0->indent();
            EXPECT_GE(room, panel0->fontMetrics().horizontalAdvance(hint)) << hint.toStdString();
        }
        f->KM_NAME_Edit->setFocus();  // a short hint after a long one: the panel as before
        f->ShowSubPage(0);
        f->KM_H_NAME_Edit->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(panel0->width(), 170);
    });
}

// The set buttons of the unit-price page say what they do in the status
// bar (they said it only in a tool tip): the billing customer's name as it
// is when the mouse comes, and nothing once it leaves.
TEST_F(KoujiFormEntryTest, UnitPriceSetButtonsHintInTheStatusBar) {
    RunForm("I", 0, 1, [&](TMaster_Kouji_InputForm* f) {
        QStringList shown;
        for (QToolButton* b : {f->TankaPage->CustSet_Btn, f->TankaPage->StdSet_Btn}) {
            QEvent enter(QEvent::Enter), leave(QEvent::Leave);
            QApplication::sendEvent(b, &enter);
            shown << f->StatusText(1);
            QApplication::sendEvent(b, &leave);
            shown << f->StatusText(1);
        }
        EXPECT_EQ(shown, (QStringList{"山田工務店の単価をセットします。", "", "標準単価をセットします。", ""}));
    });
}

// An estimate amount typed with a fraction of a yen comes back as whole yen
// when the job is opened again.
TEST_F(KoujiFormEntryTest, EstimateAmountsComeBackAsWholeYen) {
    MyPCName = "PC-A";
    Job(3);
    RunForm("U", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        f->SpeedButton9->click();
        f->EstAmount[0]->setText("1100000.7");
        f->EstAmount[1]->setText("1000.4");
        f->EstAmount[2]->setText("2500");
        QTest::keyClick(f, Qt::Key_F5);
    });
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")});
    QStringList shown;
    RunForm("R", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        f->SpeedButton9->click();
        for (QLineEdit* e : f->EstAmount) shown << e->text();
    });
    EXPECT_EQ(shown, (QStringList{"1,100,001", "1,000", "2,500"}));
}

// On the estimate page 見積書ファイル (plButton7) stays usable in view mode;
// Tab from it goes back to the estimate date only while the page is
// editable: in view mode the date, read-only like every other field, is no
// tab stop, and Tab moves on as it would without the jump.
TEST_F(KoujiFormEntryTest, EstimateFileButtonTabsBackToTheDateOnlyWhileEditable) {
    Job(3);
    QStringList landed;
    RunForm("R", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        f->ShowPage(3);
        for (bool edit : {false, true}) {
            if (edit) {
                f->Update_SpeedButton->click();
                RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
                f->ShowPage(3);
            }
            f->plButton7->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->plButton7, Qt::Key_Tab);
            landed << (QApplication::focusWidget() == f->KMM_TEISYUTU_YMD_MaskEdit ? "date" : "elsewhere");
        }
    });
    EXPECT_EQ(landed.join(' '), "elsewhere date");
}

// The file link's hint shows while the link has the focus and goes when
// Tab leaves it for its buttons.
TEST_F(KoujiFormEntryTest, FileLinkHintGoesWithTheFocus) {
    Job(3);
    QStringList hints;
    RunForm("U", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        f->ShowPage(3);
        f->KMM_FILE_PATH_Edit->setFocus(Qt::TabFocusReason);
        hints << f->StatusText(1);
        QTest::keyClick(f->KMM_FILE_PATH_Edit, Qt::Key_Tab);
        hints << f->StatusText(1);
    });
    EXPECT_EQ(hints,
              (QStringList{QStringLiteral("作成してある見積書をリンクしてください。(Word,Exce,PDF 等)"), QString()}));
}

// The document names of the 提出書類 sub-page and the estimate's file link
// show the focus colour and their hint in panel 0 while they have the
// focus, as every other field, and are white again once Tab moves on.
TEST_F(KoujiFormEntryTest, DocumentNamesAndFileLinkShowTheFocusColourAndHint) {
    Job(3);
    const QColor peach(252, 232, 209), white(255, 255, 255);
    struct Seen {
        QString hint;
        QColor in, out;
    };
    struct Case {
        int page, sub;
        std::function<QWidget*(TMaster_Kouji_InputForm*)> field;
        const char* hint;
    };
    const Case cases[] = {
        {0, 3, [](TMaster_Kouji_InputForm* f) -> QWidget* { return f->DocPaper[0]; }, "提出書類：10字"},
        {0, 3, [](TMaster_Kouji_InputForm* f) -> QWidget* { return f->DocPaper[7]; }, "提出書類：10字"},
        {0, 3, [](TMaster_Kouji_InputForm* f) -> QWidget* { return f->DocPaper[14]; }, "提出書類：10字"},
        {3, -1, [](TMaster_Kouji_InputForm* f) -> QWidget* { return f->KMM_FILE_PATH_Edit; }, "ファイルのリンク：100字"},
    };
    std::vector<Seen> seen;
    RunForm("U", 3, 0, [&](TMaster_Kouji_InputForm* f) {
        RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        for (const Case& c : cases) {
            f->ShowPage(c.page);
            if (c.sub >= 0) f->ShowSubPage(c.sub);
            QWidget* w = c.field(f);
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            Seen s;
            s.hint = f->StatusText(0);
            s.in = InputColorOf(w);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            s.out = InputColorOf(w);
            seen.push_back(s);
        }
    });
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].hint);
        EXPECT_EQ(seen[i].hint, QString::fromUtf8(cases[i].hint));
        EXPECT_EQ(seen[i].in, peach);
        EXPECT_EQ(seen[i].out, white);
    }
}


}  // namespace
}  // namespace dovra::test
