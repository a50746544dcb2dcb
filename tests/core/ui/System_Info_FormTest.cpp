// The company-information form: view mode on the page asked for, editing
// under the lock, the tax-rate check, the save, and the style preview from
// fields that are not saved yet.
#include "core/Messages.h"
#include "core/SystemInfoSave.h"
#include "core/ui/System_Info_Form.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_OnePointHelp.h"
#include "platform/print/PrintCanvas.h"
#include "printing/Print_Seikyu.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/InvoiceFixture.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestJpegs.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

using namespace dovra;

namespace {

class System_Info_FormTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        test::AddPrintCompany();
    }
};

// Where the user's keys go: the focused widget, else the active window.
QWidget* KeyTarget() {
    QWidget* w = QApplication::focusWidget();
    return w ? w : QApplication::activeWindow();
}

// The name of the form's widget with the focus; a combo's own edit stands for the combo.
QString CompanyFormFocusName(QWidget* form) {
    QWidget* w = form->focusWidget();
    if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The "？" button of a page.
QPushButton* HelpButtonOf(TSystem_Info_Form* f, int page) {
    for (QPushButton* b : f->PageControl1->widget(page)->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("？")) return b;
    return nullptr;
}

// The form becomes the active window, as the window manager makes it.
void TakeKeys(QWidget* w) {
    w->activateWindow();
    test::RunUntil([w] { return QApplication::activeWindow() == w; });
}

// Starts editing with F2 as the user does and waits for the edit lock.
void StartEditingSystemInfo(TSystem_Info_Form* f) {
    QTest::keyClick(KeyTarget(), Qt::Key_F2);
    test::RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
}

// 設　定 on the invoice page, the file typed into the picker, Enter; the
// form gets the keys back as the window manager gives them.
void PickSealFileInPicker(TSystem_Info_Form* f, const QString& path) {
    test::WhenModalIs<QFileDialog>([path](QFileDialog* d) {
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(f->Btn_PicSet, Qt::LeftButton);
    TakeKeys(f);
}

}  // namespace

TEST_F(System_Info_FormTest, ViewModePreviewOfUnsavedSealThenEditAndSave) {
    RecordingMessages msgs;
    QPointer<TSystem_Info_Form> f = new TSystem_Info_Form;
    f->Prepare(2);
    f->show();
    test::RunUntil([&] { return f->SIMode == "U"; });
    EXPECT_EQ(f->SIMode, "U");
    EXPECT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_TRUE(f->Edit_SI_CORP_NAME->isReadOnly());
    EXPECT_EQ(f->Edit_SI_STAMP_LEFT->text(), "1820");
    EXPECT_EQ(f->Edit_SI_TAX_RATE->text(), "10");
    EXPECT_TRUE(f->Btn_Yoshiki->isEnabled());
    EXPECT_TRUE(f->ComboBox_YOSHIKI_KBN->isEnabled());
    EXPECT_FALSE(f->Btn_PicSet->isEnabled());

    // The preview reads the fields as they stand: a new seal left value moves
    // the seal in the sample before anything is saved.
    ASSERT_TRUE(test::WriteSealPicture());
    int previewed = -1;
    TInvoiceSampleInput input;
    f->OnStylePreview = [&](int kind, int style) {
        previewed = kind * 10 + style;
        input = {f->Edit_SI_SEIKYU_TITLE->text(), f->Edit_SI_STAMP_LEFT->text(), f->Edit_SI_STAMP_LEFT2->text(),
                 f->Edit_SI_STAMP_TOP->text(), f->Edit_SI_STAMP_HEN->text(), f->ComboBox_SI_TAK_IKBN->currentIndex()};
    };
    f->Edit_SI_STAMP_LEFT->setText("1500");
    f->ComboBox_YOSHIKI_KBN->setCurrentIndex(1);
    f->Btn_Yoshiki->click();
    EXPECT_EQ(previewed, 1);
    PrintCanvas prev;
    ASSERT_TRUE(PrintSeikyuSample02(prev, InvoiceSampleRequest(1, input)));
    bool seal = false;
    for (const PrintOp& op : prev.document().pages[0].ops)
        if (op.kind == PrintOpKind::Picture) seal = op.x1 == 1500 && op.y1 == 440 && op.x2 == 1710;
    EXPECT_TRUE(seal);

    // Edit: a wrong tax rate is refused, nothing written.
    f->Update_SpeedButtonClick();
    test::RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
    EXPECT_FALSE(f->Edit_SI_CORP_NAME->isReadOnly());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    f->Edit_SI_TAX_RATE->setText("abc");
    f->Save_SpeedButtonClick();
    EXPECT_TRUE(msgs.messages.contains(kTaxRateInvalidMsg));
    EXPECT_EQ(Scalar("select SI_TAX_RATE from SYSTEM_INFO"), "0.1000");
    // A full-width rate and a stamp of 0 are accepted: 8 %, the default side.
    f->Edit_SI_TAX_RATE->setText("８");
    f->Edit_SI_STAMP_HEN->setText("0");
    f->Edit_SI_CORP_NAME->setText("山田工務店");
    f->Save_SpeedButtonClick();
    test::RunUntil([&] { return f.isNull() || !f->isVisible(); });
    EXPECT_EQ(Scalar("select SI_TAX_RATE || '|' || SI_STAMP_HEN || '|' || SI_CORP_NAME from SYSTEM_INFO"),
              "0.0800|210|山田工務店");
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    if (f) delete f;
}

// Tab on the last field of a page goes back to the page's first field; the
// addressee-address choices explain themselves.
TEST_F(System_Info_FormTest, TabWrapsWithinEachPage) {
    RecordingMessages msgs;
    QStringList landed, explained;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        f->Update_SpeedButtonClick();
        struct Case {
            int page;
            QWidget* last;
        };
        for (const Case& c : {Case{0, f->CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR}, Case{1, f->Edit_SI_SHIHARAI_TITLE},
                              Case{2, f->Memo_SI_REQUEST_FOOTER}}) {
            f->ShowPage(c.page);
            c.last->setFocus();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(c.last, &tab);
            QWidget* w = f->focusWidget();
            // A combo's own edit stands for the combo.
            if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
            landed << (w ? w->objectName() : QString());
        }
        // The addressee-address choices say what "印刷しない" means.
        f->ShowPage(1);
        for (QComboBox* c : {f->ComboBox_SI_TAK_IKBN, f->ComboBox_SI_TAK_IKBN_SHR}) {
            c->setFocus();
            QApplication::processEvents();
            explained << f->StatusText(1);
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(1);
    EXPECT_EQ(landed, QStringList({"Edit_SI_CORP_NAME", "ComboBox_YOSHIKI_KBN", "Memo_SI_DIRECTION_HEADER"}));
    EXPECT_EQ(explained, QStringList({"「印刷しない」場合、請求書の宛先住所は印字されません。",
                                      "「印刷しない」場合、支払書の宛先住所は印字されません。"}));
}

// After "正しい消費税率を入力して下さい。" the rate has the focus and is the only
// field in the focus colour, whether the save was asked on its page or on
// another one: the page's first field, focused on the way back to the page
// while the box still had the keys, gets its white back, and once Tab moves
// on the colour goes with the focus (the tax boxes' panel, which the boxes
// show through).
TEST_F(System_Info_FormTest, TaxRateMessageLeavesTheFocusColourOnTheRateAlone) {
    test::ProgramMessageBoxes boxes;
    // The fields drawn in the focus colour.
    auto focusColoured = [](TSystem_Info_Form* f) {
        QStringList out;
        for (QWidget* w : f->InputFields())
            if (InputColorOf(w) == QColor(252, 232, 209)) out << w->objectName();
        return out;
    };
    for (int savedOnPage : {0, 2}) {
        SCOPED_TRACE(savedOnPage);
        QString told, focused;
        QStringList coloured, colouredAfterTab;
        test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
            TakeKeys(f);
            StartEditingSystemInfo(f);
            f->Edit_SI_TAX_RATE->setFocus();
            f->Edit_SI_TAX_RATE->setText("abc");
            if (savedOnPage != 0) f->PageButton[savedOnPage]->click();
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                told = m->text();
                QTest::keyClick(m, Qt::Key_Return);
            });
            QTest::keyClick(KeyTarget(), Qt::Key_F5);
            TakeKeys(f);  // the window manager gives the form the keys back
            focused = CompanyFormFocusName(f);
            coloured = focusColoured(f);
            QTest::keyClick(KeyTarget(), Qt::Key_Tab);
            colouredAfterTab = focusColoured(f);
            f->Cancel_SpeedButton->setVisible(false);
            f->close();
        });
        (new TSystem_Info_Form)->Main(1);
        EXPECT_EQ(told, "正しい消費税率を入力して下さい。");
        EXPECT_EQ(focused, "Edit_SI_TAX_RATE");
        EXPECT_EQ(coloured.join(' '), "Edit_SI_TAX_RATE");
        EXPECT_EQ(colouredAfterTab.join(' '), "CheckBox_SI_TAX_NOT_PRINT_IKBN CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR");
    }
}

