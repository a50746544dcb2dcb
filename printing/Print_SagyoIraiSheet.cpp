#include "printing/Print_SagyoIraiSheet.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

#include <algorithm>

namespace dovra {

namespace {

const QString BodyFontSagyoIraiSheet = QStringLiteral("ＭＳ Ｐゴシック");
const QString TitleFont = QStringLiteral("HGS明朝B");
const QString PartnerClass = QStringLiteral("協力会社");
constexpr int Gap = 50;       // between two boxes
constexpr int RowH = 50;      // row height of the text blocks
constexpr int Left = 515, Right = 2015;  // text inside the boxes

TSagyoSheetResult LastResult;

QString Ucs4Mid(const QString& text, int from, int count) {
    const QList<uint> chars = text.toUcs4();
    if (from >= chars.size()) return {};
    const int n = std::min<int>(count, chars.size() - from);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + from), n);
}
int Ucs4Len(const QString& text) { return text.toUcs4().size(); }

// ---- reading ----------------------------------------------------------------

class SheetReader {
public:
    SheetReader() : db_(MainDatabase()), tr_(&db_), q_(&db_, &tr_) {
        tr_.setParams({"read", "read_committed", "rec_version", "nowait"});
    }

    TSagyoSheetData read(const TPrintRequest& request) {
        TSagyoSheetData data;
        tr_.start();
        try {
            data.company = company();
            for (const QStringList& row : request.rows(SagyoSheetGridName)) {
                TSagyoSheetPage page;
                page.key = {SafeStrToInt(PrintCell(row, 0), 0), SafeStrToInt(PrintCell(row, 1), 0)};
                page.kind = PrintCell(row, 3) == PartnerClass ? 1 : 2;
                page.comment = PrintCell(row, 7);
                if (!slip(page)) {
                    data.skipped << page.key;
                    continue;
                }
                if (page.workDate.isEmpty())
                    page.workDate = SafeStrToDate(request.text(QStringLiteral("Date_MaskEdit1")), DateTime());
                job(page);
                worker(page);
                if (page.kind == 2) history(page);
                data.pages << page;
            }
        } catch (...) {
            q_.close();
            TUBRAData::RollbackQuietly(tr_);
            throw;
        }
        q_.close();
        TUBRAData::RollbackQuietly(tr_);
        return data;
    }

private:
    QString s(const char* field) const { return q_.field(field).asQString(); }

    void open(const std::string& sql) {
        q_.close();
        q_.setSQL(sql);
    }

    TSagyoSheetCompany company() {
        open("Select * From SYSTEM_INFO where SI_ID = 1");
        q_.open();
        TSagyoSheetCompany c;
        if (!q_.eof())
            c = {s("SI_CORP_NAME"), s("SI_CORP_DAIHYO"), s("SI_POSTNO"), s("SI_ADS"), s("SI_ADS2"), s("SI_TEL"),
                 s("SI_FAX")};
        q_.close();
        return c;
    }

    bool slip(TSagyoSheetPage& p) {
        if (p.key.sgyId <= 0) return false;
        open("Select * From SAGYO where SGY_ID = :QID");
        q_.param("QID").setInt(p.key.sgyId);
        q_.open();
        if (q_.eof()) {
            q_.close();
            return false;
        }
        p.workDate = q_.field("SGY_SAGYO_YMD").asDateTime();
        p.jikanFrom = s("SGY_JIKAN_FROM");
        p.jikanTo = s("SGY_JIKAN_TO");
        p.kasyo = s("SGY_KASYO");
        p.naiyo = s("SGY_NAIYO");
        p.syurui = s("SGY_SYURUI");
        p.document = s("SGY_DOCUMENT");
        p.attention = s("SGY_ATTENTION");
        p.kmId = q_.field("SGY_KMID").asInt();
        q_.close();
        return true;
    }

    void job(TSagyoSheetPage& p) {
        open("Select * From MASTER_KOUJI where KM_ID = :QID");
        q_.param("QID").setInt(p.kmId);
        q_.open();
        if (!q_.eof()) {
            p.kmName = s("KM_NAME");
            p.kmAds1 = s("KM_ADS1");
            p.kmAds2 = s("KM_ADS2");
            p.kmTel = s("KM_TEL");
            p.kmFax = s("KM_FAX");
            p.kmAds1Genba = s("KM_ADS1_GENBA");
            p.kmAds2Genba = s("KM_ADS2_GENBA");
            p.kmSekousya = s("KM_SEKOUSYA_NAME");
        }
        q_.close();
    }

    void worker(TSagyoSheetPage& p) {
        open("Select SM_NAME, SM_FAX From MASTER_SUPPLIER where SM_ID = :QID");
        q_.param("QID").setInt(p.key.smId);
        q_.open();
        if (!q_.eof()) {
            p.smName = s("SM_NAME");
            p.smFax = s("SM_FAX");
        }
        q_.close();
    }

