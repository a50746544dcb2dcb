// The amount pages of the customer form (monthly sales, payment costs of the
// customer's jobs by goods class, profit and rate, one month by job) and of
// the worker form (monthly payment totals), apart from their widgets. Rows
// are the grids' cells as text: amounts as plain currency text ("1200",
// "-5.5"), the totals row last with " 合 計".
#pragma once

#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dovra {

inline const QString kAmountTotalCaption = QStringLiteral(" 合 計");

// The period boxes: year and month texts. True when the start year has four
// characters, both ends form valid dates and the start is not after the end;
// then `from` and `to` are the month keys YYYYMM.
bool AmountPeriodCheck(const QString& fromYear, const QString& fromMonth, const QString& toYear,
                       const QString& toMonth, QString& from, QString& to);

// The month keys from `from` to `to` inclusive ("202603" ...).
QStringList AmountMonths(const QString& from, const QString& to);

// Profit rate text: profit ÷ sales × 100 as "##0.0" (one decimal rounded
// half away from zero from the exact quotient, for amounts of any size) when
// the profit is above 0 and there are sales; "0" otherwise (also for sales of
// 0).
QString ProfitRateText(Currency profit, Currency sales);

// ---- customer sales page -------------------------------------------------
enum CustSalesCol {
    kCsPay = 0, kCsJob = 1, kCsTitle = 2, kCsSales = 3, kCsClass1 = 4, kCsClass5 = 8, kCsProfit = 9,
    kCsRate = 10, kCsColCount = 11
};

// The period of the customer's data: first and last billing month of its
// invoices, widened by the payment months of its jobs' payment details;
// `today` (YYYYMM) for both ends when there is none.
void CustSalesPeriodFromData(int cmId, const QString& today, QString& from, QString& to);
// One row per month (col 2 "YYYY/MM"), then the totals row.
QList<QStringList> CustSalesMonthRows(int cmId, const QString& from, const QString& to);
// One month by job (col 1 job ID, col 2 job name or "***"), then the totals
// row copied from `monthRow` (the month's row of the monthly rows). Empty
// when the month row is the totals row, has no month (the empty row of a
// refused period) or all its amounts are 0.
QList<QStringList> CustSalesJobRows(int cmId, const QStringList& monthRow);

// ---- job sales page -------------------------------------------------------
enum KoujiSalesCol {
    kKsPay = 0, kKsTitle = 1, kKsSales = 2, kKsClass1 = 3, kKsClass5 = 7, kKsProfit = 8, kKsRate = 9,
    kKsColCount = 10
};
// First and last billing month of the job's invoices, widened by the payment
// months of its payment details; `today` for both ends when there is none.
void KoujiSalesPeriodFromData(int kmId, const QString& today, QString& from, QString& to);
// One row per month (col 1 "YYYY/MM"), then the totals row.
QList<QStringList> KoujiSalesRows(int kmId, const QString& from, const QString& to);

// ---- job invoices page ------------------------------------------------------
enum KoujiInvoiceCol { kKiSeiDate = 0, kKiSei = 1, kKiNyuDate = 2, kKiNyu = 3, kKiZan = 4, kKiColCount = 5 };
inline const QString kNoDataText = QStringLiteral("データはありません");
// First and last billing month of the job's invoices, widened by the months
// of their receipt dates; `today` for both ends when the job has no invoice.
void KoujiInvoicePeriodFromData(int kmId, const QString& today, QString& from, QString& to);
// One row per invoice date and receipt date (receipt date empty when none),
// then the totals row; a single "データはありません" row without invoices.
QList<QStringList> KoujiInvoiceRows(int kmId, const QString& from, const QString& to);

// ---- worker payments page ------------------------------------------------
// First and last payment month of the worker's notices; `today` when none.
void SupplierPaymentPeriodFromData(int smId, const QString& today, QString& from, QString& to);
// One row per month: "YYYY/MM", the sums of SHR_MEISAI_KINGAKU_GOUKEI,
// SHR_ZEI_KINGAKU and SHR_SHIHARAI_KINGAKU (col 1 "0" and cols 2-3 empty for
// a month without notices), then the totals row.
QList<QStringList> SupplierPaymentRows(int smId, const QString& from, const QString& to);

}  // namespace dovra
