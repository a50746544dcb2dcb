#include "printing/Print_KoujiJitsuseki.h"

#include "core/VTFunc.h"
#include "core/dtSystem_Info.h"
#include "platform/print/LineBreak.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

namespace dovra {

namespace {

const QString kFontKoujiJitsuseki = QStringLiteral("ＭＳ Ｐゴシック");

class RecordPages {
public:
    RecordPages(PrintCanvas& prev, const QString& title, DateTime printDate)
        : prev_(prev), title_(title), date_(SafeDateToStr(printDate)), corp_(dtSystem_Info.SI_CORP_NAME) {}

    void Header(int page) {
        prev_.setFont(kFontKoujiJitsuseki, 50);
        prev_.textOut(AlignCenterX(prev_, title_, 200, 1950), 250, title_);
        prev_.setFont(kFontKoujiJitsuseki, 35);
        // The company name starts where the title, set at 35, would start centred in 1200-1950.
        prev_.textOut(AlignCenterX(prev_, title_, 1200, 1950), 300, corp_);
        prev_.textOut(AlignRightX(prev_, date_, 0, 1940), 100, date_);
        const QString p = QStringLiteral("P. ") + QString::number(page);
        prev_.textOut(1940 - prev_.textWidth(p), 170, QStringLiteral(" ") + p);
    }

    // Fitted between x1 and x2 at height 35 and drawn at (x1, y [+ dy]).
    void Fit(int x1, int x2, int y, const QString& t, bool shift) {
        if (t.isEmpty()) return;
        prev_.setFont(kFontKoujiJitsuseki, 35);
        int dy = 0;
        FitFontHeight(prev_, t, x1, x2, dy);
        prev_.textOut(x1, y + (shift ? dy : 0), t);
        prev_.setFontHeight(35);
    }

    void Flow(int x1, int x2, int y1, int y2, int rowH, const QString& t) {
        FlowOptions o;
        o.justify = true;
        prev_.stringListOut({t}, o, x1, x2, y1, y2, rowH, 2);
    }