    void history(TSagyoSheetPage& p) {
        if (p.workDate.isEmpty()) return;
        QList<std::pair<int, TSagyoSheetPage::History>> rows;
        open("Select SGY_ID, SGY_SAGYO_YMD, SGY_KASYO, SGY_NAIYO From SAGYO"
             " where SGY_SAGYO_YMD < :QYMD1"
             " and SGY_KMID = :QKMID"
             " order by SGY_SAGYO_YMD desc, SGY_ID desc");
        q_.param("QYMD1").setDateTime(p.workDate.datePart());
        q_.param("QKMID").setInt(p.kmId);
        q_.open();
        for (; !q_.eof() && rows.size() < 3; q_.next())
            rows.push_back({q_.field("SGY_ID").asInt(),
                            {q_.field("SGY_SAGYO_YMD").asDateTime(), s("SGY_KASYO"), s("SGY_NAIYO"), QString()}});
        q_.close();
        for (auto& [id, h] : rows) {
            open("Select SM_NAME From SAGYO_SUPPLIER, MASTER_SUPPLIER"
                 " where SGYS_SGYID = :QID and SGYS_SMID = SM_ID order by SGYS_SORT");
            q_.param("QID").setInt(id);
            q_.open();
            QStringList names;
            for (; !q_.eof(); q_.next()) names << s("SM_NAME");
            q_.close();
            h.workers = names.join(QStringLiteral("／"));
            p.history << h;
        }
    }

    db::Database& db_;
    db::Transaction tr_;
    db::Query q_;
};

// ---- drawing ----------------------------------------------------------------

class SheetPainter {
public:
    SheetPainter(PrintCanvas& prev, const TSagyoSheetCompany& company) : prev_(prev), company_(company) {}

    void page(const TSagyoSheetPage& p) {
        if (p.kind == 1) {
            letterFrame();
            addressee(p);
            body(p, true);
        } else {
            sheetFrame();
            body(p, false);
            history(p);
        }
    }

private:
    void font(int height, bool bold = false) { prev_.setFont(BodyFontSagyoIraiSheet, height, bold); }
    void thick() { prev_.setPenWidth(3); }
    void box(int x1, int y1, int x2, int y2) {
        prev_.setBrushClear(true);
        prev_.rectangle(x1, y1, x2, y2);
        prev_.setBrushColor(PrintWhite);
    }
    void title(const QString& text) {
        prev_.setFont(TitleFont, 70);
        prev_.textOut(150, 150, text);
        thick();
        prev_.line(150, 230, 2030, 230);
    }
    // The labelled boxes from y on; returns the y below the last.
    int boxes(int y, const QList<std::pair<QString, int>>& list) {
        for (const auto& [label, h] : list) {
            font(35);
            prev_.textOut(300, y, label);
            thick();
            box(500, y, 2030, y + h);
            y += Gap + h;
        }
        return y;
    }
    void dateLine(int y) {
        font(35);
        prev_.textOut(300, y - 50, QStringLiteral("作業日時："));
        thick();
        prev_.line(500, y, 2030, y);
    }
    void commentBox(int y) {
        font(35);
        prev_.textOut(300, y, QStringLiteral("コメント："));
        prev_.setPenClear(true);
        box(500, y, 2030, y + 150);
        prev_.setPenClear(false);
    }
    void attentionBox(int y) {
        font(35);
        prev_.textOut(300, y, QStringLiteral("注意事項："));
        prev_.textOut(300, y + 50, QStringLiteral("（現場）"));
        thick();
        box(500, y, 2030, y + 150);
    }

    void letterFrame() {
        title(QStringLiteral("応 援 依 頼 書"));
        font(50);
        prev_.textOut(950, 335, QStringLiteral("殿"));
        thick();
        prev_.line(150, 400, 1000, 400);
        font(35);
        prev_.textOut(150, 420, QStringLiteral("いつもお世話になっております。"));
        prev_.textOut(150, 470, QStringLiteral("下記工事の応援を宜しくお願い申し上げます。"));
        dateLine(800);
        commentBox(850);
        boxes(1050, {{QStringLiteral("現場情報："), 450},
                     {QStringLiteral("施工会社："), 100},
                     {QStringLiteral("作業場所："), 100},
                     {QStringLiteral("作業内容："), 150},
                     {QStringLiteral("作業方法："), 100},
                     {QStringLiteral("提出書類："), 100}});
        attentionBox(2350);
    }