// A page switch puts the focus on the page's first field while editing,
// wherever it was before: on "会社情報から設定" used earlier on the mail
// page, or on "設　定" after the seal picture was chosen in the file dialog;
// what is typed then lands in that field. In view mode no field of the
// pages takes the focus.
// The tax rate's hint names its length as the other fields' hints do.
TEST_F(System_Info_FormTest, TaxRateHintAndLength) {
    auto* f = new TSystem_Info_Form;
    EXPECT_EQ(FieldHint(f->Edit_SI_TAX_RATE), QStringLiteral("消費税率：5字"));
    EXPECT_EQ(FieldHint(f->Edit_SI_CORP_NAME), QStringLiteral("会社名：50字"));
    EXPECT_EQ(f->Edit_SI_TAX_RATE->maxLength(), 5);
    delete f;
}

TEST_F(System_Info_FormTest, PageSwitchFocusesThePageFirstField) {
    RecordingMessages msgs;
    QTemporaryDir dir;
    const QString jpg = dir.filePath("seal.jpg");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(jpg, "JPG"));
    QList<bool> viewFieldFocused;
    QStringList editFocus;
    QString typed;
    bool sealCopied = false;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        TakeKeys(f);
        // View mode: a style combo clicked on the invoice page, then the other pages.
        QTest::mouseClick(f->ComboBox_YOSHIKI_KBN, Qt::LeftButton);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        for (int page : {2, 0}) {
            f->PageButton[page]->click();
            viewFieldFocused << f->PageControl1->isAncestorOf(f->focusWidget());
        }

        StartEditingSystemInfo(f);
        editFocus << CompanyFormFocusName(f);
        f->PageButton[2]->click();
        editFocus << CompanyFormFocusName(f);
        QTest::mouseClick(f->Btn_DirectionFooter, Qt::LeftButton);  // 会社情報から設定
        f->PageButton[1]->click();
        editFocus << CompanyFormFocusName(f);
        // The seal picture as the user sets it: 設　定, the file typed, Enter.
        test::WhenModalIs<QFileDialog>([&](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(jpg);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(f->Btn_PicSet, Qt::LeftButton);
        TakeKeys(f);  // the window manager gives the form the keys back
        sealCopied = QFile::exists(SealPictureFile());
        f->PageButton[2]->click();
        editFocus << CompanyFormFocusName(f);
        QTest::keyClicks(KeyTarget(), "abc");
        typed = f->Memo_SI_DIRECTION_HEADER->toPlainText();
        f->PageButton[0]->click();
        editFocus << CompanyFormFocusName(f);
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(2);
    EXPECT_TRUE(sealCopied);
    EXPECT_EQ(viewFieldFocused, QList<bool>({false, false}));
    EXPECT_EQ(editFocus, QStringList({"Edit_SI_CORP_NAME", "Memo_SI_DIRECTION_HEADER", "ComboBox_YOSHIKI_KBN",
                                      "Memo_SI_DIRECTION_HEADER", "Edit_SI_CORP_NAME"}));
    EXPECT_TRUE(typed.endsWith("abc")) << typed.toStdString();
}

// A picked file the company record would drop when it is read back (not a
// picture, empty, a PNG named .jpg, a JPEG cut short) is refused with a
// message: the seal set before stays in the seal file and in the form, and
// F5 stores it, so the invoices keep their seal.
TEST_F(System_Info_FormTest, SealPickerRefusesFilesTheRecordWouldDrop) {
    test::ProgramMessageBoxes boxes;
    QTemporaryDir dir;
    const QByteArray good = QByteArray::fromStdString(test::MakeTestJpeg(40, 24));
    const QString goodFile = dir.filePath("seal.jpg");
    test::WriteFile(goodFile, good);
    QByteArray random(200, '\0');
    QRandomGenerator noise(20261216);
    for (char& c : random) c = static_cast<char>(noise.bounded(256));
    QByteArray png;
    {
        QImage blue(64, 64, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QBuffer buf(&png);
        ASSERT_TRUE(buf.open(QIODevice::WriteOnly));
        ASSERT_TRUE(blue.save(&buf, "PNG"));
    }
    const struct { const char* file; QByteArray bytes; } bad[] = {
        {"random.jpg", random},
        {"empty.jpg", QByteArray()},
        {"png.jpg", png},
        {"cut.jpg", good.left(good.size() * 2 / 3)},
    };
    constexpr int kBad = static_cast<int>(std::size(bad));
    QStringList refusals(kBad);
    QList<QByteArray> sealAfter(kBad);
    QList<QSize> shownAfter(kBad);
    QByteArray sealBefore;
    QString saved;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        TakeKeys(f);
        StartEditingSystemInfo(f);
        f->PageButton[1]->click();
        PickSealFileInPicker(f, goodFile);
        sealBefore = test::ReadFile(SealPictureFile());
        for (int i = 0; i < kBad; ++i) {
            const QString path = dir.filePath(bad[i].file);
            test::WriteFile(path, bad[i].bytes);
            test::WhenModalIs<QMessageBox>([&refusals, i](QMessageBox* m) {
                refusals[i] = m->text();
                m->done(0);
            });
            PickSealFileInPicker(f, path);
            sealAfter[i] = test::ReadFile(SealPictureFile());
            shownAfter[i] = f->Image1->pixmap().size();
        }
        test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
            saved = m->text();
            m->done(0);
        });
        QTest::keyClick(KeyTarget(), Qt::Key_F5);
    });
    (new TSystem_Info_Form)->Main(2);
    EXPECT_EQ(sealBefore, good);
    for (int i = 0; i < kBad; ++i) {
        EXPECT_EQ(refusals[i], "画像を読み込めません。JPEG形式の画像ファイルを選択してください。") << bad[i].file;
        EXPECT_EQ(sealAfter[i], good) << bad[i].file;
        EXPECT_EQ(shownAfter[i], QSize(40, 24)) << bad[i].file;
    }
    EXPECT_EQ(saved, "保存しました。");
    EXPECT_EQ(Scalar("select octet_length(SI_PIC_IMAGE_SEIKYU) from SYSTEM_INFO"), QString::number(good.size()));
    // Read back from the row, the seal is the good one.
    QFile::remove(SealPictureFile());
    ASSERT_TRUE(DataGet_SI(true));
    EXPECT_EQ(test::ReadFile(SealPictureFile()), good);
}

