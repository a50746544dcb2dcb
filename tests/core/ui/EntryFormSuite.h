// The behaviours of the entry-form base (core/ui/TEntryFormBase), tested once
// for every entry form. A form instantiates the suite with a traits type:
//
//   struct GoodsFormTraits {
//       using Form = TMaster_Goods_InputForm;
//       static void InsertRow(int id);                      // a complete, valid row
//       static void Prepare(Form* f, const QString& mode, int id) { f->Prepare(mode, id); }
//       // optional: static constexpr bool kUpgraded = true;  (start on the upgraded schema)
//       // optional: static void SetUpDatabase();             (rows every test needs)
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Goods, EntryFormSuite, GoodsFormTraits);
#pragma once

#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/UBRA_DataControl.h"
#include "core/X_HAITA_Hanyo.h"
#include "core/ui/TEntryFormBase.h"
#include "core/ui/VTFuncUI.h"
#include "core/ui/Y_OnePointHelp.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>

namespace dovra::test {

template <class T>
class EntryFormSuite : public DataRootFixture {
protected:
    using Form = typename T::Form;
    void SetUp() override {
        if constexpr (requires { T::kUpgraded; }) {
            if (T::kUpgraded) SetUpUpgraded();
            else DataRootFixture::SetUp();
        } else {
            DataRootFixture::SetUp();
        }
        if constexpr (requires { T::SetUpDatabase(); }) T::SetUpDatabase();
        MyPCName = "PC-A";
    }
    void TearDown() override {
        TearDownForm();
        DataRootFixture::TearDown();
    }
    void TearDownForm() {
        if (!f_) return;
        f_->Cancel_SpeedButton->setVisible(false);  // close without the question
        f_->close();
        QApplication::processEvents();
        delete f_.data();
    }
    Form* Open(const QString& mode, int id) {
        f_ = new Form;
        T::Prepare(f_, mode, id);
        f_->show();
        QApplication::processEvents();
        return f_;
    }
    bool IsBoundField(const QWidget* w) const {
        for (const FieldBinding& b : f_->Fields())
            if (w && (b.widget == w || b.widget->isAncestorOf(w))) return true;
        return false;
    }
    static void Key(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    int HaitaRows() { return Scalar("select count(*) from HAITA").toInt(); }

    RecordingMessages msgs_;
    QPointer<Form> f_;
};

TYPED_TEST_SUITE_P(EntryFormSuite);

TYPED_TEST_P(EntryFormSuite, ViewModeLeavesEveryFieldWithoutFocusOrRequiredText) {
    TypeParam::InsertRow(5);
    auto* f = this->Open(QStringLiteral("R"), 5);
    ASSERT_EQ(f->Mode, EntryMode::View);
    EXPECT_TRUE(f->IsFormReadOnly());
    EXPECT_FALSE(this->IsBoundField(f->focusWidget()));
    EXPECT_FALSE(f->StatusText(1).contains(kMsgRequired));
    for (const FieldBinding& b : f->Fields()) {
        if (auto* e = qobject_cast<QLineEdit*>(b.widget)) EXPECT_TRUE(e->isReadOnly()) << b.caption.toStdString();
        if (auto* p = qobject_cast<QPlainTextEdit*>(b.widget)) EXPECT_TRUE(p->isReadOnly());
    }
    // The fields set up outside the list (a date beside its picker) as well.
    for (QWidget* w : f->InputFields()) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) EXPECT_TRUE(e->isReadOnly()) << w->objectName().toStdString();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) EXPECT_TRUE(p->isReadOnly()) << w->objectName().toStdString();
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << w->objectName().toStdString();
    }
    // A field clicked in view mode shows no required text either.
    for (const FieldBinding& b : f->Fields()) {
        if (!(b.options & kRequiredField)) continue;
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(b.widget, &in);
        EXPECT_FALSE(f->StatusText(1).contains(kMsgRequired)) << b.caption.toStdString();
    }
    EXPECT_TRUE(f->Update_SpeedButton->isVisibleTo(f));
    EXPECT_FALSE(f->Save_SpeedButton->isVisibleTo(f));
}

