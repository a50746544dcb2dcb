#include "jobs/Print_KoujiDaichou.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "jobs/dtMaster_Kouji.h"
#include "ledgers/dtMaster_Cust.h"
#include "ledgers/dtMaster_Supplier.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

namespace dovra {

namespace {

const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");
const QString kNoData = QStringLiteral("データはありません");
constexpr int kLinesPerPage = 14;

QString Amount(const QString& text) {
    return FormatNumStr(QString::fromStdString(SafeStrToCurr(text, Currency()).toString()), 9);
}
QString Amount(Currency c) { return FormatNumStr(QString::fromStdString(c.toString()), 9); }
QString Ym(const QString& ym) { return ym.isEmpty() ? QString() : ym.left(4) + QLatin1Char('/') + ym.mid(4, 2); }

// One table line: invoice date, billed, receipt date, received, remaining.
struct DaichouLine {
    QString seiDate, sei, nyuDate, nyu, zan;
    bool dateOnly = false;  // "データはありません": only the first column
};

class DaichouPages {
public:
    DaichouPages(PrintCanvas& prev, DateTime printDate) : prev_(prev), printDate_(printDate) {}

    // The header texts of the job being printed.
    void SetJob(const TMaster_Kouji* job, const TMaster_Cust* cust, const QString& code, const QString& jutaku,
                const QString& smName) {
        job_ = job;
        cust_ = cust;
        code_ = code;
        jutakuLine_ = QStringLiteral("受注日　：　") + jutaku;
        staffLine_ = QStringLiteral("社内担当者　：　") + smName;
    }

    // Frame, header and job data of a new page (a new page of the canvas
    // unless it is the document's first).
    void StartPage() {
        if (pagesDrawn_ > 0) prev_.newPage();
        ++pagesDrawn_;
        Frame();
        ++page_;
        line_ = 1;
        Header();
        Body();
    }
    void ResetPageNumber() { page_ = 0; }

    void Line(const DaichouLine& l) {
        if (line_ > kLinesPerPage) StartPage();
        const int y = 1710 + 70 * line_;
        prev_.setFont(kFont, 35);
        if (!l.seiDate.isEmpty()) prev_.textOut(AlignCenterX(prev_, l.seiDate, 200, 550), y, l.seiDate);
        if (!l.dateOnly) {
            Right(890, y, Amount(l.sei));
            if (!l.nyuDate.isEmpty()) prev_.textOut(AlignCenterX(prev_, l.nyuDate, 900, 1250), y, l.nyuDate);
            Right(1590, y, Amount(l.nyu));
            Right(1940, y, Amount(l.zan));
        }
        ++line_;
    }

private:
    void Right(int x, int y, const QString& t) { prev_.textOut(AlignRightX(prev_, t, 0, x), y, t); }

    void Fit(int x1, int x2, int y, const QString& t) {
        if (t.isEmpty()) return;
        prev_.setFont(kFont, 35);
        int dy = 0;
        FitFontHeight(prev_, t, x1, x2, dy);
        prev_.textOut(x1, y + dy, t);
        prev_.setFontHeight(35);
    }

    void Frame() {
        prev_.setBrushClear(true);
        prev_.setPenWidth(4);
        prev_.rectangle(200, 350, 1950, 1640);
        prev_.rectangle(200, 1690, 1950, 2740);
        prev_.line(200, 450, 1950, 450);
        prev_.line(200, 1290, 1950, 1290);
        prev_.setPenWidth(1);
        prev_.line(450, 350, 450, 1640);
        for (int x : {700, 1050}) prev_.line(x, 800, x, 940);
        prev_.line(1350, 800, 1350, 870);
        prev_.line(1570, 730, 1570, 870);
        prev_.line(1770, 730, 1770, 800);
        prev_.line(700, 1290, 700, 1570);
        prev_.line(1050, 1290, 1050, 1640);
        for (int x : {550, 900, 1250, 1600}) prev_.line(x, 1690, x, 2740);
        for (int k = 0; k <= 9; ++k) prev_.line(200, 520 + 70 * k, 1950, 520 + 70 * k);
        for (int y : {1360, 1430, 1500, 1570}) prev_.line(450, y, 1950, y);
        for (int k = 0; k <= 14; ++k) prev_.line(200, 1690 + 70 * k, 1950, 1690 + 70 * k);
        prev_.line(1500, 220, 1950, 220);
        prev_.line(1500, 290, 1950, 290);
        prev_.setBrushClear(false);
    }

