#include "printing/ui/ListPrints.h"

#include "core/Messages.h"
#include "printing/ui/TplPrevForm1.h"

#include <exception>

namespace dovra {

void ListPrintSeikyu(QWidget* owner, const TPrintRows& rows, const TMonthListConditions& c) {
    ShowPrintPreview(owner, SeikyuListRequest(rows, c));
}
void ListPrintNyukinYotei(QWidget* owner, const TPrintRows& rows, const TYoteiListConditions& c) {
    ShowPrintPreview(owner, NyukinYoteiListRequest(rows, c));
}
void ListPrintSagyo(QWidget* owner, const TPrintRows& rows, const QString& dayText, const QString& weekText) {
    ShowPrintPreview(owner, SagyoListRequest(rows, dayText, weekText));
}
void ListPrintSagyoRireki(QWidget* owner, const TPrintRows& rows, const QString& conditionLine) {
    ShowPrintPreview(owner, SagyoRirekiListRequest(rows, conditionLine));
}
void ListPrintShiharai(QWidget* owner, const TPrintRows& rows, const TMonthListConditions& c) {
    ShowPrintPreview(owner, ShiharaiListRequest(rows, c));
}
void ListPrintShiharaiYotei(QWidget* owner, const TPrintRows& rows, const TYoteiListConditions& c) {
    ShowPrintPreview(owner, ShiharaiYoteiListRequest(rows, c));
}

QString SagyoSheetFailureMessage(const QString& cause) {
    return PrintFailureText(QStringLiteral("作業シートを作成できませんでした。印刷済みの印は付けていません。"), cause);
}

QList<TSagyoSheetKey> PrintSagyoSheets(QWidget* owner, const TPrintRows& tickedRows, const QString& dayText) {
    if (tickedRows.isEmpty()) return {};
    const TPrintRequest request = SagyoSheetRequest(tickedRows, dayText);
    try {
        // Rows whose slip is gone are told before the preview opens; when no
        // slip is left, no empty preview is opened.
        const TSagyoSheetData data = ReadSagyoSheetData(request);
        if (!data.skipped.isEmpty()) ShowMsgBox(SagyoSheetSkippedMessage(data.skipped.size()));
        if (data.pages.isEmpty()) return {};
        ShowPrintPreview(owner, request);
    } catch (const std::exception& e) {
        ShowMsgBox(SagyoSheetFailureMessage(QString::fromUtf8(e.what())));
        return {};
    }
    const TSagyoSheetResult& result = LastSagyoSheetResult();
    return result.shown ? result.drawn : QList<TSagyoSheetKey>();
}

}  // namespace dovra
