// The construction work-history statement (工事経歴書) in the layout of the
// statutory form 様式第二号 (A4 landscape): title, the kind of construction
// work and the tax mode, thirteen works a page under the form's column heads,
// the page subtotal (小計) and, on the last page, the grand total (合計), each
// with its 元請工事 sub-row. Drawn from the statement list's rows as shown
// (no database).
//
// Request: grid "StringGrid1" = the ticked rows of the list in list order
// (the heading row "(主な未成工事)" included; columns as the list: 4 注文者,
// 5 元請/下請, 6 JV, 7 工事名, 8/9 site, 10 engineer, 11/12 主任/監理 "レ",
// 13 and 15 amounts in thousand yen, 18 start, 19 planned completion, 20
// completion (YYYYMM), 21 the completion month used for counting); texts
// "ComboBox_KM_H_KENCHIKU" (kind), "Zei" ("税込" or "税抜"),
// "ComboBox_KM_H_UCHI_SKBN" (the うち category); checks "CheckBox_Kansei"
// (count only completed works) and "CheckBox_Motouke" (元請 sums only of
// 元請 works).
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

#include <QString>

namespace dovra {

inline constexpr int kKeirekiLinesPerPage = 13;

bool PrintKeirekisyo(PrintCanvas& prev, const TPrintRequest& request);

// The sums of one page or of the whole print.
struct KeirekiSums {
    int count = 0;
    qint64 amount = 0, uchi = 0, motoAmount = 0, motoUchi = 0;
};
// Adds a line (the list's cells) as the statement counts it: the heading row
// never; with `kanseiOnly` only a completed work (column 21 not empty); the
// 元請 sums take every counted work unless `motoukeOnly`, then only 元請.
void KeirekiCount(KeirekiSums& s, const QStringList& cells, bool kanseiOnly, bool motoukeOnly);

TPrintRequest KeirekisyoRequest(const TPrintRows& tickedRows, const QString& kenchiku, bool zeikomi,
                                const QString& uchi, bool kanseiOnly, bool motoukeOnly);

}  // namespace dovra
