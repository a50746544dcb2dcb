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
#include "tests/support/DataRootFixture.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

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
        if (f_) {
            f_->Cancel_SpeedButton->setVisible(false);  // close without the question
            f_->close();
            QApplication::processEvents();
            delete f_.data();
        }
        DataRootFixture::TearDown();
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

REGISTER_TYPED_TEST_SUITE_P(EntryFormSuite, ViewModeLeavesEveryFieldWithoutFocusOrRequiredText,
                            EditAfterViewRestoresTheTabOrder, RecordGoneReportsAndCloses,
                            ChangeModeTakesTheLockAndClosingGivesItBack, CancelAsksAndNoKeepsTheFormOpen);

}  // namespace dovra::test