// A clean JPEG the program cannot read even scaled down to the seal box is
// refused with the message a file that is no JPEG gets: it would show no
// seal here and print none on the invoices. The seal set before stays. (The
// image reader's limit is lowered so that a small file stands for a photo
// too large for it.)
TEST_F(System_Info_FormTest, SealPickerRefusesAPictureTooLargeToRead) {
    test::ProgramMessageBoxes boxes;
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);  // MB; the file below needs 1.4 MB at an eighth of its size
    QTemporaryDir dir;
    const QByteArray good = QByteArray::fromStdString(test::MakeTestJpeg(40, 24));
    test::WriteFile(dir.filePath("seal.jpg"), good);
    test::WriteFile(dir.filePath("photo.jpg"), QByteArray::fromStdString(test::MakeTestJpeg(4800, 4800)));
    QString refusal, saved;
    QByteArray sealAfter;
    QSize shownAfter;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        TakeKeys(f);
        StartEditingSystemInfo(f);
        f->PageButton[1]->click();
        PickSealFileInPicker(f, dir.filePath("seal.jpg"));
        test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
            refusal = m->text();
            m->done(0);
        });
        PickSealFileInPicker(f, dir.filePath("photo.jpg"));
        sealAfter = test::ReadFile(SealPictureFile());
        shownAfter = f->Image1->pixmap().size();
        test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
            saved = m->text();
            m->done(0);
        });
        QTest::keyClick(KeyTarget(), Qt::Key_F5);
    });
    (new TSystem_Info_Form)->Main(2);
    QImageReader::setAllocationLimit(limit);
    EXPECT_EQ(refusal, "画像を読み込めません。JPEG形式の画像ファイルを選択してください。");
    EXPECT_EQ(sealAfter, good);
    EXPECT_EQ(shownAfter, QSize(40, 24));
    EXPECT_EQ(saved, "保存しました。");
    EXPECT_EQ(Scalar("select octet_length(SI_PIC_IMAGE_SEIKYU) from SYSTEM_INFO"), QString::number(good.size()));
}

