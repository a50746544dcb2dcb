// Sending a recorded document to a printer: A4 in the document's
// orientation, full page, the system's default printer unless the print
// dialog chooses another one (its print-to-file writes a PDF with the fonts
// embedded).
#pragma once

#include "platform/print/PrintTypes.h"

#include <QList>
#include <QString>

class QPrinter;
class QWidget;

namespace dovra {

enum class PrintOutcome { Printed, Cancelled, Failed };

// A4, the first page's orientation, full page, no margins.
void SetupPrinter(QPrinter& printer, const PrintDocument& doc);
// The pages the printer's settings ask for, 0-based, in the order they are
// sent. A printer of the system gets every page in order (its print service
// applies the dialog's range, copies and order); a file gets the page ranges
// (none: every page; numbers past the last page are left out), last page
// first when the printer says so, and, when the printer does not make the
// copies itself (a PDF file), every copy (collated: the whole run again;
// else each page repeated).
QList<int> PrintedPages(const QPrinter& printer, int pageCount);
// Prints the pages the printer asks for (PrintedPages); a PDF file must be
// written whole. On failure returns false with the cause (a text for the
// user naming the printer or file) in `error`.
bool PrintToPrinter(const PrintDocument& doc, QPrinter& printer, QString* error = nullptr);
// Qt's print dialog, then PrintToPrinter. The dialog opens on the printer
// (or the output file and its format) the last accepted dialog of this run
// chose, the default printer the first time; copies and page range start
// afresh, the paper and orientation are the document's (SetupPrinter).
PrintOutcome PrintWithDialog(QWidget* parent, const PrintDocument& doc, QString* error = nullptr);

}  // namespace dovra
