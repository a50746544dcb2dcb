#include "printing/Print_LIST.h"

#include "core/ListDef.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "printing/PrevSub.h"
#include "printing/X_plAlignment.h"

#include <QVector>

namespace dovra {

namespace {

const QString BodyFontList = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int CellHeight = 35;
constexpr int RowsPerPageList = 14;

QString Ucs4Left(const QString& text, int count) {
    const QList<uint> chars = text.toUcs4();
    if (chars.size() <= count) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), count);
}

// Characters 6-10 of a date text ("2025/04/30" gives "04/30").
QString MonthDayList(const QString& date) { return date.mid(5, 5); }

// What every member of the family shares: the frame, the header, the page
// breaks and the cell placements. A member gives its boundaries, captions,
// condition lines and row drawing.
class ListPrinter {
public:
    ListPrinter(PrintCanvas& prev, const TPrintRequest& request) : prev_(prev), req_(request) {}
    virtual ~ListPrinter() = default;

    bool run() {
        printDate_ = QStringLiteral("印刷日：") + SafeDateToStr(req_.PrintDate);
        conditions_ = conditionLines();
        prev_.setOrientation(PaperOrientation::Landscape);
        {
            PrintDocScope doc(prev_);
            lineNo_ = 0;
            pageNo_ = 0;
            frame();
            header();
            for (const QStringList& row : req_.rows(ListGridName)) {
                ++lineNo_;
                if (lineNo_ > RowsPerPageList + 1) {
                    prev_.newPage();
                    frame();
                    header();
                    ++lineNo_;
                }
                drawRow(row, 300 + 100 * lineNo_);
            }
        }
        prev_.show();
        return true;
    }

protected:
    virtual QString title() const = 0;
    virtual int rightEdge() const { return 2800; }
    virtual QList<int> boundaries() const = 0;
    virtual QStringList conditionLines() const = 0;
    virtual void captions() = 0;
    // The member's font for a row's cells at height 35.
    virtual void rowFont(const QStringList& /*row*/) { prev_.setFont(BodyFontList, CellHeight); }
    virtual void drawRow(const QStringList& row, int top) = 0;

    void frame() {
        const int r = rightEdge();
        prev_.setPenWidth(1);
        prev_.rectangle(200, 400, r, 1900);
        for (int x : boundaries()) prev_.line(x, 400, x, 1900);
        for (int i = 0; i <= RowsPerPageList; ++i) prev_.line(200, 500 + 100 * i, r, 500 + 100 * i);
        prev_.line(200, 250, 1150, 250);
    }

    void header() {
        ++pageNo_;
        lineNo_ = 1;
        prev_.setFont(BodyFontList, 50);
        prev_.textOut(200, 180, title());
        prev_.setFont(BodyFontList, CellHeight);
        prev_.textOut(2500, 150, QStringLiteral("P. ") + QString::number(pageNo_));
        prev_.textOut(2500, 200, printDate_);
        if (conditions_.size() == 1) {
            put(220, 330, conditions_[0]);
        } else {
            for (int i = 0; i < conditions_.size(); ++i) put(220, 300 + 50 * i, conditions_[i]);
        }
        prev_.setFont(BodyFontList, CellHeight);
        captions();
    }

    // The captions between each pair of neighbouring column lines (the
    // frame's edges included) at y, one text per column; an empty one is
    // left out.
    void centredCaptions(const QStringList& texts, int y) {
        QList<int> xs = {200};
        xs += boundaries();
        xs << rightEdge();
        for (int i = 0; i < texts.size() && i + 1 < xs.size(); ++i) centre(xs[i], xs[i + 1], y, texts[i]);
    }

