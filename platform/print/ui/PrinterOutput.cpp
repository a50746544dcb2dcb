#include "platform/print/ui/PrinterOutput.h"

#include "platform/print/PageRenderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace dovra {

namespace {
QString Target(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) return QStringLiteral("ファイル: ") + printer.outputFileName();
    if (!printer.printerName().isEmpty()) return QStringLiteral("プリンター: ") + printer.printerName();
    return QStringLiteral("プリンターが設定されていません");
}
}  // namespace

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
    if (!RenderDocument(doc, printer, &cause)) {
        if (error) *error = cause + QStringLiteral("（") + Target(printer) + QStringLiteral("）");
        return false;
    }
    if (printer.printerState() == QPrinter::Error) {
        if (error) *error = QStringLiteral("プリンターがエラーを返しました。（") + Target(printer) + QStringLiteral("）");
        return false;
    }
    return true;
}

PrintOutcome PrintWithDialog(QWidget* parent, const PrintDocument& doc, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    SetupPrinter(printer, doc);
    printer.setFromTo(1, doc.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
    return PrintToPrinter(doc, printer, error) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace dovra
