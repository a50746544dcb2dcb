// The construction records (工事実績), A4 portrait, from the ticked rows of the
// construction records list as shown (no database):
//
//   report 27  "工 事 実 績": four jobs a page, each a block of eight labelled lines
//   report 28  "工 事 実　績": a table of nineteen jobs a page in five columns
//
// Request: grid "StringGrid1" = the ticked rows (columns as the list: 2 受託日,
// 3/4 工期 start and end, 5 工事名, 6 施工者, 7 発注者, 8 元請会社, 9 受注金額,
// 10 工法・規模, 11 業務内容・担当業務); the company name from the company
// information.
#pragma once

#include "platform/print/PrintCanvas.h"
#include "printing/PrintRequest.h"

namespace dovra {

bool PrintKoujiJitsusekiFormat01(PrintCanvas& prev, const TPrintRequest& request);
bool PrintKoujiJitsusekiFormat02(PrintCanvas& prev, const TPrintRequest& request);

// `reportNo` 27 or 28.
TPrintRequest KoujiJitsusekiRequest(int reportNo, const TPrintRows& tickedRows);

}  // namespace dovra