    // ---- cell placements ----------------------------------------------------
    void put(int x, int y, const QString& text) {
        if (!text.isEmpty()) prev_.textOut(x, y, text);
    }
    // Shrunk to fit between x and x2, then placed at (x, y + dy); the height
    // goes back afterwards.
    void left(int x, int x2, int y, const QString& text) {
        if (text.isEmpty()) return;
        const int height = prev_.font().height;
        int dy = 0;
        FitFontHeight(prev_, text, x, x2, dy);
        prev_.textOut(x, y + dy, text);
        prev_.setFontHeight(height);
    }
    void centre(int x1, int x2, int y, const QString& text) {
        if (!text.isEmpty()) prev_.textOut(AlignCenterX(prev_, text, x1, x2), y, text);
    }
    void fittedCentre(int x1, int x2, int c1, int c2, int y, const QString& text) {
        if (text.isEmpty()) return;
        const int height = prev_.font().height;
        int dy = 0;
        FitFontHeight(prev_, text, x1, x2, dy);
        prev_.textOut(AlignCenterX(prev_, text, c1, c2), y + dy, text);
        prev_.setFontHeight(height);
    }
    // Shrunk to fit between x1 and x2 as `left`, then right-aligned at x2.
    void right(int x1, int x2, int y, const QString& text) {
        if (text.isEmpty()) return;
        const int height = prev_.font().height;
        int dy = 0;
        FitFontHeight(prev_, text, x1, x2, dy);
        prev_.textOut(AlignRightX(prev_, text, 0, x2), y + dy, text);
        prev_.setFontHeight(height);
    }
    void wrap(int x1, int x2, int y1, int y2, int rowHeight, const QString& text) {
        if (text.isEmpty()) return;
        FlowOptions o;
        o.justify = true;
        prev_.stringListOut({text}, o, x1, x2, y1, y2, rowHeight, 2);
    }

    PrintCanvas& prev_;
    const TPrintRequest& req_;

private:
    QString printDate_;
    QStringList conditions_;
    int lineNo_ = 0;
    int pageNo_ = 0;
};

// ---- 12: the work list of a day ---------------------------------------------
class SagyoList : public ListPrinter {
public:
    SagyoList(PrintCanvas& prev, const TPrintRequest& r, const TSagyoNamesLookup& names)
        : ListPrinter(prev, r), names_(names) {}

protected:
    QString title() const override { return QStringLiteral("作業一覧"); }
    QList<int> boundaries() const override { return {800, 1000, 1100, 1800, 2300}; }
    QStringList conditionLines() const override {
        return {QStringLiteral("作業日：") + req_.text(QStringLiteral("Date_MaskEdit1")) + QStringLiteral(" (") +
                req_.text(QStringLiteral("WeekEdit")) + QStringLiteral(")")};
    }
    void captions() override {
        centredCaptions({QStringLiteral("工 事 名"), QStringLiteral("地域"), QStringLiteral("開始"),
                         QStringLiteral("作業場所"), QStringLiteral("作業者"), QStringLiteral("注意事項")},
                        410);
        centredCaptions({QStringLiteral("請求先/施工者"), QString(), QStringLiteral("終了"),
                         QStringLiteral("作業内容"), QStringLiteral("作業項目"), QStringLiteral("提出物")},
                        450);
    }
    void drawRow(const QStringList& row, int top) override {
        const int y1 = top + 10, y2 = top + 50;
        TSagyoNames names;
        const int id = SafeStrToInt(PrintCell(row, 0), 0);
        if (id > 0 && names_) names = names_(id);
        rowFont(row);
        left(210, 800, y1, PrintCell(row, 5));
        const QString cust = PrintCell(row, 6), builder = PrintCell(row, 7);
        if (!cust.isEmpty() || !builder.isEmpty()) left(210, 800, y2, cust + QStringLiteral("/") + builder);
        left(810, 1000, y1, PrintCell(row, 8));
        left(1010, 1100, y1, PrintCell(row, 9));
        left(1010, 1100, y2, PrintCell(row, 10));
        left(1110, 1800, y1, ListCutText(PrintCell(row, 11)));
        left(1110, 1800, y2, ListCutText(PrintCell(row, 12)));
        left(1810, 2300, y1, ListCutText(names.workers));
        left(1810, 2300, y2, ListCutText(names.items));
        left(2310, 2800, y1, ListCutText(PrintCell(row, 13)));
        left(2310, 2800, y2, ListCutText(PrintCell(row, 14)));
    }

private:
    const TSagyoNamesLookup& names_;
};