// Clean JPEGs of every make replace the seal (the one of the case before)
// when picked, are shown, drawn on the style sample, and come back from the
// row after F5. A picture larger than the 90 × 90 seal box is shown fitted
// to it; a photo too large for the image reader to read whole (8000 × 8000,
// 256 MB decoded) was taken without a word and never shown nor printed.
TEST_F(System_Info_FormTest, SealPickerTakesCleanJpegsOfEveryMake) {
    using test::TestJpegKind;
    QTemporaryDir dir;
    const struct { const char* what; QByteArray bytes; QSize size; } cases[] = {
        {"plain", QByteArray::fromStdString(test::MakeTestJpeg(48, 24)), QSize(48, 24)},
        {"progressive", QByteArray::fromStdString(test::MakeTestJpeg(24, 40, TestJpegKind::Progressive)), QSize(24, 40)},
        {"cmyk", QByteArray::fromStdString(test::MakeTestJpeg(36, 36, TestJpegKind::Cmyk)), QSize(36, 36)},
        {"large", QByteArray::fromStdString(test::MakeTestJpeg(1600, 1200)), QSize(90, 67)},
        {"huge", QByteArray::fromStdString(test::MakeTestJpeg(8000, 8000)), QSize(90, 90)},
        {"tiny", QByteArray::fromStdString(test::MakeTestJpeg(1, 1)), QSize(1, 1)},
    };
    for (const auto& c : cases) {
        RecordingMessages msgs;
        const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(c.what));
        test::WriteFile(path, c.bytes);
        QByteArray sealAfterPick;
        QSize shown;
        test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
            TakeKeys(f);
            StartEditingSystemInfo(f);
            f->PageButton[1]->click();
            PickSealFileInPicker(f, path);
            sealAfterPick = test::ReadFile(SealPictureFile());
            shown = f->Image1->pixmap().size();
            QTest::keyClick(KeyTarget(), Qt::Key_F5);
        });
        (new TSystem_Info_Form)->Main(2);
        EXPECT_EQ(msgs.messages, QStringList()) << c.what;
        EXPECT_EQ(msgs.notices, QStringList({"保存しました。"})) << c.what;
        EXPECT_EQ(sealAfterPick, c.bytes) << c.what;
        EXPECT_EQ(shown, c.size) << c.what;
        EXPECT_EQ(Scalar("select octet_length(SI_PIC_IMAGE_SEIKYU) from SYSTEM_INFO"), QString::number(c.bytes.size()))
            << c.what;
        // 様式プレビュー draws it in the seal's square.
        PrintCanvas prev;
        ASSERT_TRUE(PrintSeikyuSample01(prev, InvoiceSampleRequest(0, {"請　求　書", "1820", "2670", "440", "210", 1})));
        int seals = 0;
        for (const PrintOp& op : prev.document().pages[0].ops)
            if (op.kind == PrintOpKind::Picture && !op.image.isNull() && op.y1 >= 440 && op.y2 <= 650) ++seals;
        EXPECT_EQ(seals, 1) << c.what;
        QFile::remove(SealPictureFile());
        ASSERT_TRUE(DataGet_SI(true)) << c.what;
        EXPECT_EQ(test::ReadFile(SealPictureFile()), c.bytes) << c.what;
    }
}