    void sheetFrame() {
        title(QStringLiteral("作 業 シ ー ト"));
        dateLine(400);
        commentBox(450);
        boxes(650, {{QStringLiteral("現場情報："), 450},
                    {QStringLiteral("施工会社："), 100},
                    {QStringLiteral("作業場所："), 100},
                    {QStringLiteral("作業内容："), 150},
                    {QStringLiteral("作業方法："), 100}});
        attentionBox(1800);
        font(35);
        prev_.textOut(150, 1950, QStringLiteral("履 歴："));
        thick();
        box(150, 2000, 2030, 2820);
        for (int x : {370, 920, 1470}) prev_.line(x, 2000, x, 2820);
        for (int y : {2070, 2320, 2570}) prev_.line(150, y, 2030, y);
        const int xs[] = {150, 370, 920, 1470, 2030};
        const QString caps[] = {QStringLiteral("作 業 日"), QStringLiteral("作 業 場 所"),
                                QStringLiteral("作 業 内 容"), QStringLiteral("作 業 者")};
        font(35);
        for (int i = 0; i < 4; ++i) prev_.textOut(AlignCenterX(prev_, caps[i], xs[i], xs[i + 1]), 2020, caps[i]);
    }

    // Text shrunk to fit between x1 and x2 at (x1, y + dy).
    void fitted(int x1, int x2, int y, const QString& text) {
        if (text.isEmpty()) return;
        int dy = 0;
        FitFontHeight(prev_, text, x1, x2, dy);
        prev_.textOut(x1, y + dy, text);
    }

    void addressee(const TSagyoSheetPage& p) {
        font(50, true);
        if (Ucs4Len(p.smName) <= 15) {
            if (!p.smName.isEmpty()) prev_.textOut(150, 335, p.smName);
        } else {
            prev_.textOut(150, 280, Ucs4Mid(p.smName, 0, 15));
            prev_.textOut(150, 335, Ucs4Mid(p.smName, 15, 100));
        }
        const QStringList lines = SagyoSheetCompanyLines(company_);
        const int ys[] = {260, 325, 370, 415, 460, 505, 550};
        for (int i = 0; i < lines.size() && i < 7; ++i) {
            if (i == 0)
                font(50, true);
            else
                font(35);
            fitted(1370, 2030, ys[i], lines[i]);
        }
    }

    // The texts of a page are what the worker goes by: a text longer than its
    // box is drawn smaller rather than cut.
    static FlowOptions blockOptions() {
        FlowOptions o;
        o.justify = true;
        o.shrinkToFit = true;
        return o;
    }
    void block(const QStringList& lines, int y1, int y2) {
        QStringList nonEmpty;
        for (const QString& l : lines)
            if (!l.isEmpty()) nonEmpty << l;
        if (!nonEmpty.isEmpty()) prev_.stringListOut(nonEmpty, blockOptions(), Left, Right, y1, y2, RowH, 2);
    }
    void wrapped(int x1, int y1, int x2, int y2, const QString& text) {
        FlowOptions o;
        o.shrinkToFit = true;
        if (!text.isEmpty()) prev_.wrapText(x1, y1, x2, y2, text, 0, o);
    }

    void body(const TSagyoSheetPage& p, bool letter) {
        int y = letter ? 800 : 400;
        // Fax line
        font(60);
        QString fax = QStringLiteral("Fax: ") + p.smFax;
        if (!letter) fax += QStringLiteral(" (") + p.smName + QStringLiteral(" 様)");
        fitted(150, 2030, 70, fax);
        // Work day and time
        font(50);
        QString when;
        if (!p.workDate.isEmpty()) {
            const QString d = SafeDateToStr(p.workDate);
            when = d.mid(0, 4) + QStringLiteral("　年　") + d.mid(5, 2) + QStringLiteral("　月　") + d.mid(8, 2) +
                   QStringLiteral("　日　") + QStringLiteral("（ ") + DayOfWeekName(2, p.workDate) +
                   QStringLiteral(" ）  ");
        }
        if (!p.jikanFrom.isEmpty()) when += p.jikanFrom + QStringLiteral("～");
        if (!p.jikanTo.isEmpty()) when += p.jikanTo;
        if (!when.isEmpty()) prev_.textOut(515, y - 60, when);
        y += 50;
        // Comment
        font(35);
        wrapped(500, y, 2030, y + 150, p.comment);
        y += 200;
        // Job
        QStringList job = {QStringLiteral("【工事名】"), p.kmName, QStringLiteral("【現場事務所】")};
        QString office = p.kmAds1 + p.kmAds2;
        if (!p.kmTel.isEmpty()) office += QStringLiteral(" (TEL:") + p.kmTel + QStringLiteral(")");
        if (!p.kmFax.isEmpty()) office += QStringLiteral(" (FAX:") + p.kmFax + QStringLiteral(")");
        job << office;
        if (!p.kmAds1Genba.isEmpty() || !p.kmAds2Genba.isEmpty())
            job << QStringLiteral("【現場住所】") << p.kmAds1Genba + p.kmAds2Genba;
        block(job, y + 10, y + 440);
        y += 500;
        // Single texts in their boxes
        auto textBox = [&](const QString& text, int h) {
            block({text}, y + 10, y - 10 + h);
            y += Gap + h;
        };
        auto wrapBox = [&](const QString& text, int h) {
            wrapped(Left, y + 10, Right, y - 10 + h, text);
            y += Gap + h;
        };
        textBox(p.kmSekousya, 100);
        textBox(p.kasyo, 100);
        wrapBox(p.naiyo, 150);
        textBox(p.syurui, 100);
        if (letter) textBox(p.document, 100);
        wrapBox(p.attention, 150);
    }

