// A character of two UTF-16 units (𠮷, 😀) typed, pasted or committed by the
// input method where it does not fit whole under a field's length limit is
// left out whole: at the end of the text and in the middle of it, in every
// kind of field the set-up routines limit and in a grid's cell editor.
#include "core/ui/VTFuncUI.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WholeCharLimit.h"
#include "tests/support/PutText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace dovra;

namespace {

// A field of each kind with a limit of five, and where its text is typed.
struct FieldWcf {
    std::unique_ptr<QWidget> owner;
    QLineEdit* edit = nullptr;                 // where the text goes
    std::function<QString()> stored;           // what the program reads back
};

FieldWcf MakeFieldWcf(const std::string& kind, const QString& start) {
    FieldWcf f;
    if (kind == "edit" || kind == "mask edit" || kind == "amount" || kind == "typed limit") {
        auto* e = new QLineEdit;
        f.owner.reset(e);
        if (kind == "edit") SetupEditField(QStringLiteral("顧客名："), e, 5, QStringLiteral("H"));
        else if (kind == "mask edit") SetupMaskEditField(QStringLiteral("摘要："), e, 5, QStringLiteral("S"));
        else if (kind == "typed limit") SetTypedMaxLength(e, 5);
        else SetAmountLimit(e, 5);
        e->setText(start);
        f.edit = e;
        f.stored = [e] { return e->text(); };
    } else if (kind == "combo" || kind == "typed limit combo") {
        auto* c = new QComboBox;
        f.owner.reset(c);
        c->setEditable(true);
        SetupComboField(QStringLiteral("単位："), c, 5, QStringLiteral("S"));
        if (kind == "typed limit combo") SetTypedMaxLength(c->lineEdit(), 5);
        c->setEditText(start);
        f.edit = c->lineEdit();
        f.stored = [c] { return c->currentText(); };
    } else if (kind == "grid cell" || kind == "half-width grid cell") {
        auto* g = new TStringGrid;
        f.owner.reset(g);
        g->SetColCount(2);
        g->SetRowCount(3);
        g->SetFixedRows(1);
        g->SetEditable(true);
        g->SetColMaxLength(1, 5);
        g->SetColHalfWidth(1, kind == "half-width grid cell");
        g->SetCells(1, 1, start);
        g->resize(300, 120);
        g->show();
        QApplication::processEvents();
        g->SetCol(1);
        g->SetRow(1);
        g->edit(g->currentIndex());
        const QList<QLineEdit*> open = g->findChildren<QLineEdit*>();
        f.edit = open.size() == 1 ? open.front() : nullptr;
        // Leaving the cell commits it.
        f.stored = [g] {
            g->SetRow(2);
            return g->Cells(1, 1);
        };
    }
    return f;
}

TEST(WholeCharFields, APairThatDoesNotFitIsLeftOutWhole) {
    const struct {
        const char* name;
        const char* start;
        int caret;
        const char* put;
        const char* want;       // every field but the amount
        int caretAfter;
        const char* wantAmount;  // an amount field refuses what does not fit at all
    } cases[] = {
        {"one unit left at the end", "あいうえ", 4, "😀", "あいうえ", 4, "あいうえ"},
        {"two units left at the end: it fits", "あいう", 3, "😀", "あいう😀", 5, "あいう😀"},
        {"one unit left in the middle", "あいうえ", 1, "𠮷", "あいうえ", 1, "あいうえ"},
        {"a character and a pair into two units at the end", "あいう", 3, "か😀", "あいうか", 4, "あいう"},
        {"a character and a pair into two units in the middle", "あいう", 1, "か𠮷", "あかいう", 2, "あいう"},
        {"three pairs into five units", "", 0, "😀😀😀", "😀😀", 4, ""},
    };
    const char* kinds[] = {"edit",        "mask edit",         "combo",     "amount",
                           "typed limit", "typed limit combo", "grid cell", "half-width grid cell"};
    for (const char* kind : kinds) {
        for (test::PutHow how : {test::PutHow::Key, test::PutHow::Paste, test::PutHow::InputMethod}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(kind) + ", " + test::PutHowName(how) + ": " + c.name);
                FieldWcf f = MakeFieldWcf(kind, QString::fromUtf8(c.start));
                ASSERT_NE(f.edit, nullptr);
                f.edit->setCursorPosition(c.caret);
                test::PutText(f.edit, how, QString::fromUtf8(c.put));
                const bool amount = std::string(kind) == "amount";
                const QString want = QString::fromUtf8(amount ? c.wantAmount : c.want);
                EXPECT_EQ(f.edit->text(), want);
                if (!amount) EXPECT_EQ(f.edit->cursorPosition(), c.caretAfter);
                EXPECT_EQ(f.stored(), want);
            }
        }
    }
}