    PrintCanvas& prev_;
    QString title_, date_, corp_;
};

}  // namespace

bool PrintKoujiJitsusekiFormat01(PrintCanvas& prev, const TPrintRequest& request) {
    const TPrintRows rows = request.rows(QStringLiteral("StringGrid1"));
    prev.setOrientation(PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        RecordPages pg(prev, QStringLiteral("工 事 実 績"), request.PrintDate);
        const QStringList labels{QStringLiteral("工      事      名"), QStringLiteral("工              期"),
                                 QStringLiteral("発      注      者"), QStringLiteral("元   請   会   社 "),
                                 QStringLiteral("施      工      者"), QStringLiteral("発 注・請 負 金 額"),
                                 QStringLiteral("工  法  ・  規  模"), QStringLiteral("業務内容・担当業務")};
        auto frame = [&](int page) {
            prev.setPenWidth(1);
            for (int y : {350, 950, 1550, 2150, 2750}) prev.line(200, y, 1950, y);
            pg.Header(page);
            prev.setFont(kFontKoujiJitsuseki, 35);
            for (int m : {350, 950, 1550, 2150})
                for (int i = 0; i < labels.size(); ++i) {
                    prev.textOut(210, m + 65 * (i + 1), labels[i]);
                    prev.textOut(580, m + 65 * (i + 1), QStringLiteral(":"));
                }
        };
        int page = 1, block = 0;
        frame(page);
        for (const QStringList& r : rows) {
            if (++block > 4) {
                prev.newPage();
                frame(++page);
                block = 1;
            }
            const int m = 350 + 600 * (block - 1);
            prev.setFont(kFontKoujiJitsuseki, 35);
            pg.Fit(620, 1950, m + 65, PrintCell(r, 5), true);
            const QString s = PrintCell(r, 3), e = PrintCell(r, 4);
            if (!s.isEmpty() || !e.isEmpty()) prev.textOut(620, m + 130, s + QStringLiteral("　～　") + e);
            prev.textOut(620, m + 195, PrintCell(r, 7));
            prev.textOut(620, m + 260, PrintCell(r, 8));
            pg.Fit(620, 1950, m + 325, PrintCell(r, 6), false);
            prev.textOut(620, m + 390, PrintCell(r, 9));
            pg.Fit(620, 1950, m + 455, PrintCell(r, 10), true);
            pg.Fit(620, 1950, m + 520, PrintCell(r, 11), true);
        }
    }
    prev.show();
    return true;
}

bool PrintKoujiJitsusekiFormat02(PrintCanvas& prev, const TPrintRequest& request) {
    const TPrintRows rows = request.rows(QStringLiteral("StringGrid1"));
    prev.setOrientation(PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        RecordPages pg(prev, QStringLiteral("工 事 実　績"), request.PrintDate);
        auto frame = [&](int page) {
            prev.setBrushClear(true);
            prev.setPenWidth(4);
            prev.rectangle(200, 350, 1950, 2710);
            prev.setPenWidth(1);
            prev.line(200, 430, 1950, 430);
            for (int i = 1; i <= 18; ++i) prev.line(200, 430 + 120 * i, 1950, 430 + 120 * i);
            for (int x : {400, 900, 1275, 1650}) prev.line(x, 350, x, 2710);
            prev.setBrushClear(false);
            pg.Header(page);
            prev.setFont(kFontKoujiJitsuseki, 35);
            const QStringList titles{QStringLiteral("受託日"), QStringLiteral("工事名"), QStringLiteral("施工者"),
                                     QStringLiteral("発注者"), QStringLiteral("工法・規模")};
            const int xs[] = {200, 400, 900, 1275, 1650, 1950};
            for (int i = 0; i < 5; ++i) prev.textRectCenter(xs[i], xs[i + 1], 350, 430, titles[i]);
        };
        int page = 1, n = 0;
        frame(page);
        for (const QStringList& r : rows) {
            if (++n > 19) {
                prev.newPage();
                frame(++page);
                n = 1;
            }
            const int line = 360 + 120 * n;
            prev.setFont(kFontKoujiJitsuseki, 35);
            const QString d = PrintCell(r, 2);
            if (!d.isEmpty()) {
                // Centred; a date wider than its column (real fonts) is shrunk to stay inside the frame.
                int dy = 0;
                if (prev.textWidth(d) > 190) FitFontHeight(prev, d, 205, 395, dy);
                prev.textOut(AlignCenterX(prev, d, 200, 400), line + dy, d);
                prev.setFont(kFontKoujiJitsuseki, 35);
            }
            const QString name = PrintCell(r, 5);
            if (!name.isEmpty()) {
                int dy = 0;
                FitFontHeight(prev, name, 410, 900, dy);
                prev.setFont(kFontKoujiJitsuseki, 35);
                // At 35 only when its lines fit the box; a longer name is flowed at 30.
                const int top35 = 325 + 120 * n + dy, bottom35 = 395 + 120 * n;
                const bool fits35 =
                    int(BreakLines(name, 490, [&](const QString& t) { return prev.textWidth(t); }).size()) * 35 <=
                    bottom35 - top35;
                if (dy == 0) prev.textOut(410, line, name);
                else if (dy <= 10 && fits35) pg.Flow(410, 900, top35, bottom35, 35, name);
                else {
                    prev.setFont(kFontKoujiJitsuseki, 30);
                    pg.Flow(410, 900, 330 + 120 * n, 420 + 120 * n, 30, name);
                    prev.setFont(kFontKoujiJitsuseki, 35);
                }
            }
            pg.Fit(910, 1275, line, PrintCell(r, 6), true);
            pg.Fit(1285, 1650, line, PrintCell(r, 7), true);
            const QString method = PrintCell(r, 10);
            if (!method.isEmpty()) {
                prev.setFont(kFontKoujiJitsuseki, 30);
                int dy = 0;
                FitFontHeight(prev, method, 1650, 1950, dy);
                prev.setFont(kFontKoujiJitsuseki, 30);
                if (dy == 0) prev.textOut(1650, line, method);
                else pg.Flow(1650, 1950, 310 + 120 * n, 400 + 120 * n, 30, method);
                prev.setFont(kFontKoujiJitsuseki, 35);
            }
        }
    }
    prev.show();
    return true;
}

TPrintRequest KoujiJitsusekiRequest(int reportNo, const TPrintRows& tickedRows) {
    TPrintRequest r;
    r.PrintReportNo = reportNo;
    r.PrintReportLabel = LabelA4Portrait;
    r.Grids.insert(QStringLiteral("StringGrid1"), tickedRows);
    return r;
}

}  // namespace dovra
