// The job form's own behaviour: pages, thousand-yen amounts and their total,
// Tab routing, the estimate file link, the save of a new job, the opening on
// the documents page; the job search by customer and the check-list dialog.
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/ui/ScreenRegistry.h"
#include "core/ui/VTFuncUI.h"
#include "jobs/dtMaster_Kouji.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "jobs/ui/Master_Kouji_Input.h"
#include "jobs/ui/Master_Kouji_Jitsuseki.h"
#include "jobs/ui/Master_Kouji_Keireki.h"
#include "jobs/ui/Master_Kouji_Mitumori_Kensaku.h"
#include "jobs/ui/Master_Kouji_Serch_ByCM.h"
#include "jobs/ui/Y_CheckList_Master.h"
#include "platform/TextCodec.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/PrintPageTexts.h"
#include "jobs/ui/FRM_WK_Book_KoujiMainFrame.h"
#include "core/ui/Y_DateGet.h"
#include "core/ui/Y_TextFileEditor_ForTABLE.h"
#include "core/ui/EditLockGuard.h"
#include "core/PickList.h"
#include "core/Messages.h"
#include "tests/support/GridMouse.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/ThrownThroughQt.h"
#include "ledgers/ui/LedgerPages.h"
#include "platform/ui/Shell.h"
#include "platform/ui/StringGrid.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include "core/ui/TplButton.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace dovra::test {
namespace {

void MouseEnter(QWidget* w) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
}

class KoujiFormTest : public KoujiFixture {
protected:
    void TearDown() override {
        if (f_) {
            f_->Cancel_SpeedButton->setVisible(false);
            f_->close();
            QApplication::processEvents();
            delete f_.data();
        }
        KoujiFixture::TearDown();
    }
    TMaster_Kouji_InputForm* Open(const QString& mode, int id, int page = 1, int setCm = 0) {
        f_ = new TMaster_Kouji_InputForm;
        f_->Prepare(mode, id, page, setCm);
        f_->show();
        QApplication::processEvents();
        return f_;
    }
    void Job(int id) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN,"
                            " KM_H_SUB_SKBN, KM_H_ZEI_SKBN, KM_KANMIN_SKBN, KM_H_KEIYAKU_KINGAKU, KM_H_SUM_KEIYAKU_KINGAKU,"
                            " KM_H_CHAKOU_YM) values (%1, '%1', 1, '工事%1', 'ｺｳｼﾞ', 1, '下請', '税込', '官庁', 1234000, 1234000, '202304')")
                 .arg(id));
    }
    RecordingMessages msgs_;
    QPointer<TMaster_Kouji_InputForm> f_;
};

TEST_F(KoujiFormTest, LoadsThousandYenAndComputesTheTotal) {
    Job(3);
    auto* f = Open("U", 3);
    EXPECT_EQ(f->Senen[kSenKeiyaku]->text(), "1,234");
    EXPECT_EQ(f->YmYear[kYmChakou]->currentText(), "2023");
    EXPECT_EQ(f->YmMonth[kYmChakou]->currentText(), "04");
    EXPECT_TRUE(f->KM_H_SUB_SKBN_RadioButton2->isChecked());
    EXPECT_TRUE(f->KM_KANMIN_SKBN_RadioButton1->isChecked());
    f->Senen[kSenTsuika1]->setText("66");
    f->ShowPage(0);
    f->ShowSubPage(2);
    f->Senen[kSenTsuika2]->setFocus();
    QApplication::processEvents();
    f->SenenSumRecalc();
    EXPECT_EQ(f->Senen[kSenSum]->text(), "1,300");
    // The side menu of a stored job: every page.
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    EXPECT_TRUE(f->SpeedButton3->isEnabled());
    EXPECT_TRUE(f->SpeedButton16->isEnabled());
}


// The amounts format on leaving the same whether their figures were typed in
// half width or pasted in full width; text that is no number stays
// unformatted for the save to refuse (in half width, as every field of
// figures takes what goes into it).
TEST_F(KoujiFormTest, AmountsLeftAreShownWithSeparatorsAlsoFromFullWidthDigits) {
    Job(3);
    auto* f = Open("U", 3);
    const struct {
        const char* name;
        QLineEdit* edit;
    } fields[] = {{"契約金額", f->KM_KEIYAKU_KINGAKU_Edit},
                  {"追加金額1", f->Senen[kSenTsuika1]},
                  {"見積金額", f->EstAmount[0]}};
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12345", "12,345"}, {"１２３４５", "12,345"}, {"－１，５００", "-1,500"}, {"１２ａ", "12a"}};
    for (const auto& fld : fields) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fld.name) + " / " + c.typed);
            fld.edit->setText(QString::fromUtf8(c.typed));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(fld.edit, &out);
            EXPECT_EQ(fld.edit->text().toStdString(), c.shown);
        }
    }
}

// Whether a button is drawn with red text (the chosen sub-page's mark).
bool DrawnRed(QWidget* b) {
    const QImage img = b->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
    return false;
}

// The chosen sub-page's button is bold red while it can be clicked; on
// another page it is disabled and drawn so, as the other four are, and it is
// marked again when the job information page comes back.
TEST_F(KoujiFormTest, ChosenSubPageButtonLooksDisabledOnAnotherPage) {
    Job(3);
    auto* f = Open("R", 3);
    QPushButton* subs[5] = {f->plButton23, f->plButton24, f->plButton20, f->plButton25, f->plButton26};
    const auto red = [&] {
        QString s;
        for (QPushButton* b : subs) s += QString::number(int(b->isEnabled())) + (DrawnRed(b) ? "r " : "- ");
        return s.trimmed().toStdString();
    };
    f->plButton26->click();
    QApplication::processEvents();
    EXPECT_EQ(red(), "1- 1- 1- 1- 1r");
    f->SpeedButton3->click();
    QApplication::processEvents();
    EXPECT_EQ(red(), "0- 0- 0- 0- 0-");
    f->SpeedButton1->click();
    QApplication::processEvents();
    EXPECT_EQ(red(), "1- 1- 1- 1- 1r");
}

// Tab reaches every field of the basic page in the order they stand, the
// customer picker (the customer is required) and the choices among them,
// the site's address before the office's, and wraps from the office fax.
TEST_F(KoujiFormTest, TabGoesThroughTheBasicPageAndWraps) {
    auto* f = Open("I", 0);
    f->activateWindow();
    f->KM_NAME_Edit->setFocus();
    QApplication::processEvents();
    const QList<QWidget*> order{f->KM_KANA_Edit, f->KM_H_NAME_Edit, f->CM_plButton, f->KM_ORDER_NAME_Edit,
                                f->KM_H_ORDER_NAME_Edit, f->KM_MOTOUKE_NAME_Edit, f->KM_SEKOUSYA_NAME_Edit,
                                f->KM_H_JV_SKBN_CheckBox, f->KM_JUTAKU_YMD_MaskEdit, f->KM_KANMIN_SKBN_RadioButton1,
                                f->KM_H_SUB_SKBN_RadioButton1, f->KM_H_ZEI_SKBN_RadioButton1, f->KM_H_KENCHIKU_ComboBox,
                                f->KM_H_KEN_GENBA_Edit, f->KM_H_SHI_GENBA_Edit, f->KM_POSTNO_GENBA_Edit,
                                f->KM_ADS1_GENBA_Edit, f->KM_ADS2_GENBA_Edit, f->KM_TEL_GENBA_Edit, f->KM_FAX_GENBA_Edit,
                                f->KM_POSTNO_Edit, f->KM_ADS1_Edit, f->KM_ADS2_Edit, f->KM_TEL_Edit, f->KM_FAX_Edit,
                                f->KM_NAME_Edit};
    for (QWidget* want : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), want) << want->objectName().toStdString();
    }
    // Enter on the focused picker opens the customer picker.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->CM_plButton);
    bool picked = false;
    WhenModal([&](QWidget* w) {
        picked = true;
        w->close();
    });
    QTest::keyClick(f->CM_plButton, Qt::Key_Return);
    test::RunUntil([&] { return picked; });
    EXPECT_TRUE(picked);
}