    void Header() {
        prev_.setFont(kFont, 50);
        const QString title = QStringLiteral("工 事 台 帳");
        prev_.textOut(AlignCenterX(prev_, title, 200, 1950), 250, title);
        prev_.setFont(kFont, 35);
        Right(1950, 100, QStringLiteral("印刷日：") + SafeDateToStr(printDate_) + QStringLiteral("  P. ") +
                             QString::number(page_));
        Right(1950, 170, jutakuLine_);
        if (AlignRightX(prev_, staffLine_, 0, 1950) >= 1500) Right(1950, 240, staffLine_);
        else Fit(1500, 1950, 240, staffLine_);
        prev_.setFont(kFont, 35);
        const QStringList labels{QStringLiteral("工事名"),      QStringLiteral("現場住所"),    QStringLiteral("請求先"),
                                 QStringLiteral("発注者"),      QStringLiteral("元請会社"),    QStringLiteral("施工者"),
                                 QStringLiteral("受注区分"),    QStringLiteral("着工年月"),    QStringLiteral("現場担当者1"),
                                 QStringLiteral("現場担当者2"), QStringLiteral("現場担当者3"), QStringLiteral("工事メモ"),
                                 QStringLiteral("請負代金の額")};
        const int ys[] = {380, 470, 540, 610, 680, 750, 820, 890, 960, 1030, 1100, 1170, 1310};
        for (int i = 0; i < labels.size(); ++i) prev_.textOut(210, ys[i], labels[i]);
        prev_.textOut(1580, 750, QStringLiteral("JVの別"));
        prev_.textOut(710, 820, QStringLiteral("建築工事の種類"));
        prev_.textOut(1360, 820, QStringLiteral("配置技術者"));
        prev_.textOut(710, 890, QStringLiteral("完成予定/完成年月"));
        const QStringList amounts{QStringLiteral("契約金額"), QStringLiteral("追加金額1"), QStringLiteral("追加金額2"),
                                  QStringLiteral("追加金額3")};
        for (int i = 0; i < 4; ++i) prev_.textOut(460, 1310 + 70 * i, amounts[i]);
        Right(1040, 1590, QStringLiteral("合計"));
        const QStringList titles{QStringLiteral("請求年月日"), QStringLiteral("請求金額(税込)"), QStringLiteral("入金日"),
                                 QStringLiteral("入金額"), QStringLiteral("残金")};
        const int xs[] = {200, 550, 900, 1250, 1600, 1950};
        for (int i = 0; i < 5; ++i) prev_.textOut(AlignCenterX(prev_, titles[i], xs[i], xs[i + 1]), 1710, titles[i]);
    }

