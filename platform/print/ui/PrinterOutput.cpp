#include "platform/print/ui/PrinterOutput.h"

#include "platform/print/PageRenderer.h"
#include "platform/ui/HeldInput.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace dovra {

namespace {
QString Target(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) return QStringLiteral("ファイル: ") + printer.outputFileName();
    if (!printer.printerName().isEmpty()) return QStringLiteral("プリンター: ") + printer.printerName();
    return QStringLiteral("プリンターが設定されていません");
}

// The output the print dialog last chose, kept for the rest of the run:
// the next dialog opens on the same printer, or the same file and format.
struct ChosenOutput {
    bool set = false;
    QString printerName;
    QString fileName;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
};

ChosenOutput& LastChosenOutput() {
    static ChosenOutput chosen;
    return chosen;
}

// Before SetupPrinter: choosing the printer or the format sets the page
// layout back to the printer's own.
void UseChosenOutput(QPrinter& printer) {
    const ChosenOutput& c = LastChosenOutput();
    if (!c.set) return;
    if (!c.fileName.isEmpty()) {
        printer.setOutputFormat(c.format);
        printer.setOutputFileName(c.fileName);
    } else if (!c.printerName.isEmpty()) {
        printer.setPrinterName(c.printerName);
    }
}

void KeepChosenOutput(const QPrinter& printer) {
    ChosenOutput& c = LastChosenOutput();
    c.set = true;
    c.fileName = printer.outputFileName();
    c.format = printer.outputFormat();
    c.printerName = c.fileName.isEmpty() ? printer.printerName() : QString();
}
}  // namespace

QList<int> PrintedPages(const QPrinter& printer, int pageCount) {
    // A printer of the system gets every page: its print service picks the
    // range, makes the copies and orders the pages as the dialog told it.
    const bool service = printer.outputFormat() == QPrinter::NativeFormat;
    const QPageRanges ranges = service ? QPageRanges() : printer.pageRanges();
    QList<int> chosen;
    for (int page = 1; page <= pageCount; ++page)
        if (ranges.isEmpty() || ranges.contains(page)) chosen << page - 1;
    if (service) return chosen;
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(chosen.begin(), chosen.end());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (copies == 1) return chosen;
    QList<int> pages;
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c) pages += chosen;
    } else {
        for (int page : chosen)
            for (int c = 0; c < copies; ++c) pages << page;
    }
    return pages;
}

void SetupPrinter(QPrinter& printer, const PrintDocument& doc) {
    const bool landscape =
        doc.pageCount() > 0 && doc.pages.first().orientation == PaperOrientation::Landscape;
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setFullPage(true);
}

bool PrintToPrinter(const PrintDocument& doc, QPrinter& printer, QString* error) {
    QString cause;
    const bool toPdfFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QList<int> pages = PrintedPages(printer, doc.pageCount());
    if (!RenderPages(doc, pages, printer, &cause)) {
        // A file begun but not finished: the write failed part way (a
        // longer document fails at a page before the end).
        if (toPdfFile && !pages.isEmpty() && QFileInfo::exists(printer.outputFileName()) &&
            !PdfFileComplete(printer.outputFileName())) {
            cause = PdfWriteFailureText();
            RemoveUnfinishedPdf(printer.outputFileName());
        }
        if (error) *error = cause + QStringLiteral("（") + Target(printer) + QStringLiteral("）");
        return false;
    }
    if (printer.printerState() == QPrinter::Error) {
        if (error) *error = QStringLiteral("プリンターがエラーを返しました。（") + Target(printer) + QStringLiteral("）");
        return false;
    }
    // The PDF printer reports no failed write (a full disk, a device).
    if (toPdfFile && !PdfFileComplete(printer.outputFileName())) {
        RemoveUnfinishedPdf(printer.outputFileName());
        if (error) *error = PdfWriteFailureText() + QStringLiteral("（") + Target(printer) + QStringLiteral("）");
        return false;
    }
    return true;
}

PrintOutcome PrintWithDialog(QWidget* parent, const PrintDocument& doc, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    UseChosenOutput(printer);
    SetupPrinter(printer, doc);
    printer.setFromTo(1, doc.pageCount());
    QPrintDialog dialog(&printer, parent);
    // The dialog's page range goes to the printer, where PrintToPrinter
    // picks the pages (the PDF printer would otherwise print them all).
    dialog.setMinMax(1, doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
    KeepChosenOutput(printer);
    WaitCursor wait;
    return PrintToPrinter(doc, printer, error) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace dovra
