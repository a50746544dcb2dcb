// A recorded page as plain text, one operation a line, for golden files:
//
//   page 1/3 portrait 2100x2970
//   rect 200,500-1350,2700 pen=1 brush=#ffffff
//   line 200,600-1350,600 pen=1
//   text 220,300 w=630 h=35 font="ＭＳ Ｐゴシック",35 "支払先：　山田"
//   picture 100,100-500,400 "SEIKYUPIC.JPG"
//
// Text lines add " bold", " italic", " color=#rrggbb" or " stretch=N" when
// they apply and " brush=#rrggbb" / " brush=clear" when the brush is not the
// default white; pens add " clear" or " color=". Picture lines give the
// file's name without its folder.
#pragma once

#include "platform/print/PrintTypes.h"

#include <QString>

namespace dovra {

QString DumpPage(const PrintPage& page, int pageNo, int pageCount);
// Every page, one after the other.
QString DumpDocument(const PrintDocument& doc);

}  // namespace dovra