// ---- 13: the work history ---------------------------------------------------
class SagyoRirekiList : public ListPrinter {
public:
    using ListPrinter::ListPrinter;

protected:
    QString title() const override { return QStringLiteral("作業履歴一覧"); }
    QList<int> boundaries() const override { return {450, 1350, 1600, 1800}; }
    QStringList conditionLines() const override { return {req_.text(QStringLiteral("Label1"))}; }
    void captions() override {
        centredCaptions({QStringLiteral("作業日"), QStringLiteral("工 事 名"), QStringLiteral("作業種類"),
                         QStringLiteral("開始時間"), QStringLiteral("作業内容")},
                        410);
        centredCaptions({QStringLiteral("伝票コード"), QStringLiteral("請求先/施工者"), QString(),
                         QStringLiteral("終了時間"), QStringLiteral("作業者")},
                        450);
    }
    void drawRow(const QStringList& row, int top) override {
        const int y1 = top + 10, y2 = top + 50;
        rowFont(row);
        left(210, 450, y1, PrintCell(row, 1));
        if (!PrintCell(row, 2).isEmpty()) left(210, 450, y2, QStringLiteral(" (") + PrintCell(row, 2) + QStringLiteral(")"));
        left(460, 1350, y1, PrintCell(row, 3));
        const QString cust = PrintCell(row, 4), builder = PrintCell(row, 5);
        if (!cust.isEmpty() || !builder.isEmpty()) left(460, 1350, y2, cust + QStringLiteral("/") + builder);
        left(1360, 1600, y1, PrintCell(row, 6));
        fittedCentre(1610, 1800, 1600, 1800, y1, PrintCell(row, 7));
        fittedCentre(1610, 1800, 1600, 1800, y2, PrintCell(row, 8));
        left(1810, 2800, y1, PrintCell(row, 10));
        left(1810, 2800, y2, PrintCell(row, 11));
    }
};

// ---- 10: the invoice list ---------------------------------------------------
class SeikyuList : public ListPrinter {
public:
    using ListPrinter::ListPrinter;

protected:
    QString title() const override { return QStringLiteral("請求一覧"); }
    int rightEdge() const override { return 2900; }
    QList<int> boundaries() const override {
        return {460, 630, 750, 1150, 1550, 1780, 1910, 2040, 2170, 2300, 2430, 2560};
    }
    QStringList conditionLines() const override {
        auto t = [&](const char* name) { return req_.text(QString::fromLatin1(name)); };
        QString line = QStringLiteral("請求年月：") + t("SEI_SEIKYUYM_ComboBox1") + QStringLiteral("年") +
                       t("SEI_SEIKYUYM_ComboBox2") + QStringLiteral("月");
        if (!t("SEI_SEIKYUYM_TO_ComboBox1").isEmpty() && !t("SEI_SEIKYUYM_TO_ComboBox2").isEmpty())
            line += QStringLiteral(" ～ ") + t("SEI_SEIKYUYM_TO_ComboBox1") + QStringLiteral("年") +
                    t("SEI_SEIKYUYM_TO_ComboBox2") + QStringLiteral("月");
        const int kigo = SafeStrToInt(t("kigo_ComboBox.ItemIndex"), 0);
        if (kigo == 1) line += QStringLiteral(" 以降");
        if (kigo == 2) line += QStringLiteral(" 以前");
        if (!t("CM_SHIMEBI_ComboBox").isEmpty())
            line += QStringLiteral("     ") + t("CM_SHIMEBI_ComboBox") + QStringLiteral("締め");
        return {line, t("Label_TTLKIN")};
    }
    void captions() override {
        struct Cap {
            int x1, x2;
            QString upper, lower;  // lower empty: one caption over the whole band
        };
        static const QList<Cap> caps = {
            {200, 460, QStringLiteral("請求コード"), {}},    {460, 630, QStringLiteral("請求年月"), {}},
            {630, 750, QStringLiteral("締日"), {}},          {750, 1150, QStringLiteral("請求先"), {}},
            {1150, 1550, QStringLiteral("工事名"), {}},      {1550, 1780, QStringLiteral("請求金額"), {}},
            {1780, 1910, QStringLiteral("締め"), QStringLiteral("処理日")},
            {1910, 2040, QStringLiteral("請求書"), QStringLiteral("処理日")},
            {2040, 2170, QStringLiteral("明細書"), QStringLiteral("処理日")},
            {2170, 2300, QStringLiteral("納品書"), QStringLiteral("処理日")},
            {2300, 2430, QStringLiteral("領収書"), QStringLiteral("処理日")},
            {2430, 2560, QStringLiteral("見積書"), QStringLiteral("処理日")},
            {2560, 2900, QStringLiteral("メモ"), {}},
        };
        for (const Cap& c : caps) {
            if (c.lower.isEmpty()) {
                prev_.textRectCenter(c.x1, c.x2, 400, 500, c.upper);
            } else {
                prev_.textRectCenter(c.x1, c.x2, 400, 450, c.upper);
                prev_.textRectCenter(c.x1, c.x2, 450, 500, c.lower);
            }
        }
    }
    void drawRow(const QStringList& row, int top) override {
        const int y = top + 50;
        rowFont(row);
        left(210, 450, y, PrintCell(row, 8));
        centre(460, 630, y, PrintCell(row, 9));
        centre(630, 750, y, PrintCell(row, 10));
        left(760, 1150, y, PrintCell(row, 11));
        jobName(PrintCell(row, 12), top, y);
        if (!PrintCell(row, 13).trimmed().isEmpty()) right(1560, 1760, y, ListAmountText(PrintCell(row, 13)));
        const int dateCols[] = {14, 16, 17, 18, 19, 20};
        for (int i = 0; i < 6; ++i) centre(1780 + 130 * i, 1910 + 130 * i, y, MonthDayList(PrintCell(row, dateCols[i])));
        memo(PrintCell(row, 15), top, y);
    }

private:
    // The job name: as it is when it fits, wrapped over two lines at height
    // 35 when it needs a slight shrink, at height 30 when it needs more.
    void jobName(const QString& name, int top, int y) {
        if (name.isEmpty()) return;
        prev_.setFontHeight(CellHeight);
        int dy = 0;
        FitFontHeight(prev_, name, 1160, 1550, dy);
        prev_.setFontHeight(CellHeight);
        if (dy == 0) {
            prev_.textOut(1160, y, name);
        } else if (dy <= 10) {
            wrap(1160, 1550, top + 15, top + 85, 35, name);
        } else {
            prev_.setFontHeight(30);
            wrap(1160, 1550, top + 10, top + 70, 30, name);
            prev_.setFontHeight(CellHeight);
        }
    }
    void memo(const QString& text, int top, int y) {
        if (text.isEmpty()) return;
        prev_.setFontHeight(30);
        int dy = 0;
        FitFontHeight(prev_, text, 2560, 2900, dy);
        prev_.setFontHeight(30);
        if (dy == 0)
            prev_.textOut(2560, y, text);
        else
            wrap(2560, 2900, top + 10, top + 70, 30, text);
        prev_.setFontHeight(CellHeight);
    }
};