TEST_F(KoujiFormTest, TabWrapsOnTheBasicPage) {
    auto* f = Open("I", 0);
    f->KM_FAX_Edit->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(f->KM_FAX_Edit, &tab);
    EXPECT_EQ(QApplication::focusWidget(), f->KM_NAME_Edit);
}

// Each address block's postal buttons fill their own block: "〒→住所"
// splits the address over the two lines, "住所→〒" takes the code of the
// first line; the other block stays as it was.
TEST_F(KoujiFormTest, PostalButtonsFillTheirOwnAddressBlock) {
    Exec("insert into ZIP values (13,'東京都','1006090','東京都千代田区大手町１丁目１番１号大手町フィナンシャルシティ','')");
    Exec("insert into ZIP values (13,'東京都','1000002','東京都千代田区皇居外苑','')");
    auto* f = Open("I", 0);
    struct Block {
        QLineEdit *zip, *a1, *a2;
        TplButton *zipToAddress, *addressToZip;
        QLineEdit *otherZip, *otherA1;
    };
    const Block blocks[] = {
        {f->KM_POSTNO_Edit, f->KM_ADS1_Edit, f->KM_ADS2_Edit, f->ZipCodeToAddressplButton,
         f->AddressToZipCodeplButton, f->KM_POSTNO_GENBA_Edit, f->KM_ADS1_GENBA_Edit},
        {f->KM_POSTNO_GENBA_Edit, f->KM_ADS1_GENBA_Edit, f->KM_ADS2_GENBA_Edit, f->ZipCodeToGENBAAddressplButton,
         f->AddressToGENBAZipCodeplButton, f->KM_POSTNO_Edit, f->KM_ADS1_Edit},
    };
    for (const Block& b : blocks) {
        for (QLineEdit* e : {b.zip, b.a1, b.a2, b.otherZip, b.otherA1}) e->clear();
        b.zip->setText("100-6090");
        b.zipToAddress->click();
        EXPECT_EQ(b.a1->text(), QStringLiteral("東京都千代田区大手町１丁目１番１号大手町フィ"));
        EXPECT_EQ(b.a2->text(), QStringLiteral("ナンシャルシティ"));
        b.a1->setText(QStringLiteral("東京都千代田区皇居外苑"));
        b.a2->clear();
        b.addressToZip->click();
        EXPECT_EQ(b.zip->text(), "100-0002");
        EXPECT_EQ(b.a1->text(), QStringLiteral("東京都千代田区皇居外苑"));
        EXPECT_EQ(b.otherZip->text(), "");
        EXPECT_EQ(b.otherA1->text(), "");
    }
}

// The kana field: half-width kana typed in it is kept half width when it is
// left (full-width kana typed is converted).
TEST_F(KoujiFormTest, KanaFieldIsMadeHalfWidthWhenLeft) {
    auto* f = Open("I", 0);
    f->activateWindow();
    f->KM_KANA_Edit->setFocus();
    QApplication::processEvents();
    f->KM_KANA_Edit->setText(QStringLiteral("コウジ"));
    f->KM_NAME_Edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->KM_KANA_Edit->text(), QStringLiteral("ｺｳｼﾞ"));
}

TEST_F(KoujiFormTest, NewJobWithCustomerPresetIsSaved) {
    Exec("insert into LIST(LIST_ID, LIST_ITEM_ID, LIST_ITEM_NAME) values (1, 1, '施工計画書')");
    auto* f = Open("I", 0, 1, 1);
    EXPECT_EQ(f->Wk_CM_NAME_Edit->text(), QStringLiteral("山田工務店"));
    EXPECT_EQ(f->KM_SEKOUSYA_NAME_Edit->text(), QStringLiteral("山田工務店"));
    EXPECT_FALSE(f->CM_plButton->isEnabled());
    EXPECT_EQ(f->DocPaper[0]->currentText(), QStringLiteral("施工計画書"));
    EXPECT_EQ(f->KM_CODE_Edit->text(), QStringLiteral("新規登録中"));
    f->KM_NAME_Edit->setText(QStringLiteral("新しい工事"));
    f->KM_KANA_Edit->setText(QStringLiteral("ｱﾀﾗｼｲ"));
    f->YmMonth[kYmKansei]->setEditText("5");  // a month without a year
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.messages, QStringList{QStringLiteral("完成年月の年を入力して下さい。")});
    EXPECT_EQ(f->CurrentSubPage(), 1);
    f->YmYear[kYmKansei]->setEditText("2025");
    LastID_KM = 0;
    f->Save_SpeedButton->click();
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(LastID_KM, 1);
    EXPECT_EQ(Scalar("select KM_H_KANSEI_YM from MASTER_KOUJI where KM_ID = 1"), "202505");
    EXPECT_EQ(Scalar("select KM_CMID from MASTER_KOUJI where KM_ID = 1"), "1");
    EXPECT_EQ(Scalar("select KMD_PAPER01 from MASTER_KOUJI_DOCUMENT where KMD_KMID = 1"), QStringLiteral("施工計画書"));
}

// A field the save's check refuses is focused ready to be typed over: a
// text field with its text selected, a date with the caret at its start (the
// caret was left at the end, so the typed figures went nowhere).
TEST_F(KoujiFormTest, FieldRefusedByTheCheckIsTypedOverWhole) {
    const struct {
        const char* name;
        const char* mail;
        const char* date;
        QString message, focused, selected;
        int cursor;
        const char* typed;
        QString result;
    } cases[] = {
        {"mail address", "abc@", "", QStringLiteral("現場担当者1に正しいメールアドレスを入力して下さい。"),
         "KM_TANTOSYA_MAIL_Edit", "abc@", 4, "a@example.jp", "a@example.jp"},
        {"order date", "", "2026/13/45", QStringLiteral("受注日に正しい日付を入力して下さい。"),
         "KM_JUTAKU_YMD_MaskEdit", "", 0, "20261205", "2026/12/05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgs_.messages.clear();
        auto* f = Open("I", 0, 1, 1);
        f->activateWindow();
        f->KM_NAME_Edit->setText(QStringLiteral("新しい工事"));
        f->KM_KANA_Edit->setText(QStringLiteral("ｱﾀﾗｼｲ"));
        f->KM_TANTOSYA_MAIL_Edit->setText(QString::fromUtf8(c.mail));
        f->KM_JUTAKU_YMD_MaskEdit->setText(QString::fromUtf8(c.date));
        f->KM_NAME_Edit->setFocus();
        QApplication::processEvents();
        f->Save_SpeedButton->click();
        QApplication::processEvents();
        EXPECT_EQ(msgs_.messages.value(0), c.message);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->objectName(), c.focused);
        EXPECT_EQ(edit->selectedText(), c.selected);
        if (c.selected.isEmpty()) EXPECT_EQ(edit->cursorPosition(), c.cursor);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), c.result);
        f->close();
    }
}