// The one-point help stands beside the form without taking its keys: F2
// still starts editing while it is up. Escape closes the help first (the
// form stays in edit mode, nothing asked); once the user has clicked into
// the help, Escape there closes it and the keys go back to the form.
TEST_F(System_Info_FormTest, OnePointHelpLeavesTheKeysWithTheForm) {
    RecordingMessages msgs;
    msgs.defaultAnswer = false;
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);
    struct Seen {
        bool helpShown = false, editing = false, helpHadKeys = false, helpAfterEsc = true, formAfterEsc = false,
             ownedByForm = false;
        QWidget* activeAfterEsc = nullptr;
    };
    Seen view, clicked;
    QWidget* form = nullptr;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        form = f;
        TakeKeys(f);
        HelpButtonOf(f, 1)->click();
        QApplication::processEvents();
        view.helpShown = help.isVisible();
        // For the program's input the help is the form's (the modal form does
        // not block it); the window manager stacks it as one of the main
        // window's, beside the form.
        view.ownedByForm = help.windowHandle() && help.windowHandle()->type() == Qt::Tool &&
                           help.windowHandle()->transientParent() == f->windowHandle();
        StartEditingSystemInfo(f);
        view.editing = !f->Edit_SI_CORP_NAME->isReadOnly();
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        view.helpAfterEsc = help.isVisible();
        view.formAfterEsc = f->isVisible() && !f->Edit_SI_CORP_NAME->isReadOnly();
        view.activeAfterEsc = QApplication::activeWindow();

        f->PageButton[2]->click();
        HelpButtonOf(f, 2)->click();
        clicked.helpShown = help.isVisible();
        help.activateWindow();  // the user clicks into the page
        QApplication::processEvents();
        clicked.helpHadKeys = QApplication::activeWindow() == &help;
        QTest::keyClick(KeyTarget(), Qt::Key_Escape);
        clicked.helpAfterEsc = help.isVisible();
        clicked.formAfterEsc = f->isVisible() && !f->Edit_SI_CORP_NAME->isReadOnly();
        QApplication::processEvents();
        clicked.activeAfterEsc = QApplication::activeWindow();
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(2);
    Y_OnePointHelpForm = prevHelp;
    EXPECT_TRUE(view.helpShown);
    EXPECT_TRUE(view.ownedByForm);
    EXPECT_TRUE(view.editing);  // F2 reached the form
    EXPECT_FALSE(view.helpAfterEsc);
    EXPECT_TRUE(view.formAfterEsc);
    EXPECT_EQ(view.activeAfterEsc, form);
    EXPECT_TRUE(clicked.helpShown);
    EXPECT_TRUE(clicked.helpHadKeys);
    EXPECT_FALSE(clicked.helpAfterEsc);
    EXPECT_TRUE(clicked.formAfterEsc);
    EXPECT_EQ(clicked.activeAfterEsc, form);
    EXPECT_TRUE(msgs.questions.isEmpty()) << msgs.questions.join(" / ").toStdString();
}