// ---- 14: the payment list ---------------------------------------------------
class ShiharaiList : public ListPrinter {
public:
    using ListPrinter::ListPrinter;

protected:
    QString title() const override { return QStringLiteral("支払一覧"); }
    QList<int> boundaries() const override { return {450, 700, 850, 1250, 1650, 1900, 2150, 2400}; }
    QStringList conditionLines() const override {
        auto t = [&](const char* name) { return req_.text(QString::fromLatin1(name)); };
        QString line = QStringLiteral("支払年月：") + t("SHR_SHIHARAIYM_ComboBox1") + QStringLiteral("年") +
                       t("SHR_SHIHARAIYM_ComboBox2") + QStringLiteral("月");
        const int kigo = SafeStrToInt(t("kigo_ComboBox.ItemIndex"), 0);
        if (kigo == 1) line += QStringLiteral(" 以降");
        if (kigo == 2) line += QStringLiteral(" 以前");
        if (!t("SM_SHIMEBI_ComboBox").isEmpty())
            line += QStringLiteral("     ") + t("SM_SHIMEBI_ComboBox") + QStringLiteral("締め");
        return {line, t("Label_TTLKIN")};
    }
    void captions() override {
        centredCaptions({QStringLiteral("支払コード"), QStringLiteral("支払年月"), QStringLiteral("締日"),
                         QStringLiteral("支払先"), QStringLiteral("区分"), QStringLiteral("支払金額"),
                         QStringLiteral("締め処理日"), QStringLiteral("処理日"), QStringLiteral("メモ")},
                        450);
    }
    void drawRow(const QStringList& row, int top) override {
        const int y = top + 50;
        rowFont(row);
        centre(200, 450, y, PrintCell(row, 4));
        centre(450, 700, y, PrintCell(row, 5));
        centre(700, 850, y, PrintCell(row, 6));
        left(860, 1250, y, PrintCell(row, 7));
        left(1260, 1650, y, PrintCell(row, 8));
        if (!PrintCell(row, 9).trimmed().isEmpty()) right(1660, 1870, y, ListAmountText(PrintCell(row, 9)));
        centre(1900, 2150, y, PrintCell(row, 10));
        centre(2150, 2400, y, PrintCell(row, 11));
        prev_.setFontHeight(30);
        wrap(2400, 2800, top + 5, top + 65, 30, PrintCell(row, 12));
        prev_.setFontHeight(CellHeight);
    }
};