    void history(const TSagyoSheetPage& p) {
        const int y = 2000;
        const FlowOptions o = blockOptions();
        for (int i = 0; i < p.history.size() && i < 3; ++i) {
            const auto& h = p.history[i];
            const int top = y + 80 + 250 * i, bottom = y + 310 + 250 * i;
            font(35);
            if (!h.date.isEmpty()) {
                const QString d = SafeDateToStr(h.date).mid(5, 5) + QStringLiteral("(") + DayOfWeekName(2, h.date) +
                                  QStringLiteral(")");
                prev_.textOut(AlignCenterX(prev_, d, 150, 370), y + 180 + 250 * i, d);
            }
            if (!h.kasyo.isEmpty()) prev_.stringListOut({h.kasyo}, o, 385, 905, top, bottom, RowH, 2);
            if (!h.naiyo.isEmpty()) prev_.stringListOut({h.naiyo}, o, 935, 1455, top, bottom, RowH, 2);
            const int n = Ucs4Len(h.workers);
            font(n <= 60 ? 35 : n <= 90 ? 30 : 25);
            if (!h.workers.isEmpty()) prev_.stringListOut({h.workers}, o, 1485, 2015, top, bottom, RowH, 2);
        }
    }

    PrintCanvas& prev_;
    const TSagyoSheetCompany& company_;
};

}  // namespace

TPrintRequest SagyoSheetRequest(const TPrintRows& tickedRows, const QString& dayText) {
    TPrintRequest r;
    r.PrintReportNo = 16;
    r.PrintReportLabel = LabelA4Portrait;
    r.Grids.insert(SagyoSheetGridName, tickedRows);
    r.Texts.insert(QStringLiteral("Date_MaskEdit1"), dayText);
    return r;
}

QStringList SagyoSheetCompanyLines(const TSagyoSheetCompany& c) {
    QStringList lines;
    auto add = [&](const QString& t) {
        if (!t.isEmpty()) lines << t;
    };
    add(c.corpName);
    add(c.daihyo);
    if (c.postNo.contains(QStringLiteral("〒")))
        add(c.postNo);
    else if (!c.postNo.isEmpty())
        add(QStringLiteral("〒") + c.postNo);
    add(c.ads);
    add(c.ads2);
    if (!c.tel.isEmpty()) add(QStringLiteral("TEL：") + c.tel);
    if (!c.fax.isEmpty()) add(QStringLiteral("FAX：") + c.fax);
    return lines;
}

TSagyoSheetData ReadSagyoSheetData(const TPrintRequest& request) { return SheetReader().read(request); }

TSagyoSheetResult DrawSagyoSheets(PrintCanvas& prev, const TSagyoSheetData& data) {
    TSagyoSheetResult result;
    result.skipped = data.skipped;
    if (data.pages.isEmpty()) return result;
    prev.setOrientation(PaperOrientation::Portrait);
    {
        PrintDocScope doc(prev);
        SheetPainter painter(prev, data.company);
        bool first = true;
        for (const TSagyoSheetPage& p : data.pages) {
            if (!first) prev.newPage();
            first = false;
            painter.page(p);
        }
    }
    prev.show();
    for (const TSagyoSheetPage& p : data.pages) result.drawn << p.key;
    result.shown = true;
    return result;
}

bool PrintSagyoIraiSheet(PrintCanvas& prev, const TPrintRequest& request) {
    LastResult = {};
    const TSagyoSheetData data = ReadSagyoSheetData(request);
    LastResult.skipped = data.skipped;
    LastResult = DrawSagyoSheets(prev, data);
    return LastResult.shown;
}

const TSagyoSheetResult& LastSagyoSheetResult() { return LastResult; }

QString SagyoSheetSkippedMessage(int count) {
    return QStringLiteral("削除された作業伝票の行が %1 件あります。この行は印刷しませんでした。").arg(count);
}

}  // namespace dovra