// Enter in a field does nothing, on every page and in both modes: no push
// button of the form (様式プレビュー, 設　定, クリア, 会社情報から設定) is
// the default that Enter would press. A focused 様式プレビュー still takes
// Enter as the user means it.
TEST_F(System_Info_FormTest, EnterInAFieldPressesNoButton) {
    RecordingMessages msgs;
    msgs.defaultAnswer = false;
    QStringList previews;  // kind and style of each preview asked for
    QStringList enteredIn;
    bool openAfterEnters = false;
    int previewsBeforeButton = -1;
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        f->OnStylePreview = [&](int kind, int style) { previews << QStringLiteral("%1/%2").arg(kind).arg(style); };
        TakeKeys(f);
        // View mode on the invoice page: the keys are the form's.
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        enteredIn << QStringLiteral("view");
        StartEditingSystemInfo(f);
        struct Field {
            int page;
            QWidget* w;
        };
        for (const Field& c : {Field{1, f->ComboBox_YOSHIKI_KBN}, Field{1, f->ComboBox_SI_TAK_IKBN},
                               Field{1, f->Edit_SI_SEIKYU_TITLE}, Field{1, f->Edit_SI_STAMP_TOP},
                               Field{1, f->Edit_SI_BANK_NAME1}, Field{1, f->Edit_SI_BANK_NUMBER2},
                               Field{1, f->ComboBox_YOSHIKI_KBN_SHR}, Field{1, f->Edit_SI_SHIHARAI_TITLE},
                               Field{0, f->Edit_SI_CORP_NAME}, Field{0, f->Edit_SI_TAX_RATE},
                               Field{0, f->CheckBox_SI_TAX_NOT_PRINT_IKBN}}) {
            f->PageButton[c.page]->click();
            c.w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
            QTest::keyClick(KeyTarget(), Qt::Key_Enter, Qt::KeypadModifier);
            enteredIn << c.w->objectName();
        }
        openAfterEnters = f->isVisible();
        previewsBeforeButton = int(previews.size());
        f->PageButton[1]->click();
        f->ComboBox_YOSHIKI_KBN->setCurrentIndex(2);
        f->Btn_Yoshiki->setFocus(Qt::TabFocusReason);
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(2);
    EXPECT_EQ(enteredIn.size(), 12);
    EXPECT_TRUE(openAfterEnters);
    EXPECT_EQ(previewsBeforeButton, 0);
    EXPECT_EQ(previews, QStringList({"0/2"}));
    EXPECT_TRUE(msgs.all.isEmpty()) << msgs.all.join(" / ").toStdString();
}

