// The application's net under every event: an exception that a handler lets
// through stops at its event, is logged, and the user gets the general error
// message once; the window it came from goes on and closes as any other.
#include "core/MessageTexts.h"
#include "core/ui/GuardedApplication.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/ThrownThroughQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace dovra::test {
namespace {

// The lines written to Qt's message log as critical while the object lives.
class CriticalLines {
public:
    CriticalLines() {
        Current() = this;
        prev_ = qInstallMessageHandler(&Record);
    }
    ~CriticalLines() {
        qInstallMessageHandler(prev_);
        Current() = nullptr;
    }
    CriticalLines(const CriticalLines&) = delete;
    CriticalLines& operator=(const CriticalLines&) = delete;
    QStringList lines;

private:
    static CriticalLines*& Current() {
        static CriticalLines* current = nullptr;
        return current;
    }
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        CriticalLines* self = Current();
        if (self && type == QtCriticalMsg) self->lines << text;
        else if (self && self->prev_) self->prev_(type, context, text);
    }
    QtMessageHandler prev_ = nullptr;
};

int VisibleMessageBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) ++n;
    return n;
}

// A thrown value of no standard type.
struct NotAStdError {
    int code;
};

TEST(GuardedApplication, IsTheApplicationOfTheTests) {
    EXPECT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr);
}

// A button whose handler throws: the dialog's exec() goes on, the general
// error message comes once, the dialog is still open, and its other button
// closes it with its result.
TEST(GuardedApplication, AButtonThatThrowsLeavesItsDialogOpenAndClosable) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        QString logged;
    };
    const Case cases[] = {
        {"standard error", [] { throw std::runtime_error("the step failed"); },
         "error while handling MouseButtonRelease of QPushButton: the step failed"},
        {"database error", [] { throw db::DbError("database is not connected"); },
         "error while handling MouseButtonRelease of QPushButton: database is not connected"},
        {"currency overflow", [] { throw CurrencyOverflow("currency overflow"); },
         "error while handling MouseButtonRelease of QPushButton: currency overflow"},
        {"no standard type", [] { throw NotAStdError{7}; },
         "error while handling MouseButtonRelease of QPushButton: an exception of no standard type"},
    };
    for (const Case& c : cases) {
        ProgramMessageBoxes boxes;
        CriticalLines log;
        QDialog d;
        auto* fail = new QPushButton(QStringLiteral("失敗"), &d);
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        auto* lay = new QVBoxLayout(&d);
        lay->addWidget(fail);
        lay->addWidget(ok);
        int runs = 0;
        QObject::connect(fail, &QPushButton::clicked, &d, [&] {
            ++runs;
            c.raise();
        });
        QObject::connect(ok, &QPushButton::clicked, &d, [&] { d.done(7); });

        QStringList seen;
        int boxesUp = 0;
        bool openAfter = false;
        AnswerModals answer([&](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            if (!m) return;
            seen << m->text();
            boxesUp = std::max(boxesUp, VisibleMessageBoxes());
            ScreenShot(QStringLiteral("guarded_application_message"));
            m->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(0, &d, [&] {
            {
                ThrownThroughQt thrown(fail);
                QTest::mouseClick(fail, Qt::LeftButton);
            }
            RunUntil([&] { return !seen.isEmpty() && VisibleMessageBoxes() == 0; });
            openAfter = d.isVisible() && QApplication::activeModalWidget() == &d;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), 7) << c.what;
        // A second message would be queued by now.
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1) << c.what;
        EXPECT_EQ(seen, QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"})
            << c.what;
        EXPECT_EQ(boxesUp, 1) << c.what;
        EXPECT_TRUE(openAfter) << c.what;
        EXPECT_EQ(log.lines, QStringList{c.logged}) << c.what;
    }
}

// A handler that fails again and again (a timer, a paint that asks for the
// next one): one message box at a time. What fails while it is up is only
// logged, a run of one error as one line with its count; once the box is
// answered, the next failure brings the message again.
TEST(GuardedApplication, AHandlerFailingAgainAndAgainShowsOneMessageAtATime) {
    // A widget whose painting fails and asks to be painted again.
    class FailingPaint : public QWidget {
    public:
        using QWidget::QWidget;
        int* fails = nullptr;
        bool* failing = nullptr;

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.fillRect(rect(), Qt::red);
            if (!*failing) return;
            ++*fails;
            update();
            throw std::runtime_error("paint failed");
        }
    };
    struct Case {
        const char* what;
        // Makes the failing source on the dialog; it fails while `failing`.
        std::function<void(QDialog&, int& fails, bool& failing)> make;
        QString logged;
    };
    const Case cases[] = {
        {"timer",
         [](QDialog& d, int& fails, bool& failing) {
             auto* t = new QTimer(&d);
             t->setInterval(0);
             QObject::connect(t, &QTimer::timeout, &d, [&fails, &failing] {
                 if (!failing) return;
                 ++fails;
                 throw std::runtime_error("timer failed");
             });
             t->start();
         },
         "error while handling Timer of QTimer: timer failed"},
        {"paint",
         [](QDialog& d, int& fails, bool& failing) {
             auto* w = new FailingPaint(&d);
             w->fails = &fails;
             w->failing = &failing;
             w->setMinimumSize(40, 40);
             d.layout()->addWidget(w);
         },
         "error while handling Paint of QWidget: paint failed"},
    };
    for (const Case& c : cases) {
        ProgramMessageBoxes boxes;
        CriticalLines log;
        QDialog d;
        auto* lay = new QVBoxLayout(&d);
        auto* close = new QPushButton(QStringLiteral("閉じる"), &d);
        lay->addWidget(close);
        QObject::connect(close, &QPushButton::clicked, &d, [&] { d.done(3); });
        int fails = 0;
        bool failing = true;
        c.make(d, fails, failing);

        int shown = 0;
        int mostUp = 0;
        QStringList texts;
        AnswerModals answer([&](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            if (!m) return;
            ++shown;
            texts << m->text();
            mostUp = std::max(mostUp, VisibleMessageBoxes());
            if (shown <= 2) {
                // The source fails on while the box is up (a box stacked
                // over this one ends the wait).
                const int before = fails;
                RunUntil([&] { return fails >= before + 5 || shown > 2; });
                mostUp = std::max(mostUp, VisibleMessageBoxes());
            }
            if (shown >= 2) failing = false;
            m->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(0, &d, [&] {
            RunUntil([&] { return shown >= 2 && !failing && VisibleMessageBoxes() == 0; }, 10000);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), 3) << c.what;
        EXPECT_EQ(shown, 2) << c.what;
        EXPECT_EQ(mostUp, 1) << c.what;
        EXPECT_EQ(texts, QStringList(2, kMsgGeneralError)) << c.what;
        // Each box: its error, then the run of the same error while it was up.
        EXPECT_EQ(log.lines.size(), 4) << c.what << ": " << log.lines.join(" | ").toStdString();
        if (log.lines.size() != 4) continue;
        for (int i : {0, 2}) {
            EXPECT_EQ(log.lines[i], c.logged) << c.what;
            EXPECT_TRUE(log.lines[i + 1].startsWith("the same error ")) << c.what;
            EXPECT_TRUE(log.lines[i + 1].endsWith(" more times while the message was up")) << c.what;
        }
    }
}

}  // namespace
}  // namespace dovra::test