// 受注日 "･･･" → 設定 in a job opened from the job list: the picked date is
// shown and stored, and the picker and the form close without harm.
TEST_F(KoujiFormTest, DateButtonFromTheListSetsTheDateAndTheJobStoresIt) {
    Job(3);
    TFRM_WK_Book_KoujiMainFrame list;
    list.FormFieldClear(QStringLiteral("D"));
    list.LoadAll();
    ASSERT_TRUE(list.SelectRowByID(3));
    QString shown;
    QPointer<QDialog> form, picker;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TMaster_Kouji_InputForm*>(w);
        ASSERT_NE(f, nullptr);
        form = f;
        f->Update_SpeedButton->click();  // 編集（F2）
        WhenModal([&](QWidget* w2) {
            auto* p = qobject_cast<TY_DateGetForm*>(w2);
            ASSERT_NE(p, nullptr);
            picker = p;
            p->MonthCalendar1->setSelectedDate(QDate(2024, 6, 3));
            test::ScreenShot("job_form_date_picker");
            p->Button1->click();  // 設定
        });
        f->plButton4->click();
        shown = f->KM_JUTAKU_YMD_MaskEdit->text();
        f->Save_SpeedButton->click();
    });
    list.Update_SpeedButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.data(), nullptr);
    EXPECT_EQ(picker.data(), nullptr);
    EXPECT_EQ(shown, "2024/06/03");
    EXPECT_EQ(Scalar("select KM_JUTAKU_YMD from MASTER_KOUJI where KM_ID = 3"), "2024/06/03");
}

// Opened on the documents page (from a work slip), the form has no side menu
// and is narrower by the menu's width than it opens on the job information.
TEST_F(KoujiFormTest, DocumentsPageWithoutSideMenu) {
    Job(3);
    int fullWidth = 0, menuWidth = 0, fullHeight = 0;
    {
        auto* whole = Open("U", 3, 1);
        EXPECT_TRUE(whole->Panel40->isVisible());
        fullWidth = whole->width();
        fullHeight = whole->height();
        menuWidth = whole->Panel40->width();
        whole->Cancel_SpeedButton->setVisible(false);
        whole->close();
        QApplication::processEvents();
        delete f_.data();
    }
    EXPECT_EQ(fullWidth, 1000);
    EXPECT_EQ(menuWidth, 170);
    auto* f = Open("U", 3, 3);
    QApplication::processEvents();
    EXPECT_FALSE(f->Panel40->isVisible());
    EXPECT_EQ(f->CurrentSubPage(), 3);
    EXPECT_EQ(f->width(), 830);
    EXPECT_EQ(f->width(), fullWidth - menuWidth);
    EXPECT_EQ(f->height(), fullHeight);
}

TEST_F(KoujiFormTest, EstimateFileOpensOnlyAnExistingFileAfterAsking) {
    Job(3);
    auto* f = Open("R", 3, 2);
    QApplication::processEvents();
    EXPECT_EQ(f->CurrentPage(), 3);
    EXPECT_TRUE(f->EstimateLoaded());
    EXPECT_EQ(f->EstAmount[0]->text(), "0");
    EXPECT_TRUE(f->plButton7->isEnabled());  // usable in view mode
    QStringList opened;
    auto prev = SetShellOpenHook([&](const QString& u) { opened << u; return true; });
    f->plButton7->click();
    EXPECT_EQ(msgs_.messages.value(0), QStringLiteral("見積書ファイルをリンクしてください。"));
    QTemporaryDir dir;
    f->KMM_FILE_PATH_Edit->setText(dir.path() + "/missing.xlsx");
    f->plButton7->click();
    EXPECT_TRUE(msgs_.messages.value(1).startsWith(QStringLiteral("見積書ファイルが見つかりません。")));
    f->KMM_FILE_PATH_Edit->setText(dir.path());  // a folder is no file
    f->plButton7->click();
    EXPECT_EQ(msgs_.messages.size(), 3);
    QFile file(dir.path() + "/見積.xlsx");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    f->KMM_FILE_PATH_Edit->setText(file.fileName());
    msgs_.answers = {false};
    f->plButton7->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(msgs_.questions.size(), 1);
    f->plButton7->click();  // Yes
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("file://"));
    SetShellOpenHook([&](const QString&) { return false; });
    f->plButton7->click();
    EXPECT_TRUE(msgs_.messages.last().startsWith(QStringLiteral("見積書ファイルを開けませんでした。")));
    SetShellOpenHook(prev);
}

TEST_F(KoujiFormTest, SearchByCustomerListsItsContinuingJobs) {
    Job(3);
    Job(4);
    Exec("update MASTER_KOUJI set KM_KEIZOKU_IKBN = 0 where KM_ID = 4");
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN) values (5, '5', 5, 'x', 'x', 1)");
    const QList<QStringList> rows = KoujiRowsOfCustomer(1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "3");
    auto* d = new TMaster_Kouji_Serch_ByCMForm;
    d->StCmID = 1;
    d->DataRead();
    d->Gr1->SetRow(1);
    Kensaku_KM_OK = false;
    d->Take();
    EXPECT_TRUE(Kensaku_KM_OK);
    EXPECT_EQ(d->RetKmID, 3);
    EXPECT_EQ(dtMaster_Kouji.KM_NAME, QStringLiteral("工事3"));
    d->StCmID = 9;
    d->DataRead();
    EXPECT_EQ(d->Gr1->Cells(2, 1), QStringLiteral("データはありません"));
    delete d;
}

// At the keyboard: Down to the job, Enter takes it (Enter did nothing and
// no button takes the focus, so only the mouse could take a job).
TEST_F(KoujiFormTest, SearchByCustomerTakesTheJobWithEnter) {
    Job(3);
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_KEIZOKU_IKBN) values (6, '6', 1, '工事6', 'ｺｳｼﾞ6', 1)");
    WhenModalIs<TMaster_Kouji_Serch_ByCMForm>([&](TMaster_Kouji_Serch_ByCMForm* d) {
        QApplication::processEvents();
        d->Gr1->setFocus();
        QTest::keyClick(d->Gr1, Qt::Key_Down);
        QTest::keyClick(d->Gr1, Qt::Key_Return);
    });
    Kensaku_KM_OK = false;
    auto* d = new TMaster_Kouji_Serch_ByCMForm;
    const int taken = d->Execute(1);
    EXPECT_TRUE(Kensaku_KM_OK);
    EXPECT_EQ(taken, 6);
}