// The panel of the two tax check boxes shows the focus colour while one of
// them has the focus and white when the focus leaves; in view mode it is
// grey.
TEST_F(System_Info_FormTest, TaxBoxesColourTheirPanel) {
    RecordingMessages msgs;
    const QColor grey(232, 231, 233);
    QColor inView;
    QStringList seen;  // where the focus is: panel colour
    auto name = [](const QColor& c) {
        return c == QColor(252, 232, 209) ? "focus" : c == QColor(255, 255, 255) ? "white" : "other";
    };
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        TakeKeys(f);
        inView = InputColorOf(f->Panel_Tax);
        StartEditingSystemInfo(f);
        f->Edit_SI_TAX_RATE->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(KeyTarget(), Qt::Key_Tab);
            seen << CompanyFormFocusName(f) + ":" + name(InputColorOf(f->Panel_Tax));
        }
        f->Cancel_SpeedButton->setVisible(false);
        f->close();
    });
    (new TSystem_Info_Form)->Main(1);
    EXPECT_EQ(inView, grey);
    EXPECT_EQ(seen, QStringList({"CheckBox_SI_TAX_NOT_PRINT_IKBN:focus", "CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR:focus",
                                 "Edit_SI_CORP_NAME:white"}));
}

// Saves the form's three pages as PNG into $DOVRA_SHOT_DIR (default /tmp).
TEST_F(System_Info_FormTest, DISABLED_Screenshots) {
    const QString dir = qEnvironmentVariable("DOVRA_SHOT_DIR", "/tmp");
    auto* f = new TSystem_Info_Form;
    f->Prepare(1);
    f->show();
    test::RunUntil([&] { return f->SIMode == "U"; });
    for (int i = 0; i < 3; ++i) {
        f->ShowPage(i);
        f->grab().save(dir + QStringLiteral("/system_info_page%1.png").arg(i + 1));
    }
    delete f;
}

