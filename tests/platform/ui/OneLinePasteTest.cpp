#include "platform/ui/OneLinePaste.h"
#include "platform/ui/WholeCharLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

enum class PastedFieldLimit { None, MaxLength, TypedMaxLength, Figures, ReadOnly };

}  // namespace

// A cell or a range copied from a spreadsheet and pasted with a key into a
// one-line field comes in as one line: without the line break that ends it,
// each other run of line breaks and tabs one space. The field's own limits
// take it as they take a paste; a text without line breaks or tabs is
// pasted as Qt pastes it, and a read-only field takes nothing.
TEST(OneLinePaste, KeyPasteIntoALineEditTakesOneLine) {
    InstallOneLinePaste(qApp);
    InstallOneLinePaste(qApp);  // once only
    struct Case {
        const char* name;
        PastedFieldLimit limit;
        QString before;  // the field's text, wholly selected when `selected`
        bool selected;
        QString clipboard;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString after;
    };
    using L = PastedFieldLimit;
    constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"a cell", L::None, "", false, "足場組立\r\n", Qt::Key_V, ctrl, "足場組立"},
        {"a range", L::None, "", false, "a\tb\r\nc\td\r\n", Qt::Key_V, ctrl, "a b c d"},
        {"line feeds, an empty line between", L::None, "", false, "a\n\nb\n", Qt::Key_V, ctrl, "a b"},
        {"a text without breaks", L::None, "ab", false, "x", Qt::Key_V, ctrl, "abx"},
        {"after the text there", L::None, "株式会社", false, "山田\r\n", Qt::Key_V, ctrl, "株式会社山田"},
        {"over a selected text", L::None, "旧名", true, "新名\r\n", Qt::Key_V, ctrl, "新名"},
        {"with Shift+Insert", L::None, "", false, "足場\r\n", Qt::Key_Insert, Qt::ShiftModifier, "足場"},
        {"an empty cell over a selected text", L::None, "旧名", true, "\r\n", Qt::Key_V, ctrl, ""},
        {"a field of six characters", L::MaxLength, "", false, "abc\r\ndef\r\n", Qt::Key_V, ctrl, "abc de"},
        {"a field of four characters as typed", L::TypedMaxLength, "", false, "ab\r\ncd\r\n", Qt::Key_V, ctrl,
         "ab c"},
        {"a field of figures", L::Figures, "", false, "１２０\r\n", Qt::Key_V, ctrl, "120"},
        {"a read-only field", L::ReadOnly, "元の名", false, "足場組立\r\n", Qt::Key_V, ctrl, "元の名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        auto* edit = new QLineEdit(&form);
        (new QVBoxLayout(&form))->addWidget(edit);
        switch (c.limit) {
        case L::None: break;
        case L::MaxLength: SetWholeCharMaxLength(edit, 6); break;
        case L::TypedMaxLength: SetTypedMaxLength(edit, 4); break;
        case L::Figures: SetFigureField(edit); break;
        case L::ReadOnly: edit->setReadOnly(true); break;
        }
        edit->setText(c.before);
        if (c.selected) edit->selectAll();
        form.show();
        edit->setFocus();
        QSignalSpy edited(edit, &QLineEdit::textEdited);
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(edit, c.key, c.modifiers);
        QApplication::processEvents();  // a typed limit inserts from the queue
        EXPECT_EQ(edit->text(), c.after);
        EXPECT_EQ(edited.isEmpty(), c.limit == L::ReadOnly);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);  // the clipboard as it was
    }
}

// The paste is one step of the field's undo, apart from what was typed
// before and after it, as Qt's own paste of a text without line breaks is.
TEST(OneLinePaste, UndoTakesThePasteBackAlone) {
    InstallOneLinePaste(qApp);
    for (const QString clipboard : {QStringLiteral("cd"), QStringLiteral("cd\r\n")}) {
        SCOPED_TRACE(clipboard.toStdString());
        QLineEdit edit;
        edit.show();
        edit.setFocus();
        QTest::keyClicks(&edit, "ab");
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(&edit, "e");
        EXPECT_EQ(edit.text(), "abcde");
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), "abcd");
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), "ab");
        // Over a selected text: the text before it comes back.
        edit.setText("旧名");
        edit.selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), "cd");
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), "旧名");
    }
}

// The edit of an editable combo box (a closing day, a bank name) takes a
// paste as a line edit does; a memo keeps the line breaks pasted into it.
TEST(OneLinePaste, ComboBoxEditTakesOneLineAndAMemoKeepsItsLines) {
    InstallOneLinePaste(qApp);
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItems({"10", "20", "末"});
    combo->setEditText(QString());
    auto* memo = new QPlainTextEdit(&form);
    auto* lay = new QVBoxLayout(&form);
    lay->addWidget(combo);
    lay->addWidget(memo);
    form.show();

    combo->setFocus();
    QGuiApplication::clipboard()->setText("末\r\n");
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(combo->currentText(), "末");

    memo->setFocus();
    QGuiApplication::clipboard()->setText("一行目\n二行目\n");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "一行目\n二行目\n");
}

// The 貼り付け of a field's own context menu takes the clipboard as the
// keys do; a read-only field's menu leaves the field as it is.
TEST(OneLinePaste, ContextMenuPasteTakesOneLine) {
    InstallOneLinePaste(qApp);
    struct Case {
        const char* clipboard;
        bool readOnly;
        const char* expected;
    };
    const Case cases[] = {
        {"足場組立\r\n", false, "名足場組立"},
        {"a\tb\r\nc\td\r\n", false, "名a b c d"},
        {"xy", false, "名xy"},
        {"足場組立\r\n", true, "名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        QLineEdit edit;
        edit.setText("名");
        edit.setReadOnly(c.readOnly);
        edit.show();
        edit.setFocus();
        edit.end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &menuAsked);
        QMenu* menu = nullptr;
        for (QMenu* m : edit.findChildren<QMenu*>())
            if (m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;  // the entry named for Ctrl+V
        for (QAction* a : menu->actions())
            if (a->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) paste = a;
        // A read-only field's menu has no paste.
        ASSERT_EQ(paste == nullptr, c.readOnly);
        if (paste) paste->trigger();
        menu->close();
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    }
}
