#include "printing/PrevSub.h"

#include "core/Messages.h"
#include "core/MessageTexts.h"
#include "printing/Print_Arari.h"
#include "printing/Print_KoujiJitsuseki.h"
#include "printing/Print_Keirekisyo.h"
#include "printing/Print_LIST.h"
#include "printing/Print_SagyoIraiSheet.h"
#include "printing/Print_Seikyu.h"
#include "printing/Print_Tak.h"

#include <stdexcept>
#include <string>

namespace dovra {

int PrintReportNo = 0;
QString PrintReportLabel;
int PrintDocKind = 0;

const QString PrintLayoutErrorMessage =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");
const QString PrinterRightsMessage =
    QStringLiteral("管理者権限の必要なプリンターでは処理できません。\r\n他のプリンターを設定してください。");

namespace {

TPrintLayout TakLayout(const QString& kind) {
    return [kind](PrintCanvas& prev, const TPrintRequest& request) { return PrintTakFormat01(prev, request, kind); };
}

// One line per report. A layout written later goes into its line.
QList<TReportEntry> BuildReportTable() {
    using O = OnLayoutFalse;
    return {
        // invoices by the invoice list's style: portrait 1, portrait 2, landscape
        {1, O::ErrorMessage, {}, {&PrintSeikyuFormat01, &PrintSeikyuFormat02, &PrintSeikyuFormat03}},
        {2, O::ErrorMessage, TakLayout(QStringLiteral("SEIKYU")), {}},     // address labels of invoices
        {3, O::ErrorMessage, TakLayout(QStringLiteral("SHIHARAI")), {}},   // address labels of payment notices
        {4, O::ErrorMessage, &PrintSeikyuSample01, {}},   // invoice sample, portrait style 1
        {5, O::ErrorMessage, &PrintSeikyuSample02, {}},   // invoice sample, portrait style 2
        {19, O::ErrorMessage, &PrintSeikyuSample03, {}},  // invoice sample, landscape
        {6, O::Ignore, PrintArariLayout(&PrintArariFormat02, QStringLiteral("CUST")), {}},
        {18, O::Ignore, PrintArariLayout(&PrintArariFormat03, QStringLiteral("CUST3")), {}},
        {7, O::Ignore, PrintArariLayout(&PrintArariFormat02, QStringLiteral("KOUJI")), {}},
        {8, O::Ignore, PrintArariLayout(&PrintArariFormat01, QStringLiteral("SUPPLIER")), {}},
        {9, O::Ignore, PrintArariLayout(&PrintArariFormat01, QStringLiteral("GOODS")), {}},
        {10, O::Ignore, &PrintListSeikyu, {}},  // invoice list
        {11, O::Ignore, &PrintListNyukinYotei, {}},  // expected receipts
        {12, O::Ignore, &PrintListSagyo, {}},  // work requests of the day
        {13, O::Ignore, &PrintListSagyoRireki, {}},  // work history
        {14, O::Ignore, &PrintListShiharai, {}},  // payment list
        {15, O::Ignore, {}, {}},  // payment notices, three styles (payments/Print_Shiharai.h)
        {16, O::Ignore, &PrintSagyoIraiSheet, {}},  // work sheet
        {17, O::Ignore, &PrintListShiharaiYotei, {}},  // transfer schedule
        {20, O::Ignore, {}, {}},  // payment notice samples, styles 0, 1, 2 (payments/Print_Shiharai.h)
        {21, O::Ignore, {}, {}},
        {22, O::Ignore, {}, {}},
        {26, O::Ignore, {}, {}},  // job ledger of the job form (jobs/Print_KoujiDaichou.h)
        // job ledgers of the ticked jobs; a job deleted meanwhile is said, not an empty preview
        {29, O::MessageNoPreview, {}, {}, kMsgDeletedByOther},
        {27, O::Ignore, &PrintKoujiJitsusekiFormat01, {}},  // construction records (1)
        {28, O::Ignore, &PrintKoujiJitsusekiFormat02, {}},  // construction records (2)
        {30, O::Ignore, &PrintKeirekisyo, {}},  // work-history statement (a failure throws; the form says so)
    };
}

}  // namespace

namespace {
QList<TReportEntry>& MutableReportTable() {
    static QList<TReportEntry> table = BuildReportTable();
    return table;
}
}  // namespace

const QList<TReportEntry>& ReportTable() { return MutableReportTable(); }

void SetReportLayout(int no, TPrintLayout layout, QList<TPrintLayout> styles) {
    for (TReportEntry& e : MutableReportTable())
        if (e.no == no) {
            e.layout = std::move(layout);
            e.styles = std::move(styles);
            return;
        }
    throw std::logic_error("report number outside the table: " + std::to_string(no));
}

const TReportEntry* FindReport(int no) {
    for (const TReportEntry& e : ReportTable())
        if (e.no == no) return &e;
    return nullptr;
}

DispatchResult DispatchReport(PrintCanvas& prev, const TPrintRequest& request) {
    return DispatchReport(prev, request, ReportTable());
}

DispatchResult DispatchReport(PrintCanvas& prev, const TPrintRequest& request, const QList<TReportEntry>& table) {
    const TReportEntry* entry = nullptr;
    for (const TReportEntry& e : table)
        if (e.no == request.PrintReportNo) {
            entry = &e;
            break;
        }
    if (!entry) return DispatchResult::NoReport;
    TPrintLayout layout = entry->layout;
    if (!entry->styles.isEmpty()) {
        if (request.Style < 0 || request.Style >= entry->styles.size()) return DispatchResult::NoLayout;
        layout = entry->styles[request.Style];
    }
    if (!layout) return DispatchResult::NoLayout;
    if (layout(prev, request)) return DispatchResult::Drawn;
    if (entry->onFalse == OnLayoutFalse::ErrorMessage) ShowMsgBox(PrintLayoutErrorMessage);
    if (entry->onFalse == OnLayoutFalse::MessageNoPreview) ShowMsgBox(entry->falseMessage);
    return DispatchResult::Failed;
}

QString PreviewStatusText(const QString& label, int page, int pageCount) {
    return label + QString(8, QLatin1Char(' ')) + QString::number(page) + QStringLiteral(" ／ 全 ") +
           QString::number(pageCount) + QStringLiteral(" 頁");
}

QString PrintFailureText(const QString& lead, const QString& cause) {
    const QString head = lead.isEmpty() ? QStringLiteral("印刷できませんでした。") : lead;
    if (cause.isEmpty()) return head;
    return head + QStringLiteral("\r\n\r\n") + QStringLiteral("原因：") + cause;
}

}  // namespace dovra