// ---- 11 and 17: expected receipts and expected transfers --------------------
class YoteiList : public ListPrinter {
public:
    YoteiList(PrintCanvas& prev, const TPrintRequest& r, bool receipts) : ListPrinter(prev, r), receipts_(receipts) {}

protected:
    QString title() const override { return receipts_ ? QStringLiteral("入金予定一覧") : QStringLiteral("振込予定一覧"); }
    QList<int> boundaries() const override { return {1300, 1550, 1800, 2050, 2300, 2550}; }
    QStringList conditionLines() const override {
        return {(receipts_ ? QStringLiteral("入金予定年月：") : QStringLiteral("振込予定年月：")) +
                    req_.text(QStringLiteral("WkYY_ComboBox")) + QStringLiteral("年") +
                    req_.text(QStringLiteral("WkMM_ComboBox")) + QStringLiteral("月"),
                req_.text(QStringLiteral("Label_TTLKIN"))};
    }
    void captions() override {
        QString first = QStringLiteral("（振込予定日）支払先");
        if (receipts_)
            first = detail() ? QStringLiteral("（入金予定日）請求先計／工事明細 ") : QStringLiteral("（入金予定日）請求先");
        centredCaptions({first, QStringLiteral("1～5日"), QStringLiteral("6～10日"), QStringLiteral("11～15日"),
                         QStringLiteral("16～20日"), QStringLiteral("21～25日"), QStringLiteral("26～末日")},
                        450);
    }
    void rowFont(const QStringList& row) override {
        if (!receipts_) {
            prev_.setFont(BodyFontList, CellHeight);
            return;
        }
        const QString name = PrintCell(row, 0);
        if (!detail())
            prev_.setFont(QStringLiteral("Meiryo UI"), CellHeight);
        else if (name.startsWith(u'('))
            prev_.setFont(QStringLiteral("Meiryo UI"), CellHeight, true, true);
        else if (name.contains(QStringLiteral("　計")))
            prev_.setFont(QStringLiteral("Meiryo UI"), CellHeight);
        else
            prev_.setFont(QStringLiteral("ＭＳ Ｐ明朝"), CellHeight);
    }
    void drawRow(const QStringList& row, int top) override {
        const int y = top + 50;
        rowFont(row);
        left(210, 1300, y, PrintCell(row, 0));
        for (int i = 0; i < 6; ++i) right(1310 + 250 * i, 1520 + 250 * i, y, ListAmountText(PrintCell(row, i + 1)));
    }

private:
    bool detail() const { return req_.checked(QStringLiteral("CheckBox1")); }
    bool receipts_;
};

// The worker and item names of a work slip, read in the print's own
// read-only transaction.
class SagyoNamesReader {
public:
    SagyoNamesReader() : db_(MainDatabase()), tr_(&db_), workers_(&db_, &tr_), items_(&db_, &tr_) {
        tr_.setParams({"read", "read_committed", "rec_version", "nowait"});
        tr_.start();
        workers_.setSQL(
            "Select SM_NAME From SAGYO_SUPPLIER,Master_Supplier"
            " where SGYS_SGYID = :QID"
            " and   SGYS_SMID  = SM_ID"
            " order by SGYS_SORT");
        items_.setSQL(
            "Select GM_NAME From SAGYO_URIAGE,Master_Goods"
            " where SGYU_SGYID = :QID"
            " and   SGYU_GMID  = GM_ID"
            " order by SGYU_SORT");
    }
    ~SagyoNamesReader() {
        workers_.close();
        items_.close();
        TUBRAData::RollbackQuietly(tr_);
    }
    TSagyoNames operator()(int id) {
        return {names(workers_, id, "SM_NAME"), names(items_, id, "GM_NAME")};
    }

private:
    static QString names(db::Query& q, int id, const char* field) {
        QString out;
        q.close();
        q.param("QID").setInt(id);
        q.open();
        for (; !q.eof(); q.next()) out += q.field(field).asQString() + QStringLiteral("　");
        q.close();
        return out;
    }
    db::Database& db_;
    db::Transaction tr_;
    db::Query workers_, items_;
};

void SetMonthConditions(TPrintRequest& r, const TMonthListConditions& c, const QString& ym1, const QString& ym2,
                        const QString& shimebi) {
    r.Texts.insert(ym1, c.fromYear);
    r.Texts.insert(ym2, c.fromMonth);
    r.Texts.insert(QStringLiteral("kigo_ComboBox.ItemIndex"), QString::number(c.kigoIndex));
    r.Texts.insert(shimebi, c.shimebi);
    r.Texts.insert(QStringLiteral("Label_TTLKIN"), c.totalLabel);
}

