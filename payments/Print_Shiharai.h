// Payment notices (支払明細書): one document per ticked notice of the
// payment list (report 15) in the style chosen on the work panel, and the
// samples of the company form (reports 20, 21, 22). The three styles follow
// the invoice layouts: portrait style 1 (shaded table, job column),
// portrait style 2 (plain table, lines grouped under job headings with job
// totals) and landscape (job column, wider table).
//
// Every page: the title, the date (the notice's closing date), "P. n", the
// worker as addressee, our company block. Page 1: the amount box (payment
// total with tax), the notice number and the expected transfer date. After
// the lines: subtotal, tax and total.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <QString>

#include <vector>

namespace dovra {

struct TNoticeLine {
    DateTime ymd;
    int kmId = 0;
    QString kmName, hinmei, tekiyou, suryo, tani, tanka, kingaku;  // numbers as stored (plain text)
    int writeIkbn = 1;
};

struct TNoticeDoc {
    QString code;         // "202405 0001" (HeaderPrintCode)
    DateTime closeYmd;    // SHR_SHIHARAI_YMD
    DateTime yoteiYmd;    // SHR_SHIHARAI_YOTEI_YMD (zero: not set)
    QString postNo, ads1, ads2;
    QStringList atena;    // addressee lines (the worker)
    QString taxRate;      // "10" (percent, plain)
    QString goukei, zei, total;
    std::vector<TNoticeLine> lines;
};

// What a notice prints of the company information: our company block,
// whether the worker's address is printed and whether a tax of 0 yen is
// left off.
struct TNoticeCompany {
    QString corpName, corpDaihyo, postNo, ads, ads2, tel, fax;
    int takIkbn = 0;          // SI_TAK_IKBN_SHR: 1 the worker's address is not printed
    int taxNotPrintIkbn = 0;  // SI_TAX_NOT_PRINT_IKBN_SHR
};
// The same from the stored company information (dtSystem_Info).
TNoticeCompany StoredNoticeCompany();

// What the samples read of the company-information form, as it stands.
struct TNoticeSampleInput {
    QString Title;         // Edit_SI_SHIHARAI_TITLE (empty: "支払明細書")
    int TakIkbnIndex = 0;  // ComboBox_SI_TAK_IKBN_SHR: 1 address not printed
    QString CorpName, CorpDaihyo, PostNo, Ads, Ads2, Tel, Fax;  // the basic page's edits
    bool TaxNotPrint = false;  // CheckBox_SI_TAX_NOT_PRINT_IKBN_SHR
};
// Report 20, 21 or 22 for style 0, 1 or anything else, labelled
// "支払書　A4（縦)" or "支払書　A4（横)".
TPrintRequest NoticeSampleRequest(int style, const TNoticeSampleInput& input);

// The notice with its worker and lines from the database; false when gone.
bool LoadNoticeDoc(int shrId, TNoticeDoc& doc);
// The fixed notice the samples print.
TNoticeDoc SampleNoticeDoc();

// Draws the notices in style 0, 1 or 2 (no beginDoc / show), with the
// stored company information or with `company`.
void DrawNotices(PrintCanvas& prev, const std::vector<TNoticeDoc>& docs, int style, const QString& title);
void DrawNotices(PrintCanvas& prev, const std::vector<TNoticeDoc>& docs, int style, const QString& title,
                 const TNoticeCompany& company);

// Report 15: the ticked rows of "StringGrid1" (column 0 SHR_ID), the style
// request.Style, the title text "Edit_TITLE" (SI_SHIHARAI_TITLE when empty).
bool PrintShiharaiNotices(PrintCanvas& prev, const TPrintRequest& request);
// Reports 20, 21, 22: the sample notice in style 0, 1, 2; the title and the
// company information from the form's controls the request names
// (NoticeSampleRequest), the stored ones for those it leaves out.
bool PrintShiharaiSample(PrintCanvas& prev, const TPrintRequest& request, int style);
// Puts the layouts of reports 15 and 20-22 into the report table
// (printing/PrevSub.h); called once at start-up.
void InstallNoticePrints();

}  // namespace dovra