    void Body() {
        if (!job_) return;
        const TMaster_Kouji& k = *job_;
        prev_.setFont(kFont, 35);
        prev_.textOut(460, 380, QStringLiteral("（") + code_ + QStringLiteral("）") + k.KM_NAME);
        Fit(460, 1950, 470, k.KM_ADS1_GENBA + QLatin1Char(' ') + k.KM_ADS2_GENBA);
        if (cust_) prev_.textOut(460, 540, QStringLiteral("（") + cust_->CM_CODE + QStringLiteral("）") + cust_->CM_NAME);
        prev_.textOut(460, 610, k.KM_ORDER_NAME);
        prev_.textOut(460, 680, k.KM_MOTOUKE_NAME);
        Fit(460, 1570, 750, k.KM_SEKOUSYA_NAME);
        if (k.KM_H_JV_SKBN == 1) {
            const QString v = QStringLiteral("✔");
            prev_.textOut(AlignCenterX(prev_, v, 1770, 1950), 750, v);
        }
        if (k.KM_H_SUB_SKBN != QStringLiteral("応援") && !k.KM_H_SUB_SKBN.isEmpty())
            prev_.textOut(AlignCenterX(prev_, k.KM_H_SUB_SKBN, 450, 700), 820, k.KM_H_SUB_SKBN);
        Fit(1060, 1350, 820, k.KM_H_KENCHIKU);
        Fit(1580, 1950, 820, k.KM_H_GIJYUTSUSHA_NAME);
        prev_.setFont(kFont, 35);
        const QString chakou = Ym(k.KM_H_CHAKOU_YM);
        if (!chakou.isEmpty()) prev_.textOut(AlignCenterX(prev_, chakou, 450, 700), 890, chakou);
        if (!k.KM_H_KANSEI_YOTEI_YM.isEmpty() || !k.KM_H_KANSEI_YM.isEmpty()) {
            const QString a = k.KM_H_KANSEI_YOTEI_YM.isEmpty() ? QStringLiteral("  －  ") : Ym(k.KM_H_KANSEI_YOTEI_YM);
            const QString b = k.KM_H_KANSEI_YM.isEmpty() ? QStringLiteral("  －  ") : Ym(k.KM_H_KANSEI_YM);
            prev_.textOut(1060, 890, a + QStringLiteral("   /   ") + b);
        }
        const QString contacts[3][3] = {{k.KM_TANTOSYA_NAME, k.KM_TANTOSYA_TEL, k.KM_TANTOSYA_MAIL},
                                        {k.KM_TANTOSYA_NAME2, k.KM_TANTOSYA_TEL2, k.KM_TANTOSYA_MAIL2},
                                        {k.KM_TANTOSYA_NAME3, k.KM_TANTOSYA_TEL3, k.KM_TANTOSYA_MAIL3}};
        for (int i = 0; i < 3; ++i) {
            const auto& c = contacts[i];
            if (c[0].isEmpty() && c[1].isEmpty() && c[2].isEmpty()) continue;
            Fit(460, 1950, 960 + 70 * i, c[0] + QStringLiteral(" / ") + c[1] + QStringLiteral(" / ") + c[2]);
        }
        prev_.setFont(kFont, 35);
        if (!k.KM_MEMO.isEmpty()) {
            FlowOptions o;
            o.justify = true;
            prev_.stringListOut({k.KM_MEMO}, o, 460, 1950, 1170, 1240, 35, 2);
        }
        const DateTime dates[4] = {k.KM_H_KEIYAKU_YMD, k.KM_H_TSUIKA_YMD1, k.KM_H_TSUIKA_YMD2, k.KM_H_TSUIKA_YMD3};
        const Currency amounts[4] = {k.KM_H_KEIYAKU_KINGAKU, k.KM_H_TSUIKA_KINGAKU1, k.KM_H_TSUIKA_KINGAKU2,
                                     k.KM_H_TSUIKA_KINGAKU3};
        for (int i = 0; i < 4; ++i) {
            const int y = 1310 + 70 * i;
            if (dates[i] != DateTime()) {
                const QString d = SafeDateToStr(dates[i]);
                prev_.textOut(AlignCenterX(prev_, d, 700, 1050), y, d);
            }
            if (!amounts[i].isZero()) Right(1340, y, Amount(amounts[i]));
        }
        if (!k.KM_H_SUM_KEIYAKU_KINGAKU.isZero()) Right(1340, 1590, Amount(k.KM_H_SUM_KEIYAKU_KINGAKU));
    }

