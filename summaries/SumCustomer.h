// Sales by billing customer ("請求先別売上集計"): for a range of billing
// months every billing customer with the sales total of its invoices,
// largest first, each followed by the split of that total by job, and the
// grand total last.
#pragma once

#include "summaries/SumCommon.h"

namespace dovra {

enum SumCustCol {
    kCustSumColId = 0,      // hidden
    kCustSumColCode = 1,
    kCustSumColName = 2,
    kCustSumColAmount = 3,
    kCustSumColJob = 4,
    kCustSumColJobAmount = 5,
    kCustSumColCount = 6
};

inline const QString kSumCustNoJob = QStringLiteral("*****");       // invoices without a job
inline const QString kSumCustJobMissing = QStringLiteral("未登録");  // a job no longer in the job ledger
inline const QString kSumCustTotal = QStringLiteral("　合　計");

struct SumCustRow {
    enum class Kind { Customer, Job, Total };
    Kind kind = Kind::Customer;
    int cmId = 0;        // customer and job rows
    QString cmCode, cmName;
    int kmId = 0;        // job rows: SEI_KMID (0: invoices without a job)
    QString jobName;     // job rows: KM_NAME, "*****" or "未登録"
    Currency amount;     // the customer's, the job's or the grand total

    // The six cells as the grid holds them: a customer's amount is empty
    // when it is 0, a job's shows "0".
    QStringList cells() const;
};

struct SumCustResult {
    SumMonthPeriod period;  // not ok: nothing loaded; period.reason says why
    bool hasData = false;
    // Customers by falling total (equal totals by customer ID), each followed
    // by its jobs by rising total (then job name, then ID); the total row last.
    QList<SumCustRow> rows;
    Currency total;

    // "データはありません" in the name column when there is no data.
    QList<QStringList> gridRows() const;
};

// Period texts as typed. The to-year and to-month may both be empty: every
// billing month from the start on. Invoices of customers no longer in the
// customer ledger are left out, as the customer row has nothing to show.
SumCustResult SumCustLoad(const SumMonthTexts& texts);

// Columns: "顧客ID" hidden (not in the CSV), "顧客コード" 100, "請求先" 380,
// "請求先売上金額" 200, "工事明細" 380, "工事別売上金額" 200.
QList<SumColumn> SumCustColumns();

// "期間売上集計_" + from year + "年" + from month + "月～" + to year + "年" +
// to month + "月" (months two digits) + ".csv".
QString SumCustCsvName(const SumMonthTexts& texts);

inline const QString kSumCustTitle = QStringLiteral(">>  期 間 売 上 集 計 <<");

}  // namespace dovra