TYPED_TEST_P(EntryFormSuite, EditAfterViewRestoresTheTabOrder) {
    TypeParam::InsertRow(5);
    auto* f = this->Open(QStringLiteral("R"), 5);
    f->Update_SpeedButton->click();
    ASSERT_EQ(f->Mode, EntryMode::Update);
    EXPECT_FALSE(f->IsFormReadOnly());
    int tabStops = 0;
    for (const FieldBinding& b : f->Fields())
        if (!(b.options & kNoTabStop) && (b.widget->focusPolicy() & Qt::TabFocus)) ++tabStops;
    EXPECT_GT(tabStops, 0);
    // What is only shown (the code) stays so while everything else is editable.
    for (const FieldBinding& b : f->Fields()) {
        if (!(b.options & kShownOnly)) continue;
        auto* e = qobject_cast<QLineEdit*>(b.widget);
        ASSERT_NE(e, nullptr) << b.caption.toStdString();
        EXPECT_TRUE(e->isReadOnly()) << b.caption.toStdString();
        EXPECT_EQ(e->focusPolicy(), Qt::ClickFocus) << b.caption.toStdString();
        EXPECT_EQ(e->palette().color(QPalette::Base), ReadOnlyColor()) << b.caption.toStdString();
    }
}

// The banner reads "[ 編集中 ]" only while a stored record is being changed:
// a new record and a copy are typed without it, a view shows nothing.
TYPED_TEST_P(EntryFormSuite, EditingCaptionOnlyWhileChanging) {
    TypeParam::InsertRow(5);
    const struct {
        const char* mode;
        const char* caption;
    } cases[] = {{"I", ""}, {"C", ""}, {"U", "[ 編集中 ]"}, {"R", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* f = this->Open(QString::fromLatin1(c.mode), 5);
        EXPECT_EQ(f->Caption_Label->text(), QString::fromUtf8(c.caption));
        this->TearDownForm();
    }
}

TYPED_TEST_P(EntryFormSuite, RecordGoneReportsAndCloses) {
    this->Open(QStringLiteral("R"), 999);
    EXPECT_EQ(this->msgs_.messages, QStringList{kMsgDeletedByOther});
    RunUntil([&] { return !this->f_ || !this->f_->isVisible(); });
    EXPECT_TRUE(!this->f_ || !this->f_->isVisible());
}

TYPED_TEST_P(EntryFormSuite, ChangeModeTakesTheLockAndClosingGivesItBack) {
    TypeParam::InsertRow(5);
    auto* f = this->Open(QStringLiteral("R"), 5);
    f->Update_SpeedButton->click();
    RunUntil([&] { return f->LockGuard() && f->LockGuard()->held(); });
    ASSERT_TRUE(f->LockGuard() && f->LockGuard()->held());
    EXPECT_EQ(this->HaitaRows(), 1);
    this->msgs_.answers = {true};  // "編集を中止しますか？" Yes
    f->close();
    EXPECT_EQ(this->msgs_.questions, QStringList{kMsgCancelEdit});
    EXPECT_EQ(this->HaitaRows(), 0);
}

TYPED_TEST_P(EntryFormSuite, CancelAsksAndNoKeepsTheFormOpen) {
    auto* f = this->Open(QStringLiteral("I"), 0);
    EXPECT_EQ(f->Mode, EntryMode::Insert);
    this->msgs_.answers = {false};
    this->Key(f, Qt::Key_F3);
    EXPECT_EQ(this->msgs_.questions, QStringList{kMsgCancelEdit});
    EXPECT_TRUE(f->isVisible());
}

// The one-point help asked for from the running form: it belongs to the
// form (the window manager is told so, and the modal form does not block it:
// a click on its scroll bar scrolls the page) and the keys stay with the
// form; asked for again after the user went back into the form, the same.
// Closing the form hides it. Under a window manager (the tests run on a real
// X server) the help stands above the form each time: giving the form its
// keys back raises the form, and the help must not stay under it.
TYPED_TEST_P(EntryFormSuite, OnePointHelpAboveTheRunningFormAndUsable) {
    using Form = typename TypeParam::Form;
    TypeParam::InsertRow(5);
    TY_OnePointHelpForm help;
    TY_OnePointHelpForm* const prevHelp = std::exchange(Y_OnePointHelpForm, &help);
    struct Seen {
        bool shown = false, ownedByForm = false, formHasKeys = false;
        int aboveForm = -1;  // the window manager's stacking: 1 above, 0 under, -1 none
    };
    Seen first, again;
    int scrollBefore = -1, scrollAfter = -1;
    bool buttonFound = false;
    WhenModalIs<Form>([&](Form* f) {
        RunUntil([&] { return QApplication::activeWindow() == f; });  // the user works in the form
        QToolButton* button = nullptr;
        for (QToolButton* b : f->template findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("？ ワンポイント") && b->isVisible()) {
                button = b;
                break;
            }
        buttonFound = button != nullptr;
        const auto look = [&](Seen& seen) {
            button->click();
            QApplication::processEvents();
            seen.shown = help.isVisible();
            seen.ownedByForm = help.windowHandle() && help.windowHandle()->transientParent() == f->windowHandle();
            seen.formHasKeys = QApplication::activeWindow() == f;
            const QList<WId> stacking = WindowManagerStacking();
            if (!stacking.isEmpty())
                seen.aboveForm = stacking.indexOf(help.winId()) > stacking.indexOf(f->winId()) ? 1 : 0;
        };
        if (button) {
            look(first);
            const QString formName = QString::fromLatin1(Form::staticMetaObject.className());
            ScreenShot(QStringLiteral("one_point_help_over_") + formName.section(QStringLiteral("::"), -1));
            help.resize(300, 90);  // small enough to scroll
            QScrollBar* bar = help.WebBrowser1->verticalScrollBar();
            RunUntil([&] { return bar->isVisible() && bar->maximum() > 0; });
            scrollBefore = bar->value();
            // The page area just above the lower arrow.
            const QPoint p = bar->mapTo(&help, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, p);
            scrollAfter = bar->value();
            f->activateWindow();  // the user goes back into the form
            f->raise();
            QApplication::processEvents();
            look(again);
        }
        f->Cancel_SpeedButton->setVisible(false);  // close without the question
        f->close();
    });
    // Opened from the main window, as the ledger lists open the form.
    QMainWindow main;
    main.setGeometry(100, 50, 1200, 800);
    main.show();
    auto* f = new Form(&main);
    TypeParam::Prepare(f, QStringLiteral("U"), 5);
    f->exec();
    Y_OnePointHelpForm = prevHelp;
    ASSERT_TRUE(buttonFound);
    for (const Seen* seen : {&first, &again}) {
        EXPECT_TRUE(seen->shown);
        EXPECT_TRUE(seen->ownedByForm);
        EXPECT_TRUE(seen->formHasKeys);
        EXPECT_NE(seen->aboveForm, 0);
    }
    EXPECT_EQ(scrollBefore, 0);
    EXPECT_GT(scrollAfter, 0);
    EXPECT_FALSE(help.isVisible());
}

// A loaded record shows its texts from their start: every single-line field
// (edit, editable combo box) has its cursor at the start, where setting the
// text left it at the end and a text longer than the field showed only its
// end (in view mode for good, the fields taking no keys). The field that has
// the focus in change mode is left as entering it made it: its text selected,
// or a masked field's cursor at the start.
TYPED_TEST_P(EntryFormSuite, LoadedTextsShowFromTheirStart) {
    TypeParam::InsertRow(5);
    for (const char* mode : {"R", "U"}) {
        SCOPED_TRACE(mode);
        auto* f = this->Open(QString::fromLatin1(mode), 5);
        QWidget* focus = f->focusWidget();
        int filled = 0;
        for (QWidget* w : f->InputFields()) {
            QLineEdit* e = qobject_cast<QLineEdit*>(w);
            if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) e = c->lineEdit();
            if (!e || e->text().isEmpty()) continue;
            if (focus && (focus == w || focus == e)) {
                if (e->inputMask().isEmpty() && e->hasSelectedText())
                    EXPECT_EQ(e->selectedText(), e->text()) << w->objectName().toStdString();
                continue;
            }
            ++filled;
            EXPECT_EQ(e->cursorPosition(), 0) << w->objectName().toStdString() << " " << e->text().toStdString();
        }
        EXPECT_GT(filled, 0);
        this->TearDownForm();
    }
}

REGISTER_TYPED_TEST_SUITE_P(EntryFormSuite, ViewModeLeavesEveryFieldWithoutFocusOrRequiredText,
                            EditAfterViewRestoresTheTabOrder, EditingCaptionOnlyWhileChanging, RecordGoneReportsAndCloses,
                            ChangeModeTakesTheLockAndClosingGivesItBack, CancelAsksAndNoKeepsTheFormOpen,
                            OnePointHelpAboveTheRunningFormAndUsable, LoadedTextsShowFromTheirStart);

}  // namespace dovra::test