    PrintCanvas& prev_;
    DateTime printDate_;
    const TMaster_Kouji* job_ = nullptr;
    const TMaster_Cust* cust_ = nullptr;
    QString code_, jutakuLine_, staffLine_;
    int page_ = 0, line_ = 0, pagesDrawn_ = 0;
};

}  // namespace

bool PrintKoujiDaichouFormat01(PrintCanvas& prev, const TPrintRequest& request) {
    prev.setOrientation(PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        DaichouPages pages(prev, request.PrintDate);
        const QString code = request.text(QStringLiteral("KM_CODE_Edit"));
        TMaster_Kouji job;
        TMaster_Cust cust;
        bool found = false, custFound = false;
        const int id = SafeStrToInt(code, 0);
        if (id > 0 && DataGet_KM(id)) {
            job = dtMaster_Kouji;
            found = true;
            if (DataGet_CM(job.KM_CMID)) {
                cust = dtMaster_Cust;
                custFound = true;
            }
        }
        pages.SetJob(found ? &job : nullptr, custFound ? &cust : nullptr, code,
                     request.text(QStringLiteral("KM_JUTAKU_YMD_MaskEdit")), request.text(QStringLiteral("WK_SM_NAME_Edit")));
        pages.StartPage();
        for (const QStringList& r : request.rows(QStringLiteral("StringGrid7"))) {
            DaichouLine l{PrintCell(r, 0), PrintCell(r, 1), PrintCell(r, 2), PrintCell(r, 3), PrintCell(r, 4)};
            l.dateOnly = l.seiDate == kNoData;
            pages.Line(l);
        }
    }
    prev.show();
    return true;
}

bool PrintKoujiDaichouFormat02(PrintCanvas& prev, const TPrintRequest& request) {
    prev.setOrientation(PaperOrientation::Portrait);
    db::Transaction& tr = UBRAData->UbraIBTransaction;
    db::Query& q = UBRAData->READ_IBQuery;
    bool ok = true;
    {
        PrintDocScope doc(prev);
        DaichouPages pages(prev, request.PrintDate);
        try {
            for (const QStringList& r : request.rows(QStringLiteral("SStringGrid"))) {
                const int id = SafeStrToInt(PrintCell(r, 0), 0);
                if (!DataGet_KM(id)) {
                    ok = false;
                    break;
                }
                const TMaster_Kouji job = dtMaster_Kouji;
                TMaster_Cust cust;
                const bool custFound = DataGet_CM(job.KM_CMID);
                if (custFound) cust = dtMaster_Cust;
                QString smName;
                if (job.KM_SHANAITANTO_SMID > 0 && DataGet_SM(job.KM_SHANAITANTO_SMID)) smName = dtMaster_Supplier.SM_NAME;
                pages.SetJob(&job, custFound ? &cust : nullptr, QString::number(job.KM_ID),
                             job.KM_JUTAKU_YMD == DateTime() ? QString() : SafeDateToStr(job.KM_JUTAKU_YMD), smName);
                pages.ResetPageNumber();
                pages.StartPage();

                QList<DaichouLine> lines;
                Currency sei, nyu;
                q.setTransaction(&tr);
                TUBRAData::StartIfInactive(tr);
                q.close();
                q.setSQL("Select SEI_SEIKYU_YMD, SEI_NYUKIN_YMD, sum(SEI_SEIKYU_KINGAKU) as wSeiKingaku,"
                         " sum(SEI_NYUKIN_KINGAKU) as wNyuKingaku From  SEIKYU where SEI_KMID = :QKmID"
                         " Group By SEI_SEIKYU_YMD,SEI_NYUKIN_YMD order By SEI_SEIKYU_YMD,SEI_NYUKIN_YMD");
                q.param("QKmID").setInt(id);
                q.open();
                for (; !q.eof(); q.next()) {
                    const Currency s1 = q.field(2).asCurrency(), n1 = q.field(3).asCurrency();
                    const DateTime nd = q.field(1).asDateTime();
                    lines.push_back({SafeDateToStr(q.field(0).asDateTime()), QString::fromStdString(s1.toString()),
                                     nd == DateTime() ? QString() : SafeDateToStr(nd),
                                     QString::fromStdString(n1.toString()),
                                     QString::fromStdString((s1 - n1).toString())});
                    sei = sei + s1;
                    nyu = nyu + n1;
                }
                q.close();
                TUBRAData::RollbackQuietly(tr);
                for (const DaichouLine& l : lines) pages.Line(l);
                if (!lines.isEmpty())
                    pages.Line({QStringLiteral("合計"), QString::fromStdString(sei.toString()), QString(),
                                QString::fromStdString(nyu.toString()),
                                QString::fromStdString((sei - nyu).toString())});
            }
        } catch (...) {
            q.close();
            TUBRAData::RollbackQuietly(tr);
            throw;
        }
    }
    if (!ok) return false;
    prev.show();
    return true;
}

TPrintRequest KoujiDaichouRequest(const QString& code, const QString& jutakuYmd, const QString& smName,
                                  const TPrintRows& rows) {
    TPrintRequest r;
    r.PrintReportNo = 26;
    r.PrintReportLabel = LabelA4Portrait;
    r.Texts.insert(QStringLiteral("KM_CODE_Edit"), code);
    r.Texts.insert(QStringLiteral("KM_JUTAKU_YMD_MaskEdit"), jutakuYmd);
    r.Texts.insert(QStringLiteral("WK_SM_NAME_Edit"), smName);
    r.Grids.insert(QStringLiteral("StringGrid7"), rows);
    return r;
}

TPrintRequest KoujiDaichouListRequest(const QList<int>& jobIds) {
    TPrintRequest r;
    r.PrintReportNo = 29;
    r.PrintReportLabel = LabelA4Portrait;
    TPrintRows rows;
    for (int id : jobIds) rows.push_back({QString::number(id)});
    r.Grids.insert(QStringLiteral("SStringGrid"), rows);
    return r;
}

void InstallJobLedgerPrints() {
    SetReportLayout(26, &PrintKoujiDaichouFormat01);
    SetReportLayout(29, &PrintKoujiDaichouFormat02);
}

}  // namespace dovra