// The connection is lost while the search is open: taking the job (取込 or
// Enter) fails on the database, the user gets the general error message, and
// the search stays open; once the connection is back the same job is taken
// and the search closes with it (the failure left the search's exec() and
// took the program down as it closed).
TEST_F(KoujiFormTest, SearchByCustomerGoesOnAfterADatabaseFailure) {
    Job(3);
    struct Case {
        const char* what;
        const char* shot;  // screen pictures under a real X server
        std::function<void(TMaster_Kouji_Serch_ByCMForm*)> take;
        std::function<QWidget*(TMaster_Kouji_Serch_ByCMForm*)> receiver;
    };
    const Case cases[] = {
        {"取込", "button", [](TMaster_Kouji_Serch_ByCMForm* d) { QTest::mouseClick(d->Ref_SpeedButton, Qt::LeftButton); },
         [](TMaster_Kouji_Serch_ByCMForm* d) -> QWidget* { return d->Ref_SpeedButton; }},
        {"Enter", "enter",
         [](TMaster_Kouji_Serch_ByCMForm* d) {
             d->Gr1->setFocus();
             QTest::keyClick(d->Gr1, Qt::Key_Return);
         },
         [](TMaster_Kouji_Serch_ByCMForm* d) -> QWidget* { return d->Gr1; }},
    };
    for (const Case& c : cases) {
        ProgramMessageBoxes boxes;
        QStringList seen;
        bool openAfter = false;
        AnswerModals answer([&](QWidget* w) {
            if (auto* m = qobject_cast<QMessageBox*>(w)) {
                seen << m->text();
                ScreenShot(QStringLiteral("job_search_failed_take_%1").arg(c.shot));
                m->button(QMessageBox::Ok)->click();
            }
        });
        WhenModalIs<TMaster_Kouji_Serch_ByCMForm>([&](TMaster_Kouji_Serch_ByCMForm* d) {
            QApplication::processEvents();
            d->Gr1->SetRow(1);
            UBRAData->UbraIBDatabase.close();  // the connection is lost
            {
                ThrownThroughQt thrown(c.receiver(d));
                c.take(d);
            }
            RunUntil([&] { return !seen.isEmpty() && QApplication::activeModalWidget() == d; });
            openAfter = d->isVisible();
            ScreenShot(QStringLiteral("job_search_after_failed_take_%1").arg(c.shot));
            UBRAData->UbraIBDatabase.open();
            c.take(d);
        });
        Kensaku_KM_OK = false;
        auto* d = new TMaster_Kouji_Serch_ByCMForm;
        EXPECT_EQ(d->Execute(1), 3) << c.what;
        QApplication::processEvents();
        EXPECT_TRUE(Kensaku_KM_OK) << c.what;
        EXPECT_TRUE(openAfter) << c.what;
        EXPECT_EQ(seen, QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"})
            << c.what;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KoujiFormTest, CheckListJoinsCheckedDocumentsInOrder) {
    Exec("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA) values (3, '3', 1, 'x', 'x')");
    Exec("insert into MASTER_KOUJI_DOCUMENT(KMD_KMID, KMD_PAPER01, KMD_PAPER02, KMD_PAPER03, KMD_PAPER05)"
         " values (3, 'A', 'B', '', 'E')");
    auto* d = new TY_CheckList_MasterForm;
    QPointer<TY_CheckList_MasterForm> guard = d;
    QStringList result;
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(d->CheckListBox1->count(), 3);
        d->CheckListBox1->item(0)->setCheckState(Qt::Checked);
        d->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        d->SpeedButton1->click();
    });
    result << d->ListGet(1, 3, QStringLiteral("工事x"));
    EXPECT_EQ(result, QStringList{QStringLiteral("A　E")});
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KoujiFormTest, StatementEditsTheKindsOfWorkAndKeepsTheTypedKind) {
    ASSERT_TRUE(ListSave(kList_BuildingWork.id, {"建築一式"}));
    RecordingMessages rec;
    TMaster_Kouji_KeirekiForm k;
    k.show();
    QApplication::processEvents();
    ASSERT_TRUE(k.KM_plButton->isVisible());
    EXPECT_EQ(k.KM_plButton->text(), QStringLiteral("･･･"));
    k.ComboBox_KM_H_KENCHIKU->setEditText(QStringLiteral("電気"));
    QString title;
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, &title] {
        auto* f = qobject_cast<TY_TextFileEditor_ForTABLEForm*>(QApplication::activeModalWidget());
        if (!f || f->LockGuard()->Timer_HA()->isActive()) return;
        t->stop();
        t->deleteLater();
        title = f->Title_Label->text();
        f->Memo1->setPlainText(QStringLiteral("建築一式\n電気工事\n管工事"));
        f->Save_SpeedButton->click();
    });
    t->start();
    k.KM_plButton->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(title, QStringLiteral("建築工事の種類リスト の編集"));
    EXPECT_EQ(rec.notices, QStringList{QStringLiteral("登録しました。")});
    QStringList items;
    for (int i = 0; i < k.ComboBox_KM_H_KENCHIKU->count(); ++i) items << k.ComboBox_KM_H_KENCHIKU->itemText(i);
    EXPECT_EQ(items, (QStringList{"建築一式", "電気工事", "管工事"}));
    EXPECT_EQ(k.ComboBox_KM_H_KENCHIKU->currentText(), QStringLiteral("電気"));
}

// A job of the construction records with its work-history columns filled.
constexpr const char* kRecordsJob3Sql =
    "insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_H_NAME, KM_H_ORDER_NAME, KM_H_SUB_SKBN,"
    " KM_H_KENCHIKU, KM_H_ZEI_SKBN, KM_H_KANSEI_YM, KM_H_SUM_KEIYAKU_KINGAKU) values"
    " (3, '3', 1, 'x', 'x', '本社改修', '東西商事', '元請', '建築一式', '税抜', '202401', 5000000)";

// The construction records list shown and loaded without a start period.
void ShowRecordsOfEveryStart(TMaster_Kouji_JitsusekiForm& j) {
    j.show();
    QApplication::processEvents();
    j.KM_H_CHAKOU_YM_ComboBox1->setEditText(QString());
    j.Reload();
}

// A kind of building work pasted longer than the jobs' column: the list
// finds no job; its statement used to fail with the general error.
TEST_F(KoujiFormTest, AKindOfWorkLongerThanTheColumnFindsNothing) {
    Exec(kRecordsJob3Sql);
    TMaster_Kouji_KeirekiForm k;
    k.show();
    QApplication::processEvents();
    for (QCheckBox* c : k.CheckBox) c->setChecked(false);
    k.ComboBox_KM_H_KENCHIKU->lineEdit()->clear();
    k.ComboBox_KM_H_KENCHIKU->lineEdit()->insert(QString(43, QChar(0x5EFA)));  // 建 × 43, as pasted
    EXPECT_EQ(k.ComboBox_KM_H_KENCHIKU->currentText(), QString(40, QChar(0x5EFA)));
    k.Reload();
    EXPECT_TRUE(k.Rows.isEmpty());
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join(" / ").toStdString();
}

// The records list's period boxes take a year of four figures and a month
// of two: a longer text typed made the list's statement fail.
TEST_F(KoujiFormTest, RecordsPeriodBoxesTakeNoMoreThanAYearAndAMonth) {
    TMaster_Kouji_JitsusekiForm j;
    j.show();
    QApplication::processEvents();
    for (QComboBox* c : {j.KM_H_CHAKOU_YM_ComboBox1, j.KM_H_KANSEI_YM_ComboBox1}) {
        c->lineEdit()->clear();
        QTest::keyClicks(c->lineEdit(), "202300000");
        EXPECT_EQ(c->currentText(), "2023");
    }
    j.KM_H_CHAKOU_YM_ComboBox2->lineEdit()->clear();
    QTest::keyClicks(j.KM_H_CHAKOU_YM_ComboBox2->lineEdit(), "123");
    EXPECT_EQ(j.KM_H_CHAKOU_YM_ComboBox2->currentText(), "12");
    j.Reload();
    EXPECT_TRUE(msgs_.messages.isEmpty()) << msgs_.messages.join(" / ").toStdString();
}

