// The ownership rule of the dialogs (core/ui/TDialogBase.h): made with new,
// freed once closed and back in the event loop, readable right after exec();
// a dialog on the stack that frees itself is refused; every dialog is
// application-modal while it runs; and no dialog of the program escapes the
// base.
#include "tests/support/TestFiles.h"
#include "core/ui/TDialogBase.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ProgramMessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace dovra {
namespace {

class AnswerDialog : public TDialogBase {
public:
    explicit AnswerDialog(DialogLife life = DialogLife::FreedOnClose) : TDialogBase(nullptr, life) {
        edit = new QLineEdit(this);
    }
    QLineEdit* edit;
};

using test::FlushDeletes;

// Collects the faults instead of failing the test.
class FaultLog {
public:
    FaultLog() {
        prev_ = SetDialogFaultHandler([this](const QString& m) { faults << m; });
    }
    ~FaultLog() { SetDialogFaultHandler(prev_); }
    QStringList faults;

private:
    DialogFaultHandler prev_;
};

TEST(TDialogBase, MadeWithNewIsReadableAfterExecAndFreedBackInTheEventLoop) {
    test::WhenModal([](QWidget* w) {
        static_cast<AnswerDialog*>(w)->edit->setText("answer");
        static_cast<QDialog*>(w)->accept();
    });
    QPointer<AnswerDialog> d = new AnswerDialog;
    EXPECT_TRUE(d->MadeWithNew());
    EXPECT_EQ(d->exec(), QDialog::Accepted);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->edit->text(), "answer");
    FlushDeletes();
    EXPECT_EQ(d.data(), nullptr);
}

TEST(TDialogBase, ClosedWithoutExecIsFreedToo) {
    QPointer<AnswerDialog> d = new AnswerDialog;
    d->show();
    d->close();
    FlushDeletes();
    EXPECT_EQ(d.data(), nullptr);
}

TEST(TDialogBase, OnTheStackFreedOnCloseIsRefusedAndNotFreed) {
    FaultLog log;
    {
        AnswerDialog d;
        EXPECT_FALSE(d.MadeWithNew());
        test::WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        FlushDeletes();
        EXPECT_EQ(d.edit->text(), "");  // still there
    }
    {
        AnswerDialog d;
        d.show();
        d.close();  // a deferred delete of a dialog not made with new
        FlushDeletes();
        EXPECT_EQ(d.edit->text(), "");
    }
    ASSERT_EQ(log.faults.size(), 2);
    EXPECT_TRUE(log.faults[0].contains("not made with new"));
    EXPECT_TRUE(log.faults[1].contains("not made with new"));
}

TEST(TDialogBase, KeptDialogStaysAfterClosing) {
    FaultLog log;
    AnswerDialog kept(DialogLife::Kept);
    for (int i = 0; i < 2; ++i) {
        test::WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        EXPECT_EQ(kept.exec(), QDialog::Accepted);
        FlushDeletes();
    }
    EXPECT_TRUE(log.faults.isEmpty());
}

// What a button asks for runs guarded: a step that fails (here an amount
// beyond the currency range) shows the general error message, and the
// dialog goes on as before: its exec() still runs, the next click is
// answered and the dialog closes and is freed as any other.
TEST(TDialogBase, AFailedStepShowsTheGeneralErrorAndTheDialogGoesOn) {
    class Guarded : public TDialogBase {
    public:
        Guarded() {
            button = new QPushButton(this);
            connect(button, &QPushButton::clicked, this, [this] {
                RunGuarded([this] {
                    ++runs;
                    throw std::overflow_error("currency overflow");
                });
            });
        }
        QPushButton* button;
        int runs = 0;
    };
    test::ProgramMessageBoxes boxes;
    QStringList seen;
    int runs = 0;
    test::WhenModal([&](QWidget* w) {
        auto* d = static_cast<Guarded*>(w);
        for (int i = 0; i < 2; ++i) {
            test::WhenModalIs<QMessageBox>([&](QMessageBox* m) {
                seen << m->text();
                m->button(QMessageBox::Ok)->click();
            });
            d->button->click();
        }
        runs = d->runs;
        d->close();
    });
    QPointer<Guarded> d = new Guarded;
    EXPECT_EQ(d->exec(), QDialog::Rejected);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seen, QStringList(2, "エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"));
    FlushDeletes();
    EXPECT_EQ(d.data(), nullptr);
}

// A dialog shown before exec() (so that messages of its preparation stand
// over it) is application-modal all the same.
TEST(TDialogBase, ShownBeforeExecIsApplicationModal) {
    QWidget behind;
    behind.show();
    auto* d = new AnswerDialog;
    d->show();
    QWindow* modal = nullptr;
    QWidget* modalWidget = nullptr;
    QTimer::singleShot(20, d, [&] {
        modal = QGuiApplication::modalWindow();
        modalWidget = QApplication::activeModalWidget();
        d->reject();
    });
    const QWindow* dialogWindow = d->windowHandle();
    d->exec();
    EXPECT_EQ(modal, dialogWindow);
    EXPECT_EQ(modalWidget, d);
}

