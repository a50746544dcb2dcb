// The print dialog between prints of one run: it opens on the output the
// last accepted dialog chose (here a PDF file; no printers of the system
// are set up for the tests), while copies and page range start afresh and
// each document keeps its own orientation.
#include "platform/print/PrintCanvas.h"
#include "platform/print/ui/PrinterOutput.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace dovra;

namespace {

// `pages` pages, each with its number, in one orientation.
PrintDocument KeptDialogDoc(int pages, PaperOrientation o) {
    PrintCanvas prev;
    prev.setOrientation(o);
    prev.beginDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1) prev.newPage();
        prev.setFont("ＭＳ Ｐゴシック", 50);
        prev.textOut(200, 200, QStringLiteral("頁%1").arg(i));
    }
    prev.endDoc();
    return prev.document();
}

// What the dialog shows when it opens.
struct KeptDialogShown {
    QString output, fileName;
    int copies = 0;
    bool printAll = false;
};

template <class T>
T* KeptDialogChild(QWidget* dialog, const char* name) {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Answers the next print dialog: records what it shows, then sets the
// file, copies and range (0: left as shown) and presses Print or Cancel.
// A dialog that does not show the file `expected` (when given) is cancelled,
// so that printing to what it shows cannot stop the test with a question.
void AnswerKeptDialog(KeptDialogShown& shown, const QString& expected, const QString& file, int copies, int from,
                      int to, bool print) {
    test::WhenModal([&shown, expected, file, copies, from, to, print](QWidget* w) {
        auto* output = KeptDialogChild<QComboBox>(w, "printers");
        auto* name = KeptDialogChild<QLineEdit>(w, "filename");
        auto* count = KeptDialogChild<QSpinBox>(w, "copies");
        auto* all = KeptDialogChild<QRadioButton>(w, "printAll");
        if (!output || !name || !count || !all) {
            qobject_cast<QDialog*>(w)->reject();
            return;
        }
        shown = {output->currentText(), name->text(), count->value(), all->isChecked()};
        if (!file.isEmpty()) name->setText(file);
        if (copies > 0) count->setValue(copies);
        if (from > 0) {
            KeptDialogChild<QRadioButton>(w, "printRange")->setChecked(true);
            KeptDialogChild<QSpinBox>(w, "from")->setValue(from);
            KeptDialogChild<QSpinBox>(w, "to")->setValue(to);
        }
        auto* box = w->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        const bool press = print && (expected.isEmpty() || shown.fileName == expected);
        box->button(press ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

// Pages and page size of a written PDF ("595 x 842" portrait A4).
QString KeptDialogPdf(const QString& pdf) {
    const QString info = test::RunTool("pdfinfo", {pdf});
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    const auto size = QRegularExpression("Page size:\\s+(\\d+)(?:\\.\\d+)? x (\\d+)").match(info);
    return pages.captured(1) + " pages " + size.captured(1) + " x " + size.captured(2);
}

}  // namespace

TEST(PrintDialogMemory, KeepsTheChosenFileForTheNextPrint) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo missing";
    test::TempDir dir;
    const QString a = QString::fromStdString(dir.str()) + "/a.pdf";
    const QString b = QString::fromStdString(dir.str()) + "/b.pdf";
    // As the dialog shows it: in Japanese once the program's translations
    // are loaded (an earlier test in the same process may have loaded them).
    const QString toFile = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");

    // 1. Two portrait pages to a.pdf: two copies of page 2.
    KeptDialogShown shown;
    AnswerKeptDialog(shown, {}, a, 2, 2, 2, true);
    QString error;
    ASSERT_EQ(PrintWithDialog(nullptr, KeptDialogDoc(2, PaperOrientation::Portrait), &error), PrintOutcome::Printed)
        << error.toStdString();
    EXPECT_EQ(KeptDialogPdf(a).toStdString(), "2 pages 595 x 842");
    ASSERT_TRUE(QFile::remove(a));

    struct Step {
        const char* what;
        QString file;  // typed into the dialog (empty: left as shown)
        bool print;
        PrintOutcome outcome;
        QString written;  // a.pdf afterwards (empty: not written)
    };
    const Step steps[] = {
        // a landscape document: a.pdf again, one copy of every page, landscape
        {"landscape, printed", {}, true, PrintOutcome::Printed, "3 pages 842 x 595"},
        // a file typed into a cancelled dialog is not kept
        {"b.pdf typed, cancelled", b, false, PrintOutcome::Cancelled, {}},
        {"printed again", {}, true, PrintOutcome::Printed, "3 pages 842 x 595"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        shown = {};
        AnswerKeptDialog(shown, a, s.file, 0, 0, 0, s.print);
        EXPECT_EQ(PrintWithDialog(nullptr, KeptDialogDoc(3, PaperOrientation::Landscape), &error), s.outcome)
            << error.toStdString();
        EXPECT_EQ(shown.output.toStdString(), toFile.toStdString());
        EXPECT_EQ(shown.fileName.toStdString(), a.toStdString());
        EXPECT_EQ(shown.copies, 1);
        EXPECT_TRUE(shown.printAll);
        EXPECT_EQ((QFile::exists(a) ? KeptDialogPdf(a) : QString()).toStdString(), s.written.toStdString());
        EXPECT_FALSE(QFile::exists(b));
        QFile::remove(a);
    }
}