TEST_F(KoujiFormTest, CorrectionsChangeOnlyTheListAndReloadRestores) {
    Exec(kRecordsJob3Sql);
    TMaster_Kouji_KeirekiForm k;
    k.show();
    QApplication::processEvents();
    for (QCheckBox* c : k.CheckBox) c->setChecked(false);
    k.ComboBox_KM_H_KENCHIKU->setEditText(QStringLiteral("建築一式"));
    k.Reload();
    ASSERT_EQ(k.Rows.size(), 4);
    k.StringGrid1->SetRow(1);
    k.SpeedButton4->click();
    EXPECT_TRUE(k.Panel_ED->isVisible());
    EXPECT_EQ(k.Label3->text(), QStringLiteral("＜工事名の修正＞"));
    EXPECT_EQ(k.Edit1->text(), QStringLiteral("本社改修"));
    EXPECT_FALSE(k.StringGrid1->isEnabled());
    k.Edit1->setText(QStringLiteral("本社ビル改修"));
    k.CorrectionRun();
    EXPECT_EQ(k.Rows[0].cells[7], QStringLiteral("本社ビル改修"));
    EXPECT_TRUE(k.StringGrid1->isEnabled());
    EXPECT_EQ(Scalar("select KM_H_NAME from MASTER_KOUJI where KM_ID = 3"), QStringLiteral("本社改修"));
    k.Reload();
    EXPECT_EQ(k.Rows[0].cells[7], QStringLiteral("本社改修"));
    EXPECT_EQ(k.Rows[3].cells[13], "5000");

    TMaster_Kouji_JitsusekiForm j;
    ShowRecordsOfEveryStart(j);
    ASSERT_TRUE(j.HasRows);
    j.StringGrid1->SetRow(1);
    emit j.StringGrid1->cellClicked(7, 1);  // the line under the list shows the cell
    EXPECT_EQ(j.Edit_GridItem->text(), QStringLiteral("東西商事"));
    j.SpeedButton4->click();
    EXPECT_EQ(j.Edit1->text(), QStringLiteral("東西商事"));
    j.Edit1->setText(QStringLiteral("東西"));
    j.CorrectionClose();  // Ｘ: nothing changes
    EXPECT_EQ(j.StringGrid1->Cells(7, 1), QStringLiteral("東西商事"));
    j.SpeedButton4->click();
    j.Edit1->setText(QStringLiteral("東西建設"));
    j.CorrectionRun();  // 実 行: the line follows the cell (it kept the old name)
    EXPECT_EQ(j.StringGrid1->Cells(7, 1), QStringLiteral("東西建設"));
    EXPECT_EQ(j.Edit_GridItem->text(), QStringLiteral("東西建設"));
}

// The lists' width menu works on the column under the pointer and rounds
// the new width (35 × 1.5 = 52.5 gives 53).
TEST_F(KoujiFormTest, TheRecordsListWidthMenuRoundsTheColumnUnderThePointer) {
    Exec(kRecordsJob3Sql);
    TMaster_Kouji_JitsusekiForm j;
    ShowRecordsOfEveryStart(j);
    ASSERT_TRUE(j.HasRows);
    j.StringGrid1->SetColWidths(7, 35);
    const QStringList items = test::RightClickMenu(j.StringGrid1, 7, 1, QStringLiteral("拡張（×1.5）"));
    EXPECT_EQ(items, (QStringList{"拡張（×1.5）", "拡張（×2）", "縮小（×0.5）"}));
    EXPECT_EQ(j.StringGrid1->ColWidths(7), 53);
}

// Opened from a work slip on the documents page, the form gives that page's
// first field the focus and its hint; the job name has neither.
TEST_F(KoujiFormTest, DocumentsPageFromASlipFocusesItsFirstField) {
    Job(3);
    // The focused field's names are read while the form lives (it frees itself once closed).
    QString focusedName, focusedParentName;
    bool focused = false;
    QString hint0, hint1;
    QColor nameColor;
    WhenModalIs<TMaster_Kouji_InputForm>([&](TMaster_Kouji_InputForm* f) {
        if (QWidget* w = f->focusWidget()) {
            focused = true;
            focusedName = w->objectName();
            focusedParentName = w->parentWidget() ? w->parentWidget()->objectName() : QString();
        }
        hint0 = f->StatusText(0);
        hint1 = f->StatusText(1);
        nameColor = InputColorOf(f->KM_NAME_Edit);
        EXPECT_EQ(f->CurrentSubPage(), 3);
        EXPECT_FALSE(f->Panel40->isVisible());
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    OpenKoujiInputForm(nullptr, "U", 3, 3, 0);
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focusedName == "DOC_PAPER01_ComboBox1" || focusedParentName == "DOC_PAPER01_ComboBox1")
        << focusedName.toStdString();
    EXPECT_EQ(hint0, QStringLiteral("提出書類：10字"));
    EXPECT_EQ(hint1, QString());
    EXPECT_EQ(nameColor, QColor(Qt::white));
}

// The contract amount in yen loses its separators while it has the focus and
// gets them back when it is left; ten digits are shown whole. The estimate's
// description names itself in the status bar.
TEST_F(KoujiFormTest, ContractAmountWithoutSeparatorsWhileFocusedAndTheEstimateMemoHint) {
    Job(3);
    Exec("update MASTER_KOUJI set KM_KEIYAKU_KINGAKU = 1234567890 where KM_ID = 3");
    auto* f = Open("U", 3);
    f->SpeedButton2->click();
    EXPECT_EQ(f->KM_KEIYAKU_KINGAKU_Edit->text(), "1,234,567,890");
    f->KM_KEIYAKU_KINGAKU_Edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->KM_KEIYAKU_KINGAKU_Edit->text(), "1234567890");
    EXPECT_EQ(f->StatusText(0), QStringLiteral("契約金額：数値10字"));
    f->KM_KEIYAKU_KINGAKU_Edit->setText("2500000");
    f->TankaPage->StringGrid1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->KM_KEIYAKU_KINGAKU_Edit->text(), "2,500,000");
    f->SpeedButton9->click();
    f->KMM_NAIYO_Memo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->StatusText(0), QStringLiteral("見積内容：桁数無制限"));
}

// The job picker: メール offered, 見積情報 (a work-area command) not.
TEST_F(KoujiFormTest, JobPickerOffersMailButNotTheEstimateSearch) {
    Job(3);
    RegisterScreens({}, {{"Kouji", [](QWidget* parent) -> QDialog* { return new TMaster_Kouji_KensakuForm(parent); }}});
    bool mail = false, estimate = true, take = false, remove = true;
    WhenModalIs<TMaster_Kouji_KensakuForm>([&](TMaster_Kouji_KensakuForm* p) {
        TFRM_WK_Book_KoujiMainFrame* f = p->FRM_WK_Book_KoujiMainFrame_K;
        mail = f->Mail_SpeedButton->isVisible();
        estimate = f->Mit_SpeedButton->isVisible();
        take = f->Ref_SpeedButton->isVisible();
        remove = f->Delete_SpeedButton->isVisible();
        p->close();
    });
    EXPECT_FALSE(PickKouji(nullptr));
    EXPECT_TRUE(mail);
    EXPECT_FALSE(estimate);
    EXPECT_TRUE(take);
    EXPECT_FALSE(remove);
    ForgetPickers();
    RegisterScreens({}, {});
}

