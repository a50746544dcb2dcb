#include "core/ui/Y_MemoEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;

namespace {

// Opens the memo editor and runs `steps` once it shows; the result of the call.
QString Edit(const QString& title, const QString& text, int maxLen, int maxLine,
             const std::function<void(TY_MemoEditorForm*)>& steps) {
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, steps] {
        auto* f = qobject_cast<TY_MemoEditorForm*>(QApplication::activeModalWidget());
        if (!f) return;
        t->stop();
        t->deleteLater();
        steps(f);
    });
    t->start();
    const QString ret = EditMemo(title, text, maxLen, maxLine);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ret;
}

void Type(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void TypeText(QWidget* w, const QString& s) {
    for (QChar c : s) Type(w, c == '\n' ? int(Qt::Key_Return) : int(Qt::Key_unknown), c == '\n' ? "\r" : QString(c));
}

void CaretTo(TY_MemoEditorForm* f, QTextCursor::MoveOperation op) {
    QTextCursor c = f->Memo1->textCursor();
    c.movePosition(op);
    f->Memo1->setTextCursor(c);
}

TEST(MemoEditor, ShowsTheTextAndGivesBackTheConfirmedEdit) {
    QString caption, guide, shown;
    bool focused = false;
    const QString ret = Edit("備考", "一行目\r\n二行目", 50, 3, [&](TY_MemoEditorForm* f) {
        caption = f->windowTitle();
        guide = f->Label1->text();
        shown = f->Memo1->toPlainText();
        focused = f->focusWidget() == f->Memo1;  // (the window need not be active offscreen)
        CaretTo(f, QTextCursor::End);
        TypeText(f->Memo1, "\n三");
        f->Button1->click();
    });
    EXPECT_EQ(caption, "備考");
    EXPECT_EQ(guide, "（ 最大50 字 ／ 最大3 行 の範囲で入力してください。）");
    EXPECT_EQ(shown, "一行目\n二行目");
    EXPECT_TRUE(focused);
    EXPECT_EQ(ret, "一行目\r\n二行目\r\n三");
    EXPECT_EQ(Y_MemoEditorForm, nullptr);
}

TEST(MemoEditor, ClosingWithoutConfirmingGivesBackTheTextAsHandedIn) {
    for (const bool escape : {false, true}) {
        const QString ret = Edit("備考", "元の文", 50, 3, [&](TY_MemoEditorForm* f) {
            f->Memo1->setPlainText("書き換えた文");
            if (escape) Type(f, Qt::Key_Escape);
            else f->close();
        });
        EXPECT_EQ(ret, "元の文") << (escape ? "Escape" : "close box");
    }
}

TEST(MemoEditor, LinesBeyondTheLimitAreRevertedAtOnce) {
    QString afterEnter, afterPaste, afterUndo;
    Edit("備考", "a\nb", 50, 3, [&](TY_MemoEditorForm* f) {
        CaretTo(f, QTextCursor::End);
        TypeText(f->Memo1, "\nc");              // third line: allowed
        CaretTo(f, QTextCursor::Start);          // line 1
        Type(f->Memo1, Qt::Key_Return, "\r");    // a fourth line: undone
        afterEnter = f->Memo1->toPlainText();
        QApplication::clipboard()->setText("x\ny");
        f->Memo1->paste();                       // two lines more: undone
        afterPaste = f->Memo1->toPlainText();
        f->Memo1->undo();                        // nothing to undo any more
        afterUndo = f->Memo1->toPlainText();
        f->close();
    });
    EXPECT_EQ(afterEnter, "a\nb\nc");
    EXPECT_EQ(afterPaste, "a\nb\nc");
    EXPECT_EQ(afterUndo, "a\nb\nc");
}

TEST(MemoEditor, EnterOnTheLastAllowedLineGoesBackToTheStart) {
    int caret = -1;
    QString text;
    Edit("備考", "a\nb\nc", 50, 3, [&](TY_MemoEditorForm* f) {
        CaretTo(f, QTextCursor::End);  // on line 3 of 3
        Type(f->Memo1, Qt::Key_Return, "\r");
        caret = f->Memo1->textCursor().position();
        text = f->Memo1->toPlainText();
        f->close();
    });
    EXPECT_EQ(caret, 0);
    EXPECT_EQ(text, "a\nb\nc");
}

// Line breaks count as two characters; a paste is cut to what still fits.
TEST(MemoEditor, CharacterLimitCountsLineBreaksAsTwo) {
    QString typed, pasted;
    const QString ret = Edit("備考", "", 6, 5, [&](TY_MemoEditorForm* f) {
        TypeText(f->Memo1, "ab\ncde");  // 2 + 2 + 3 = 7: the "e" does not fit
        typed = f->Memo1->toPlainText();
        f->Memo1->clear();
        QApplication::clipboard()->setText("12\r\n3456");
        f->Memo1->paste();  // "12", a break and "34" fill the six
        pasted = f->Memo1->toPlainText();
        f->Button1->click();
    });
    EXPECT_EQ(typed, "ab\ncd");
    EXPECT_EQ(pasted, "12\n34");
    EXPECT_EQ(ret, "12\r\n34");
}

TEST(MemoEditor, TextOverTheLimitsIsShownAsItIsUntilItIsChanged) {
    QString shown, afterTyping, afterDelete;
    const QString ret = Edit("備考", "1\n2\n3\n4", 5, 2, [&](TY_MemoEditorForm* f) {
        shown = f->Memo1->toPlainText();  // 4 lines, 10 characters
        CaretTo(f, QTextCursor::End);
        TypeText(f->Memo1, "5");  // still four lines: undone
        afterTyping = f->Memo1->toPlainText();
        f->Memo1->selectAll();
        Type(f->Memo1, Qt::Key_Delete);  // one empty line: accepted
        afterDelete = f->Memo1->toPlainText();
        f->Button1->click();
    });
    EXPECT_EQ(shown, "1\n2\n3\n4");
    EXPECT_EQ(afterTyping, "1\n2\n3\n4");
    EXPECT_EQ(afterDelete, "");
    EXPECT_EQ(ret, "");
}

TEST(MemoEditor, DISABLED_Screenshot) {
    const QByteArray out = qgetenv("DOVRA_FORM_SHOT");
    if (out.isEmpty()) GTEST_SKIP();
    Edit("作業内容", "外壁の足場組立て\r\n２階ベランダ側から先に", 100, 5, [&](TY_MemoEditorForm* f) {
        f->grab().save(QString::fromLocal8Bit(out));
        f->close();
    });
}

}  // namespace
