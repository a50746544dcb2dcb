// Report 16: one A4 portrait page for every worker ticked for printing on the
// work-request screen: a support request letter "応 援 依 頼 書" for a partner
// company (class "協力会社"), a work sheet "作 業 シ ー ト" for any other
// worker, with the three latest earlier work days of the same job.
//
// The request carries the ticked rows of the worker grid "StringGrid2"
// (column 0 SGYS_SGYID, 1 SGYS_SMID, 3 the class text, 7 the row's comment)
// and the screen's day ("Date_MaskEdit1", yyyy/mm/dd). The slips, jobs,
// workers, earlier slips and the own company are read in one read-only
// transaction that is rolled back before drawing starts.
//
// A ticked row whose work slip no longer exists is skipped (never drawn from
// another record's data) and reported in `skipped`. Only the sheets of a
// document that was drawn to its end and handed to the preview are listed
// in `drawn`: the screen sets its print marks for those alone.
#pragma once

#include "platform/DateTime.h"
#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <QList>
#include <QString>

namespace dovra {

inline const QString SagyoSheetGridName = QStringLiteral("StringGrid2");

// One worker row of one work slip.
struct TSagyoSheetKey {
    int sgyId = 0;
    int smId = 0;
    bool operator==(const TSagyoSheetKey&) const = default;
};

// What is printed on one page, read before drawing.
struct TSagyoSheetPage {
    TSagyoSheetKey key;
    int kind = 2;               // 1 request letter, 2 work sheet
    QString comment;            // the worker row's comment
    // the slip
    DateTime workDate;
    QString jikanFrom, jikanTo, kasyo, naiyo, syurui, document, attention;
    // its job
    int kmId = 0;
    QString kmName, kmAds1, kmAds2, kmTel, kmFax, kmAds1Genba, kmAds2Genba, kmSekousya;
    // the worker
    QString smName, smFax;
    // the job's three latest earlier slips (work sheet only)
    struct History {
        DateTime date;
        QString kasyo, naiyo, workers;
    };
    QList<History> history;
};

// The own company's address block.
struct TSagyoSheetCompany {
    QString corpName, daihyo, postNo, ads, ads2, tel, fax;
};

struct TSagyoSheetData {
    TSagyoSheetCompany company;
    QList<TSagyoSheetPage> pages;
    QList<TSagyoSheetKey> skipped;  // ticked rows whose work slip is gone
};

struct TSagyoSheetResult {
    QList<TSagyoSheetKey> drawn;    // sheets drawn and shown
    QList<TSagyoSheetKey> skipped;  // work slips that no longer exist
    bool shown = false;
};

// The request of the work-request screen: its ticked worker rows and its day.
TPrintRequest SagyoSheetRequest(const TPrintRows& tickedRows, const QString& dayText);

// Reads everything the pages show (one read-only transaction, rolled back).
TSagyoSheetData ReadSagyoSheetData(const TPrintRequest& request);
// Draws the pages of `data` (beginDoc .. endDoc; nothing when there are no
// pages), then shows them. An exception while drawing ends the document and
// propagates; nothing is shown then.
TSagyoSheetResult DrawSagyoSheets(PrintCanvas& prev, const TSagyoSheetData& data);

// The report table's entry: reads, draws and keeps the result for the
// caller (LastSagyoSheetResult); false when nothing was drawn.
bool PrintSagyoIraiSheet(PrintCanvas& prev, const TPrintRequest& request);
// The result of the last PrintSagyoIraiSheet (emptied when it starts).
const TSagyoSheetResult& LastSagyoSheetResult();

// The message for ticked rows whose work slip no longer exists.
QString SagyoSheetSkippedMessage(int count);

// Company lines in their seven slots, empty texts skipped.
QStringList SagyoSheetCompanyLines(const TSagyoSheetCompany& c);

}  // namespace dovra