// 設　定 and クリア change the seal file at once (the samples draw it); an edit
// left with 中止 puts back the seal the row holds, so the samples and the
// printed documents do not keep a seal that was never saved.
TEST_F(System_Info_FormTest, CancelledEditPutsBackTheStoredSeal) {
    test::ProgramMessageBoxes boxes;
    QTemporaryDir dir;
    const QByteArray stored = QByteArray::fromStdString(test::MakeTestJpeg(40, 24));
    const QByteArray picked = QByteArray::fromStdString(test::MakeTestJpeg(30, 30));
    test::WriteFile(dir.filePath("stored.jpg"), stored);
    test::WriteFile(dir.filePath("picked.jpg"), picked);
    // The stored seal: set and saved through the form.
    test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
        TakeKeys(f);
        StartEditingSystemInfo(f);
        f->PageButton[1]->click();
        PickSealFileInPicker(f, dir.filePath("stored.jpg"));
        test::WhenModalIs<QMessageBox>([](QMessageBox* m) { m->done(0); });
        QTest::keyClick(KeyTarget(), Qt::Key_F5);
    });
    (new TSystem_Info_Form)->Main(2);
    ASSERT_EQ(test::ReadFile(SealPictureFile()), stored);

    const struct {
        const char* what;
        bool pick;
        bool clear;
    } cases[] = {
        {"a new picture chosen", true, false},
        {"the picture cleared", false, true},
        {"a new picture chosen, then cleared", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray duringEdit;
        QString cancelQuestion;
        test::WhenModalIs<TSystem_Info_Form>([&](TSystem_Info_Form* f) {
            TakeKeys(f);
            StartEditingSystemInfo(f);
            f->PageButton[1]->click();
            if (c.pick) PickSealFileInPicker(f, dir.filePath("picked.jpg"));
            if (c.clear) {
                test::WhenModalIs<QMessageBox>([](QMessageBox* m) { m->button(QMessageBox::Yes)->click(); });
                QTest::mouseClick(f->Btn_PicClear, Qt::LeftButton);
                TakeKeys(f);
            }
            duringEdit = test::ReadFile(SealPictureFile());
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                cancelQuestion = m->text();
                m->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(KeyTarget(), Qt::Key_F3);
        });
        (new TSystem_Info_Form)->Main(2);
        EXPECT_EQ(duringEdit, c.clear ? QByteArray() : picked);
        EXPECT_EQ(cancelQuestion, "編集を中止しますか？");
        EXPECT_EQ(test::ReadFile(SealPictureFile()), stored);
        EXPECT_EQ(Scalar("select octet_length(SI_PIC_IMAGE_SEIKYU) from SYSTEM_INFO"), QString::number(stored.size()));
    }
}