// A limit on typing only (SetTypedMaxLength, here of five): a longer text
// the program sets stays whole; typing, pasting or committing into it adds
// nothing; a character deleted from it can be typed back, but it never
// grows past its own length; undo gives back what was deleted. What is
// typed over it is never longer than the text was, and once the text fits,
// five is the limit again.
TEST(WholeCharFields, ATypedLimitLeavesWhatTheProgramSetsWhole) {
    QLineEdit e;
    SetTypedMaxLength(&e, 5);
    e.setText(QStringLiteral("あいうえおかき"));
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおかき"));
    for (test::PutHow how : {test::PutHow::Key, test::PutHow::Paste, test::PutHow::InputMethod}) {
        SCOPED_TRACE(test::PutHowName(how));
        test::PutText(&e, how, QStringLiteral("く"));
        EXPECT_EQ(e.text(), QStringLiteral("あいうえおかき"));
    }
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおか"));
    test::PutText(&e, test::PutHow::Key, QStringLiteral("く"));
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおかく"));
    for (test::PutHow how : {test::PutHow::Key, test::PutHow::Paste, test::PutHow::InputMethod}) {
        SCOPED_TRACE(std::string("typed back to its length, ") + test::PutHowName(how));
        test::PutText(&e, how, QStringLiteral("け"));
        EXPECT_EQ(e.text(), QStringLiteral("あいうえおかく"));
    }
    e.setText(QStringLiteral("あいうえおかき"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおか"));
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおかき"));
    test::PutText(&e, test::PutHow::Key, QStringLiteral("く"));
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおかき"));
    e.selectAll();
    test::PutText(&e, test::PutHow::Paste, QStringLiteral("12345678"));
    EXPECT_EQ(e.text(), QStringLiteral("1234567"));
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("あいうえおかき"));
    QTest::keyClick(&e, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("1234567"));
    e.selectAll();
    test::PutText(&e, test::PutHow::Key, QStringLiteral("x"));
    test::PutText(&e, test::PutHow::Paste, QStringLiteral("12345678"));
    EXPECT_EQ(e.text(), QStringLiteral("x1234"));
    e.setText(QStringLiteral("さしすせそたち"));
    EXPECT_EQ(e.text(), QStringLiteral("さしすせそたち"));
}

// What is pasted or committed by the input method and cut at the limit is
// one undo step, as in a field with a plain maximum length: Ctrl+Z gives
// back the text before it, Ctrl+Y or Ctrl+Shift+Z the cut text again.
TEST(WholeCharFields, ACutInsertionIsUndoneAndRedoneInOneStep) {
    const struct {
        const char* name;
        const char* start;  // set by the program
        bool cleared;       // all of it selected and deleted
        const char* typed;  // keys typed next
        int caret;          // where the insertion goes; -1: all selected
        test::PutHow how;
        const char* put;
        const char* want;
        const char* wantUndone;
        bool typedLimitOnly;  // a plain maximum length halves the pair, and the text
                              // made whole again is set without its undo history
    } cases[] = {
        {"pasted after what was typed into a cleared field", "あいうえお", true, "abc", 3, test::PutHow::Paste, "1234567",
         "abc12", "abc", false},
        {"pasted over a selection", "abcd", false, "", -1, test::PutHow::Paste, "1234567", "12345", "abcd", false},
        {"pasted with a pair at the cut", "abc", false, "", 3, test::PutHow::Paste, "x😀y", "abcx", "abc", true},
        {"pasted in the middle", "abc", false, "", 1, test::PutHow::Paste, "123", "a12bc", "abc", false},
        {"committed after the program's text", "abc", false, "", 3, test::PutHow::InputMethod, "12345", "abc12", "abc",
         false},
        {"committed over a selection", "abcd", false, "", -1, test::PutHow::InputMethod, "1234567", "12345", "abcd", false},
    };
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    } redoKeys[] = {{"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y},
                    {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z}};
    for (const char* kind : {"edit", "combo", "typed limit", "typed limit combo"}) {
        const bool typedLimit = std::string(kind).starts_with("typed limit");
        for (const auto& redo : redoKeys) {
            for (const auto& c : cases) {
                if (c.typedLimitOnly && !typedLimit) continue;
                SCOPED_TRACE(std::string(kind) + ", " + c.name + ", redone with " + redo.name);
                FieldWcf f = MakeFieldWcf(kind, QString::fromUtf8(c.start));
                ASSERT_NE(f.edit, nullptr);
                if (c.cleared) {
                    f.edit->selectAll();
                    QTest::keyClick(f.edit, Qt::Key_Delete);
                }
                for (QChar key : QString::fromUtf8(c.typed)) test::PutText(f.edit, test::PutHow::Key, QString(key));
                if (c.caret < 0) f.edit->selectAll();
                else f.edit->setCursorPosition(c.caret);
                test::PutText(f.edit, c.how, QString::fromUtf8(c.put));
                EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.want));
                QTest::keyClick(f.edit, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.wantUndone));
                QTest::keyClick(f.edit, redo.key, redo.modifiers);
                EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.want));
                EXPECT_EQ(f.stored(), QString::fromUtf8(c.want));
            }
        }
    }
}

// The part of a cut paste that fits goes in from the event queue, but a
// key that comes before the queue is run finds it there: the key acts on
// it and is a step of its own.
TEST(WholeCharFields, TheNextKeyFindsTheCutPasteInserted) {
    for (const char* kind : {"typed limit", "typed limit combo"}) {
        SCOPED_TRACE(kind);
        FieldWcf f = MakeFieldWcf(kind, QStringLiteral("ab"));
        ASSERT_NE(f.edit, nullptr);
        QWidget* keys = f.owner.get();  // a combo box takes the keys of its line edit
        QGuiApplication::clipboard()->setText(QStringLiteral("123456"));
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(keys, Qt::Key_Backspace);
        EXPECT_EQ(f.edit->text(), QStringLiteral("ab12"));
        QApplication::processEvents();
        EXPECT_EQ(f.edit->text(), QStringLiteral("ab12"));
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.edit->text(), QStringLiteral("ab123"));
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.edit->text(), QStringLiteral("ab"));
    }
}

}  // namespace