TPrintRequest ListRequest(int no, const TPrintRows& rows) {
    TPrintRequest r;
    r.PrintReportNo = no;
    r.PrintReportLabel = LabelA4Landscape;
    r.Grids.insert(ListGridName, rows);
    return r;
}

TPrintRequest YoteiRequest(int no, const TPrintRows& rows, const TYoteiListConditions& c) {
    TPrintRequest r = ListRequest(no, rows);
    r.Texts.insert(QStringLiteral("WkYY_ComboBox"), c.year);
    r.Texts.insert(QStringLiteral("WkMM_ComboBox"), c.month);
    r.Texts.insert(QStringLiteral("Label_TTLKIN"), c.totalLabel);
    r.Checks.insert(QStringLiteral("CheckBox1"), c.detail);
    return r;
}

}  // namespace

QString ListAmountText(const QString& cell) {
    QString text = cell.trimmed();
    if (text == kListSumOverflow) return text;
    text.remove(u',');
    const Currency value = SafeStrToCurr(text, Currency());
    if (value.isZero()) return QStringLiteral("0");
    return FormatNumStr(QString::fromStdString(value.toString()), 0);
}

QString ListCutText(const QString& text) {
    if (text.toUcs4().size() <= 25) return text;
    return Ucs4Left(text, 25) + QStringLiteral("･･･");
}

TPrintRequest SeikyuListRequest(const TPrintRows& rows, const TMonthListConditions& c) {
    TPrintRequest r = ListRequest(10, rows);
    SetMonthConditions(r, c, QStringLiteral("SEI_SEIKYUYM_ComboBox1"), QStringLiteral("SEI_SEIKYUYM_ComboBox2"),
                       QStringLiteral("CM_SHIMEBI_ComboBox"));
    r.Texts.insert(QStringLiteral("SEI_SEIKYUYM_TO_ComboBox1"), c.toYear);
    r.Texts.insert(QStringLiteral("SEI_SEIKYUYM_TO_ComboBox2"), c.toMonth);
    return r;
}

TPrintRequest NyukinYoteiListRequest(const TPrintRows& rows, const TYoteiListConditions& c) {
    return YoteiRequest(11, rows, c);
}

TPrintRequest SagyoListRequest(const TPrintRows& rows, const QString& dayText, const QString& weekText) {
    TPrintRequest r = ListRequest(12, rows);
    r.Texts.insert(QStringLiteral("Date_MaskEdit1"), dayText);
    r.Texts.insert(QStringLiteral("WeekEdit"), weekText);
    return r;
}

TPrintRequest SagyoRirekiListRequest(const TPrintRows& rows, const QString& conditionLine) {
    TPrintRequest r = ListRequest(13, rows);
    r.Texts.insert(QStringLiteral("Label1"), conditionLine);
    return r;
}

TPrintRequest ShiharaiListRequest(const TPrintRows& rows, const TMonthListConditions& c) {
    TPrintRequest r = ListRequest(14, rows);
    SetMonthConditions(r, c, QStringLiteral("SHR_SHIHARAIYM_ComboBox1"), QStringLiteral("SHR_SHIHARAIYM_ComboBox2"),
                       QStringLiteral("SM_SHIMEBI_ComboBox"));
    return r;
}

TPrintRequest ShiharaiYoteiListRequest(const TPrintRows& rows, const TYoteiListConditions& c) {
    return YoteiRequest(17, rows, c);
}

bool PrintListSeikyu(PrintCanvas& prev, const TPrintRequest& request) { return SeikyuList(prev, request).run(); }
bool PrintListNyukinYotei(PrintCanvas& prev, const TPrintRequest& request) {
    return YoteiList(prev, request, true).run();
}
bool PrintListSagyoWith(PrintCanvas& prev, const TPrintRequest& request, const TSagyoNamesLookup& names) {
    return SagyoList(prev, request, names).run();
}
bool PrintListSagyo(PrintCanvas& prev, const TPrintRequest& request) {
    SagyoNamesReader reader;
    return PrintListSagyoWith(prev, request, [&](int id) { return reader(id); });
}
bool PrintListSagyoRireki(PrintCanvas& prev, const TPrintRequest& request) {
    return SagyoRirekiList(prev, request).run();
}
bool PrintListShiharai(PrintCanvas& prev, const TPrintRequest& request) { return ShiharaiList(prev, request).run(); }
bool PrintListShiharaiYotei(PrintCanvas& prev, const TPrintRequest& request) {
    return YoteiList(prev, request, false).run();
}

}  // namespace dovra