// The job list: over the tick column's title (print panel open) a hand and
// the tick-all hint; over other titles the sort hint.
TEST_F(KoujiFormTest, JobListTitleHints) {
    Job(3);
    TFRM_WK_Book_KoujiMainFrame frame;
    QString hint;
    frame.resize(1000, 500);
    frame.FormFieldClear("D");
    frame.SetHintSink([&](const QString& t) { hint = t; });
    frame.show();
    frame.SpeedButton_ALL->click();
    frame.SpeedButtonKoujiDaichou->click();
    QApplication::processEvents();
    MouseOverCell(frame.SStringGrid, kKmColTick, 0);
    EXPECT_EQ(hint, QStringLiteral("クリックで全ての行を対象にチェックを行います。"));
    EXPECT_EQ(frame.SStringGrid->horizontalHeader()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    MouseOverCell(frame.SStringGrid, 3, 0);
    EXPECT_EQ(hint, QStringLiteral("クリックすると並び替えを行います。　　 右クリックでマウスカーソル位置の列幅を調整します。"));
    frame.close();
}

// The construction records and the work-history statement: a click on the
// tick column's title unticks every row, the next ticks them all; the mouse
// over that title shows the hand and says so. The search by customer names
// its buttons and its grid.
TEST_F(KoujiFormTest, TickTitlesAndHintsOfTheListsOfTheJobList) {
    for (int id : {3, 4})
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_H_NAME, KM_H_ORDER_NAME,"
                            " KM_H_SUB_SKBN, KM_H_KENCHIKU, KM_H_ZEI_SKBN, KM_H_KANSEI_YM, KM_H_SUM_KEIYAKU_KINGAKU,"
                            " KM_KEIZOKU_IKBN) values (%1, '%1', 1, 'x%1', 'x', '工事%1', '東西商事', '元請', '建築一式', '税抜',"
                            " '202401', 5000000, 1)")
                 .arg(id));
    auto* j = new TMaster_Kouji_JitsusekiForm;  // freed on close
    j->resize(1200, 600);
    j->show();
    QApplication::processEvents();
    j->KM_H_CHAKOU_YM_ComboBox1->setEditText(QString());
    j->Reload();
    ASSERT_EQ(j->StringGrid1->RowCount(), 3);
    MouseOverCell(j->StringGrid1, 1, 0);
    EXPECT_EQ(j->StatusText(1), QStringLiteral("クリックで全ての行を対象にチェックを行います。"));
    EXPECT_EQ(j->StringGrid1->horizontalHeader()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    MouseOverCell(j->StringGrid1, 5, 1);
    EXPECT_EQ(j->StatusText(1), QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。"));
    EXPECT_EQ(j->StringGrid1->viewport()->cursor().shape(), Qt::ArrowCursor);
    emit j->StringGrid1->titleClicked(1);
    EXPECT_EQ(j->TickedRows().size(), 0);
    EXPECT_EQ(j->StringGrid1->Cells(1, 2), QStringLiteral("☐"));
    emit j->StringGrid1->titleClicked(1);
    EXPECT_EQ(j->TickedRows().size(), 2);
    j->close();

    auto* k = new TMaster_Kouji_KeirekiForm;  // freed on close
    k->show();
    QApplication::processEvents();
    // Every title can be read whole in its column, the longer ones on two lines.
    {
        QHeaderView* h = k->StringGrid1->horizontalHeader();
        const QFontMetrics fm(h->font());
        for (int c = 0; c < k->StringGrid1->ColCount(); ++c) {
            if (k->StringGrid1->ColWidths(c) == 0) continue;
            const QStringList lines = k->StringGrid1->Cells(c, 0).split(u'\n');
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line) + 4, k->StringGrid1->ColWidths(c)) << c << " " << line.toStdString();
            EXPECT_LE(lines.size() * fm.height(), h->height()) << c;
        }
        EXPECT_EQ(k->StringGrid1->Cells(5, 0), QStringLiteral("元請\n下請"));
    }
    for (QCheckBox* c : k->CheckBox) c->setChecked(false);
    k->ComboBox_KM_H_KENCHIKU->setEditText(QStringLiteral("建築一式"));
    k->Reload();
    ASSERT_EQ(k->Rows.size(), 5);  // two jobs and the three total rows
    // Each amount shares one cell with its current-period figure.
    EXPECT_EQ(k->StringGrid1->Cells(13, 1), QStringLiteral("5,000"));
    for (int row : {1, 2, 5})
        for (int col : {13, 15}) EXPECT_EQ(k->StringGrid1->CellSpan(col, row), 2) << row << "," << col;
    MouseOverCell(k->StringGrid1, 2, 0);
    EXPECT_EQ(k->StatusText(1), QStringLiteral("クリックで全ての行を対象にチェックを行います。"));
    emit k->StringGrid1->titleClicked(2);
    EXPECT_EQ(k->Rows[0].tick, 0);
    EXPECT_EQ(k->Rows[1].tick, 0);
    EXPECT_EQ(k->Rows[4].cells[7], QStringLiteral("完成工事（合計）：0件"));
    emit k->StringGrid1->titleClicked(2);
    EXPECT_EQ(k->Rows[1].tick, 1);
    EXPECT_EQ(k->Rows[4].cells[7], QStringLiteral("完成工事（合計）：2件"));
    k->close();

    auto* d = new TMaster_Kouji_Serch_ByCMForm;
    d->StCmID = 1;
    d->show();
    QApplication::processEvents();
    MouseEnter(d->Insert_SpeedButton);
    EXPECT_EQ(d->StatusText(1), QStringLiteral("工事台帳の登録を行います。"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(d->Insert_SpeedButton, &leave);
    EXPECT_EQ(d->StatusText(1), QString());
    MouseEnter(d->Copy_SpeedButton);
    EXPECT_EQ(d->StatusText(1), QStringLiteral("選択した台帳のデータをもとに登録を行います。"));
    MouseOverCell(d->Gr1, 2, 1);
    EXPECT_EQ(d->StatusText(1), QStringLiteral("ダブルクリックで取り込みます。"));
    d->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Amounts of ten digits and more keep every digit. A job opened from the
// list, edited with F2 and saved untouched stores the three estimate
// amounts, the thousand-yen contract amounts and the contract amount in yen
// as they were; what is typed is limited to the digits, the separators not
// counted.
TEST_F(KoujiFormTest, LargeAmountsKeepEveryDigitThroughTheListEditAndSave) {
    MyPCName = "PC-A";
    Job(3);
    Exec("update MASTER_KOUJI set KM_H_KEIYAKU_KINGAKU = 999999999000, KM_H_SUM_KEIYAKU_KINGAKU = 999999999000,"
         " KM_H_CUR_KEIYAKU_KINGAKU_UCHI = 999999999000, KM_KEIYAKU_KINGAKU = 9999999999 where KM_ID = 3");
    Exec("insert into MASTER_KOUJI_MITUMORI (KMM_KMID, KMM_ID, KMM_GOUKEI_KINGAKU, KMM_ZEI_KINGAKU,"
         " KMM_MITUMORI_KINGAKU, KMM_NAIYO) values (3, 1, 234250000, 999999999, 2147483647,"
         " '解体工事' || ascii_char(13) || ascii_char(10) || '一式')");
    TFRM_WK_Book_KoujiMainFrame frame;
    frame.resize(1000, 500);
    frame.FormFieldClear("D");
    frame.show();
    frame.SpeedButton_ALL->click();
    ASSERT_EQ(frame.CurrentID(), 3);
    bool opened = false;
    WhenModal([&](QWidget* w) {
        auto* f = qobject_cast<TMaster_Kouji_InputForm*>(w);
        if (!f) {
            w->close();
            return;
        }
        opened = true;
        QTest::keyClick(f, Qt::Key_F2);
        RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
        f->SpeedButton9->click();  // 見積情報
        const QStringList est{"234,250,000", "999,999,999", "2,147,483,647"};
        const QStringList estHints{"合計金額：数値9字", "消費税：数値9字", "見積金額：数値9字"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f->EstAmount[i]->text(), est[i]);
            EXPECT_EQ(FieldHint(f->EstAmount[i]), estHints[i]);
        }
        f->EstAmount[1]->setFocus();  // separators gone while typing, the hint in the status bar
        EXPECT_EQ(f->EstAmount[1]->text(), "999999999");
        EXPECT_EQ(f->StatusText(0), "消費税：数値9字");
        EXPECT_EQ(f->StatusText(1), "消費税、見積金額の自動計算は行いません。");
        f->EstAmount[0]->setFocus();
        EXPECT_EQ(f->EstAmount[1]->text(), "999,999,999");
        f->EstAmount[0]->selectAll();
        QTest::keyClicks(f->EstAmount[0], "1234567890");
        EXPECT_EQ(f->EstAmount[0]->text(), "123456789");
        f->EstAmount[0]->selectAll();
        QTest::keyClicks(f->EstAmount[0], "234250000");

        f->SpeedButton1->click();  // 工事情報
        f->ShowSubPage(2);         // contract amounts
        const struct {
            int i;
            const char* hint;
            const char* shown;
        } senen[] = {
            {kSenKeiyaku, "契約金額：9字", "999,999,999"},
            {kSenTsuika1, "追加金額1：9字", ""},
            {kSenTsuika2, "追加金額2：9字", ""},
            {kSenTsuika3, "追加金額3：9字", ""},
            {kSenSum, "契約金額合計：9字", "999,999,999"},
            {kSenCur, "工事進行基準当期：9字", ""},
            {kSenSumUchi, "うち請負代金の額：9字", ""},
            {kSenCurUchi, "うち工事進行基準当期：9字", "999,999,999"},
        };
        for (const auto& c : senen) {
            EXPECT_EQ(FieldHint(f->Senen[c.i]), QString::fromUtf8(c.hint));
            EXPECT_EQ(f->Senen[c.i]->text(), QString::fromUtf8(c.shown)) << c.hint;
        }
        QTest::keyClicks(f->Senen[kSenTsuika1], "12345678901");
        EXPECT_EQ(f->Senen[kSenTsuika1]->text(), "123456789");
        f->Senen[kSenTsuika1]->clear();
        EXPECT_EQ(f->KM_KEIYAKU_KINGAKU_Edit->text(), "9,999,999,999");
        EXPECT_EQ(FieldHint(f->KM_KEIYAKU_KINGAKU_Edit), "契約金額：数値10字");
        QTest::keyClick(f, Qt::Key_F5);
        if (f->isVisible()) {
            ADD_FAILURE() << "not saved: " << msgs_.all.join(" / ").toStdString();
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        }
    });
    frame.Update_SpeedButton->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("保存しました。")});
    EXPECT_EQ(Scalar("select cast(KMM_GOUKEI_KINGAKU as bigint) || '|' || cast(KMM_ZEI_KINGAKU as bigint) || '|' "
                     "|| cast(KMM_MITUMORI_KINGAKU as bigint) from MASTER_KOUJI_MITUMORI where KMM_KMID = 3"),
              "234250000|999999999|2147483647");
    // The untouched estimate text keeps its CR-LF line end.
    EXPECT_EQ(Scalar("select KMM_NAIYO from MASTER_KOUJI_MITUMORI where KMM_KMID = 3"),
              QStringLiteral("解体工事\r\n一式"));
    EXPECT_EQ(Scalar("select cast(KM_H_KEIYAKU_KINGAKU as bigint) || '|' || cast(KM_H_SUM_KEIYAKU_KINGAKU as bigint)"
                     " || '|' || cast(KM_H_CUR_KEIYAKU_KINGAKU_UCHI as bigint) || '|' || "
                     "cast(KM_KEIYAKU_KINGAKU as bigint) from MASTER_KOUJI where KM_ID = 3"),
              "999999999000|999999999000|999999999000|9999999999");
    frame.close();
}


