// The ownership rule of the dialogs (core/ui/TDialogBase.h): made with new,
// freed once closed and back in the event loop, readable right after exec();
// a dialog on the stack that frees itself is refused; every dialog is
// application-modal while it runs; and no dialog of the program escapes the
// base.
#include "tests/support/TestFiles.h"
#include "core/ui/TDialogBase.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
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