// Where a window opens within the free area of a screen (outer rectangles,
// frame included): what fits stays as it is; a side longer than the area is
// shortened to the area's but not below the minimum; then the window is moved
// inside, its top-left corner within the area when it is still too large.
TEST(TDialogBase, FitWithinKeepsWhatFitsShortensWhatDoesNotAndMovesItInside) {
    const QRect xga(0, 0, 1024, 738);        // 1024 x 768 less a task bar below
    const QRect panelAbove(0, 24, 1280, 696);  // 1920 x 1080 at 150 %, a bar above
    const QRect right(1920, 0, 1366, 728);   // a second screen right of the first
    const struct {
        const char* what;
        QRect outer;
        QSize minimum;
        QRect area, expected;
    } cases[] = {
        {"fits, inside", {100, 50, 800, 500}, {400, 300}, xga, {100, 50, 800, 500}},
        {"fills the area exactly", {0, 0, 1024, 738}, {400, 300}, xga, {0, 0, 1024, 738}},
        {"invoice form at the corner", {0, 0, 1282, 750}, {971, 450}, xga, {0, 0, 1024, 738}},
        {"too wide, height fits, moved up", {200, 100, 1202, 708}, {600, 400}, xga, {0, 30, 1024, 708}},
        {"fits, beyond right and bottom", {600, 500, 500, 300}, {200, 100}, xga, {524, 438, 500, 300}},
        {"fits, beyond left and top", {-50, -20, 300, 200}, {200, 100}, xga, {0, 0, 300, 200}},
        {"minimum larger than the area", {300, 200, 1300, 800}, {1100, 760}, xga, {0, 0, 1100, 760}},
        {"minimum wider only", {300, 200, 1300, 800}, {1100, 500}, xga, {0, 0, 1100, 738}},
        {"under a bar above", {0, 0, 1282, 750}, {971, 450}, panelAbove, {0, 24, 1280, 696}},
        {"payment notice under a bar above", {140, 10, 1102, 752}, {800, 500}, panelAbove, {140, 24, 1102, 696}},
        {"second screen, beyond its left", {1900, 0, 1282, 750}, {971, 450}, right, {1920, 0, 1282, 728}},
        {"second screen, fits", {2000, 100, 1000, 600}, {971, 450}, right, {2000, 100, 1000, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitWithin(c.outer, c.minimum, c.area), c.expected);
    }
}

// A dialog opens within the free area of the screen it is placed on (the
// test's 1024 x 768 screen right of the office one): as made when it fits
// there, moved inside when it reaches beyond an edge, made smaller when it
// is larger. Read while it runs its exec().
TEST(TDialogBase, OpensWithinTheFreeAreaOfItsScreen) {
    QScreen* small = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == "small") small = s;
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->availableGeometry(), QRect(1920, 0, 1024, 768));
    const struct {
        const char* what;
        QPoint at;
        QSize size;
        QRect expected;  // the frame's rectangle
    } cases[] = {
        {"fits", {1960, 30}, {300, 200}, {1960, 30, 304, 204}},
        {"reaches beyond the right and the bottom", {2800, 650}, {300, 200}, {2640, 564, 304, 204}},
        {"larger than the screen", {2000, 50}, {1300, 900}, {1920, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* d = new AnswerDialog;
        d->resize(c.size);
        d->move(c.at);
        QRect shown;
        test::WhenModal([&](QWidget* w) {
            shown = w->frameGeometry();
            static_cast<QDialog*>(w)->accept();
        });
        d->exec();
        FlushDeletes();
        EXPECT_EQ(shown, c.expected);
    }
}

// Every dialog of the program derives from the base, and only the base
// decides whether a dialog frees itself on close.
TEST(TDialogBase, EveryDialogOfTheProgramDerivesFromTheBase) {
    const QDir root(dovra::test::SourceDir());
    const QRegularExpression derives(QStringLiteral(R"(:\s*public\s+QDialog\b)"));
    QStringList offenders;
    for (const char* dir : {"app", "billing", "core", "jobs", "ledgers", "payments", "platform", "printing", "shell",
                            "summaries"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(dir)), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = root.relativeFilePath(path);
            if (rel.startsWith(QLatin1String("core/ui/TDialogBase."))) continue;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            if (text.contains(derives)) offenders << rel + ": derives from QDialog";
            if (text.contains(QLatin1String("WA_DeleteOnClose"))) offenders << rel + ": sets WA_DeleteOnClose";
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join('\n').toStdString();
}

}  // namespace
}  // namespace dovra