// The construction records list: the reload button reads the list again;
// the four order buttons move the selected row (the first row stays where
// it is on "up") and say so while the pointer moves over them; the prints
// (reports 27 and 28) and the CSV take the ticked rows in the new order.
TEST_F(KoujiFormTest, RecordsListRowOrderButtonsAndThePrintsAndCsvFollowTheOrder) {
    auto job = [this](int id, const char* chakou) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_H_NAME, KM_H_SUB_SKBN,"
                            " KM_KANMIN_SKBN, KM_H_CHAKOU_YM, KM_H_KANSEI_YM, KM_H_SUM_KEIYAKU_KINGAKU) values (%1, '%1', 1,"
                            " 'x%1', 'x', '工事%1', '元請', '民間', '%2', '202412', 1000000)")
                 .arg(id)
                 .arg(QString::fromLatin1(chakou)));
    };
    job(3, "202401");
    job(4, "202402");
    job(5, "202403");
    QTemporaryDir dir;
    const QString csvPath = dir.path() + "/records.csv";
    const TKoujiListDialog::SaveDialogHook prevHook =
        TKoujiListDialog::SetSaveDialogHook([&](const QString&) { return csvPath; });
    auto names = [](TMaster_Kouji_JitsusekiForm* j) {
        QStringList out;
        for (int r = 1; r < j->StringGrid1->RowCount(); ++r) out << j->StringGrid1->Cells(5, r);
        return out;
    };
    struct Step {
        const char* button;
        QStringList order;
        int row;
    } steps[] = {
        {"BitBtn2", {"工事3", "工事6", "工事5", "工事4"}, 1},  // to the top
        {"BitBtn3", {"工事3", "工事6", "工事5", "工事4"}, 1},  // the first row goes no higher
        {"BitBtn4", {"工事6", "工事3", "工事5", "工事4"}, 2},  // one down
        {"BitBtn5", {"工事6", "工事5", "工事4", "工事3"}, 4},  // to the bottom
        {"BitBtn3", {"工事6", "工事5", "工事3", "工事4"}, 3},  // one up
    };
    QStringList loaded, reloaded;
    struct Printed {
        int report;
        QStringList names;
    };
    QList<Printed> printed;
    WhenModalIs<TMaster_Kouji_JitsusekiForm>([&](TMaster_Kouji_JitsusekiForm* j) {
        j->KM_H_CHAKOU_YM_ComboBox1->setEditText(QString());
        loaded = names(j);
        job(6, "202404");
        j->Reload_SpeedButton->click();
        reloaded = names(j);
        j->StringGrid1->SetRow(4);
        for (const Step& s : steps) {
            auto* b = j->findChild<QPushButton*>(QString::fromLatin1(s.button));
            if (!b) {
                ADD_FAILURE() << s.button << " missing";
                continue;
            }
            j->SetStatusText(1, QString());
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b, &move);
            EXPECT_EQ(j->StatusText(1), QStringLiteral("順序を変更します。")) << s.button;
            b->click();
            EXPECT_EQ(names(j), s.order) << s.button;
            EXPECT_EQ(j->StringGrid1->Row(), s.row) << s.button;
        }
        emit j->StringGrid1->cellClicked(1, 2);  // 工事5 unticked
        for (QToolButton* b : {j->SpeedButton3, j->SpeedButton2}) {
            WhenNewModal([&](QWidget* w) {
                auto* p = qobject_cast<TplPrevForm1*>(w);
                if (!p) {
                    w->close();
                    return;
                }
                Printed out{p->request().PrintReportNo, {}};
                if (p->plPrev1.pageCount() > 0)
                    for (const QString& t : TextsOf(p->plPrev1.document().pages[0]))
                        if (t.startsWith(QStringLiteral("工事")) && t.size() == 3 && t[2].isDigit()) out.names << t;
                printed << out;
                p->CloseButton->click();
            });
            b->click();
        }
        j->CSV_SpeedButton->click();
        j->close();
    });
    (new TMaster_Kouji_JitsusekiForm)->Main();  // freed on close
    TKoujiListDialog::SetSaveDialogHook(prevHook);

    EXPECT_EQ(loaded, (QStringList{"工事5", "工事4", "工事3"}));
    EXPECT_EQ(reloaded, (QStringList{"工事6", "工事5", "工事4", "工事3"}));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].report, 27);
    EXPECT_EQ(printed[1].report, 28);
    for (const Printed& p : printed) EXPECT_EQ(p.names, (QStringList{"工事6", "工事3", "工事4"})) << p.report;
    QFile file(csvPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList csvNames;
    for (const QString& line : FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
        csvNames << line.section(u',', 3, 3).remove(u'"');
    EXPECT_EQ(csvNames, (QStringList{"工事名", "工事6", "工事3", "工事4"}));
    EXPECT_EQ(msgs_.notices, QStringList{QStringLiteral("作成しました。")});
}


// Enter in a search box of the job-side lists searches and keeps what was
// typed; Enter in the correction box runs the correction. It pressed the
// lists' first button, a "クリア" that emptied the period or the keyword
// (and, with the correction panel open, reloaded the list under it).
TEST_F(KoujiFormTest, EnterInTheListsSearchBoxesKeepsTheConditions) {
    Job(3);
    Exec("insert into MASTER_KOUJI_MITUMORI (KMM_KMID, KMM_ID, KMM_TEISYUTU_YMD, KMM_MITUMORI_KINGAKU, KMM_NAIYO)"
         " values (3, 1, '2024-04-20', 100000, '見積1')");
    QString period, keyword, corrected;
    bool correctionOpen = true;
    WhenModalIs<TMaster_Kouji_JitsusekiForm>([&](TMaster_Kouji_JitsusekiForm* j) {
        j->activateWindow();
        j->KM_H_CHAKOU_YM_ComboBox1->setEditText("2020");
        j->NAME_Edit->setFocus();
        QTest::keyClick(j->NAME_Edit, Qt::Key_Return);
        period = j->KM_H_CHAKOU_YM_ComboBox1->currentText();
        j->ShowCorrection(QStringLiteral("工事名 修正"), QStringLiteral("旧"),
                          [&](const QString& text) { corrected = text; });
        j->Edit1->setFocus();
        j->Edit1->setText(QStringLiteral("新しい工事名"));
        QTest::keyClick(j->Edit1, Qt::Key_Return);
        correctionOpen = j->Panel_ED->isVisible();
        j->close();
    });
    (new TMaster_Kouji_JitsusekiForm)->Main();  // freed on close
    EXPECT_EQ(period, "2020");
    EXPECT_EQ(corrected, QStringLiteral("新しい工事名"));
    EXPECT_FALSE(correctionOpen);

    int item = -1;
    QStringList listed;
    WhenModalIs<TMaster_Kouji_Mitumori_KensakuForm>([&](TMaster_Kouji_Mitumori_KensakuForm* f) {
        f->activateWindow();
        f->KensakuItem1_ComboBox->setCurrentIndex(4);  // 見積内容
        f->NAME_Edit->setFocus();
        f->NAME_Edit->setText(QStringLiteral("見積1"));
        QTest::keyClick(f->NAME_Edit, Qt::Key_Return);
        item = f->KensakuItem1_ComboBox->currentIndex();
        keyword = f->NAME_Edit->text();
        for (int r = 1; r < f->StringGrid1->RowCount(); ++r) listed << f->StringGrid1->Cells(9, r);
        f->close();
    });
    (new TMaster_Kouji_Mitumori_KensakuForm)->Main();  // freed on close
    EXPECT_EQ(item, 4);
    EXPECT_EQ(keyword, QStringLiteral("見積1"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("見積1")});
}

// The estimate search's date panel: each "･･･" opens the picker on its box's
// date (no date when the box holds none); a chosen date goes into the box,
// which takes the focus with its tenth character selected, and the list
// follows; closing the picker leaves the box as it was.
TEST_F(KoujiFormTest, EstimateSearchDateButtonsPickIntoTheirBoxes) {
    Job(3);
    for (const auto& [id, ymd] : {std::pair{1, "2024-04-20"}, std::pair{2, "2024-05-10"}})
        Exec(QStringLiteral("insert into MASTER_KOUJI_MITUMORI (KMM_KMID, KMM_ID, KMM_TEISYUTU_YMD, KMM_MITUMORI_KINGAKU,"
                            " KMM_NAIYO) values (3, %1, '%2', 100000, '見積%1')")
                 .arg(id)
                 .arg(QString::fromLatin1(ymd)));
    struct Case {
        const char* button;
        const char* box;
        const char* before;  // the box's text when the button is pressed
        const char* start;   // the picker's starting date ("" none)
        QDate pick;          // null: the picker is closed without a choice
        const char* after;
        const char* selected;  // the tenth character, selected ("" not focused)
    } cases[] = {
        {"plButton1", "Date_MaskEdit1", "2024/04/05", "2024/04/05", QDate(2024, 4, 1), "2024/04/01", "1"},
        {"plButton3", "Date_MaskEdit2", "", "", QDate(2024, 4, 30), "2024/04/30", "0"},
        {"plButton3", "Date_MaskEdit2", "2024/04/30", "2024/04/30", QDate(), "2024/04/30", ""},
    };
    struct Seen {
        QString start, after, selected;
        int selectionStart = -1;
        bool focused = false;
    };
    QList<Seen> seen;
    QStringList listed;
    WhenModalIs<TMaster_Kouji_Mitumori_KensakuForm>([&](TMaster_Kouji_Mitumori_KensakuForm* f) {
        f->KensakuAdd_Btn->click();  // ＋見積日
        for (const Case& c : cases) {
            auto* b = f->findChild<QToolButton*>(QString::fromLatin1(c.button));
            auto* box = f->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            if (!b || !box) {
                ADD_FAILURE() << c.button << " or " << c.box << " missing";
                continue;
            }
            box->setText(QString::fromLatin1(c.before));
            f->StringGrid1->setFocus();
            Seen s;
            WhenNewModal([&](QWidget* w) {
                auto* p = qobject_cast<TY_DateGetForm*>(w);
                if (!p) {
                    w->close();
                    return;
                }
                s.start = SafeDateToStr(DateGet_Today);
                if (c.pick.isNull()) {
                    p->reject();
                    return;
                }
                p->MonthCalendar1->setSelectedDate(c.pick);
                p->Button1->click();  // 設定
            });
            b->click();
            s.after = box->text();
            s.focused = f->focusWidget() == box;
            s.selected = box->selectedText();
            s.selectionStart = box->selectionStart();
            seen << s;
        }
        for (int r = 1; r < f->StringGrid1->RowCount(); ++r) listed << f->StringGrid1->Cells(9, r);
        f->close();
    });
    (new TMaster_Kouji_Mitumori_KensakuForm)->Main();  // freed on close
    ASSERT_EQ(seen.size(), std::size(cases));
    for (int i = 0; i < seen.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].start, QString::fromLatin1(c.start));
        EXPECT_EQ(seen[i].after, QString::fromLatin1(c.after));
        const bool focused = *c.selected != 0;
        EXPECT_EQ(seen[i].focused, focused);
        if (focused) {
            EXPECT_EQ(seen[i].selectionStart, 9);
            EXPECT_EQ(seen[i].selected, QString::fromLatin1(c.selected));
        }
    }
    EXPECT_EQ(listed, QStringList{QStringLiteral("見積1")});  // 2024/04/01 to 2024/04/30
}

}  // namespace
}  // namespace dovra::test
