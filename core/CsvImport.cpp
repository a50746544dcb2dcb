#include "core/CsvImport.h"

#include "core/TVTDBClass.h"
#include "core/UBRA_Common.h"
#include "core/VTFunc.h"
#include "platform/TextCodec.h"
#include "platform/db/Database.h"

#include <QFile>

namespace dovra {

bool ImportOKSW = false;

namespace {

const QString kStop = QStringLiteral("\r\n処理を中止しインポート用ファイルを確認してください。");
const QChar kQuote = u'"';

QString NoQuotes(const QString& s) { return RemoveAll(s, QString(kQuote)); }

// Field i (0-based) of a line: the text before its closing comma; empty
// when that comma is missing.
QString FieldBefore(const QStringList& parts, int i) { return i + 1 < parts.size() ? parts[i] : QString(); }

QString RowText(int lineNo) { return QString::number(lineNo) + QStringLiteral("行目"); }

// Bytes that did not decode, and control characters (NUL, ESC, DEL, ...),
// which no ledger field holds.
bool HasUnreadableChar(const QString& cell) {
    for (QChar c : cell)
        if (c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control) return true;
    return false;
}

// The lines a cell of a column kept in several lines goes into.
QStringList CsvImportLinesOf(const CsvImportColumn& col, const QString& cell) {
    QStringList lines;
    SplitByWidth(cell, col.lineLen, lines, col.lines);
    return lines;
}

// Whether the ledger holds the cell whole. A text kept in lines must fit
// them as they are cut: a pair of units (𠮷) is never split, so a line may
// hold one unit less than its length, and what is left for the last line
// can be longer than it (its end would be lost without a word).
bool CsvImportCellFits(const CsvImportColumn& col, const QString& cell) {
    if (cell.size() > col.maxLen) return false;
    return col.lineLen <= 0 || CsvImportLinesOf(col, cell).join(QString()) == cell;
}

// Unreadable characters and over-long cells, checked before anything is cut.
QString CommonChecks(const CsvImportKind& kind, const QStringList& row, int lineNo, int skipColumn) {
    for (const QString& cell : row)
        if (HasUnreadableChar(cell))
            return RowText(lineNo) + QStringLiteral("に読み取れない文字が含まれています。") + kStop;
    for (int c = 0; c < static_cast<int>(kind.columns.size()) && c < row.size(); ++c) {
        if (c == skipColumn) continue;
        const CsvImportColumn& col = kind.columns[c];
        if (!CsvImportCellFits(col, row[c]))
            return RowText(lineNo) + QStringLiteral("の") + col.title + QStringLiteral("が") +
                   QString::number(col.maxLen) + QStringLiteral("文字を超えています。(") + row[c] + ")" + kStop;
    }
    return {};
}

// ---- customers ---------------------------------------------------------------

QStringList ParseCust(const QString& line) {
    const QStringList parts = line.split(u',');
    QStringList row;
    row << NoQuotes(FieldBefore(parts, 0));
    QString kana = NoQuotes(ToHalfWidth(HiraToKata(FieldBefore(parts, 1))));
    row << (kana.isEmpty() ? QStringLiteral("ｿﾉﾀ") : kana);
    QString day = FieldBefore(parts, 2);
    const qsizetype hi = day.indexOf(u'日');
    if (hi >= 0) day = day.left(hi);
    if (day != u"末") day = ToHalfWidth(day);
    day = NoQuotes(day);
    if (day == u"29" || day == u"30" || day == u"31") day = QStringLiteral("末");
    row << day;
    row << NoQuotes(ToHalfWidth(FieldBefore(parts, 3)));
    row << NoQuotes(FieldBefore(parts, 4));
    row << NoQuotes(ToHalfWidth(FieldBefore(parts, 5)));
    row << NoQuotes(ToHalfWidth(FieldBefore(parts, 6)));
    // The mail address is kept in half width, as the customer form keeps it.
    row << NoQuotes(ToHalfWidth(parts.size() > 7 ? parts[7] : QString()));
    return row;
}

QString CheckCust(QStringList& row, int lineNo, bool replace) {
    const CsvImportKind& kind = CustImportKind();
    if (QString m = CommonChecks(kind, row, lineNo, 2); !m.isEmpty()) return m;
    if (row[0].isEmpty()) return QStringLiteral("顧客名に空欄が検出されました。") + kStop;
    const QString kana = ToHalfWidth(HiraToKata(row[1]));
    if (HasWideChar(kana, QStringLiteral("Meiryo UI")))
        return QStringLiteral("カナ名に漢字が含まれています。半角カナ入力が必要です。(") + kana + ")" + kStop;
    const QString mail = ToHalfWidth(row[7]);
    if (!CheckMailAddress(mail, true)) {
        if (!replace) return QStringLiteral("メールアドレスが適正な文字列として認識できませんでした。(") + mail + ")" + kStop;
        row[7].clear();
    }
    const QString day = ToHalfWidth(row[2]);
    if (ImportShimebiCode(day).isEmpty()) {
        if (!replace) return QStringLiteral("締日が適正な文字列として認識できませんでした。(") + day + ")" + kStop;
        row[2].clear();
    }
    return {};
}

void BindCust(db::Query& q, int id, const QStringList& row) {
    const QStringList ads = CsvImportLinesOf(CustImportKind().columns[4], row[4]);
    q.param("QCM_ID").setInt(id);
    q.param("QCM_CODE").setString(QString::number(id));
    q.param("QCM_NAME").setString(row[0]);
    q.param("QCM_KANA").setString(row[1]);
    q.param("QCM_POSTNO").setString(row[3]);
    q.param("QCM_ADS1").setString(ads[0]);
    q.param("QCM_ADS2").setString(ads[1]);
    q.param("QCM_TEL").setString(row[5]);
    q.param("QCM_FAX").setString(row[6]);
    q.param("QCM_MAIL").setString(row[7]);
    q.param("QCM_SHIMEBI").setString(ImportShimebiCode(row[2]));
    q.param("QCM_TORIHIKIJOUKYOU_IKBN").setInt(1);
    for (const char* empty : {"QCM_TANTOSYA_NAME", "QCM_SHITEICODE", "QCM_NYUKINYOTEIMM", "QCM_NYUKINYOTEIDD",
                              "QCM_TAK_POSTNO", "QCM_TAK_ADS1", "QCM_TAK_ADS2", "QCM_TAK_ATENA1", "QCM_TAK_ATENA2"})
        q.param(empty).setString("");
    q.param("QCM_MEMO").setText(std::string());
    q.param("QCM_MEMO_TANKA").setText(std::string());
}

// ---- goods -------------------------------------------------------------------------

QStringList ParseGoods(const QString& line) {
    const QStringList parts = line.split(u',');
    QStringList row;
    for (int i = 0; i < 3; ++i) row << NoQuotes(FieldBefore(parts, i));
    // The price is the whole rest of the line, its thousands separators dropped.
    QString price = parts.size() > 3 ? parts.mid(3).join(QString()) : QString();
    row << NoQuotes(ToHalfWidth(price));
    return row;
}

const Currency kBadPrice = Currency::fromInt(999999999);

QString CheckGoods(QStringList& row, int lineNo, bool replace) {
    const CsvImportKind& kind = GoodsImportKind();
    if (QString m = CommonChecks(kind, row, lineNo, -1); !m.isEmpty()) return m;
    if (row[0].isEmpty()) return QStringLiteral("品名に空欄が検出されました。") + kStop;
    const QString price = row[3].isEmpty() ? QStringLiteral("0") : row[3];
    if (SafeStrToCurr(ToHalfWidth(price), kBadPrice) == kBadPrice) {
        if (!replace) return QStringLiteral("標準単価に不正な値が検出されました。(") + price + ")" + kStop;
        row[3] = QStringLiteral("0");
    }
    return {};
}

void BindGoods(db::Query& q, int id, const QStringList& row) {
    q.param("QGM_ID").setInt(id);
    q.param("QGM_CODE").setString(QString::number(id));
    q.param("QGM_GMGID").setInt(0);
    q.param("QGM_NAME").setString(row[0]);
    q.param("QGM_TEKIYOU").setString(row[1]);
    q.param("QGM_TANI").setString(row[2]);
    q.param("QGM_TANKA").setCurrency(SafeStrToCurr(RemoveAll(row[3], ","), Currency()));
    q.param("QGM_HAIBAN_IKBN").setInt(1);
    q.param("QGM_BUNRUI_IKBN").setInt(5);
    q.param("QGM_MEMO").setText(std::string());
}

}  // namespace

QString ImportShimebiCode(const QString& cell) {
    if (cell == u"末") return QStringLiteral("99");
    if (cell.isEmpty() || cell.size() > 2) return {};
    for (QChar c : cell)
        if (c < u'0' || c > u'9') return {};
    const int day = cell.toInt();
    if (day >= 1 && day <= 28) return QString::number(day);
    if (day >= 29 && day <= 31) return QStringLiteral("99");
    return {};
}

const CsvImportKind& CustImportKind() {
    static const CsvImportKind kind = [] {
        CsvImportKind k;
        k.tableName = QStringLiteral("Master_Cust");
        k.label = QStringLiteral("（　顧 客　）");
        k.format = {QStringLiteral("[顧客名] [顧客名(カナ)] [締日] [郵便番号] [住所] [電話番号] [FAX番号] [ﾒｰﾙｱﾄﾞﾚｽ]"),
                    QStringLiteral(" "), QStringLiteral("※締日が末締めの場合、\"末\"と指定してください。")};
        k.columns = {{QStringLiteral("顧客名"), 150, 30},   {QStringLiteral("顧客名(ｶﾅ）"), 150, 20},
                     {QStringLiteral("締日"), 100, 2},      {QStringLiteral("郵便番号"), 100, 10},
                     {QStringLiteral("住所"), 150, 44, 22, 2}, {QStringLiteral("電話番号"), 150, 30},
                     {QStringLiteral("FAX番号"), 150, 30},  {QStringLiteral("ﾒｰﾙｱﾄﾞﾚｽ"), 150, 100}};
        k.parse = ParseCust;
        k.check = CheckCust;
        k.insertSql = QStringLiteral(
            "insert into MASTER_CUST(CM_ID,CM_CODE,CM_NAME,CM_KANA,CM_POSTNO,CM_ADS1,CM_ADS2,CM_TEL,CM_FAX,CM_MAIL,"
            "CM_TANTOSYA_NAME,CM_SHITEICODE,CM_SHIMEBI,CM_NYUKINYOTEIMM,CM_NYUKINYOTEIDD,CM_TAK_POSTNO,CM_TAK_ADS1,"
            "CM_TAK_ADS2,CM_TAK_ATENA1,CM_TAK_ATENA2,CM_TORIHIKIJOUKYOU_IKBN,CM_MEMO,CM_MEMO_TANKA)  values (:QCM_ID,"
            ":QCM_CODE,:QCM_NAME,:QCM_KANA,:QCM_POSTNO,:QCM_ADS1,:QCM_ADS2,:QCM_TEL,:QCM_FAX,:QCM_MAIL,"
            ":QCM_TANTOSYA_NAME,:QCM_SHITEICODE,:QCM_SHIMEBI,:QCM_NYUKINYOTEIMM,:QCM_NYUKINYOTEIDD,:QCM_TAK_POSTNO,"
            ":QCM_TAK_ADS1,:QCM_TAK_ADS2,:QCM_TAK_ATENA1,:QCM_TAK_ATENA2,:QCM_TORIHIKIJOUKYOU_IKBN,:QCM_MEMO,"
            ":QCM_MEMO_TANKA)");
        k.bind = BindCust;
        return k;
    }();
    return kind;
}

const CsvImportKind& GoodsImportKind() {
    static const CsvImportKind kind = [] {
        CsvImportKind k;
        k.tableName = QStringLiteral("Master_Goods");
        k.label = QStringLiteral("（　品 名　）");
        k.format = {QStringLiteral("[品名] [摘要] [単位] [標準単価]"), QStringLiteral(" "),
                    QStringLiteral("※標準単価は半角数値で指定してください。"),
                    QStringLiteral("※3桁ごとのカンマはつけないでください。")};
        k.columns = {{QStringLiteral("品名"), 300, 30},
                     {QStringLiteral("摘要"), 300, 50},
                     {QStringLiteral("単位"), 100, 5},
                     {QStringLiteral("標準単価"), 100, 10}};
        k.rightColumn = 3;
        k.parse = ParseGoods;
        k.check = CheckGoods;
        k.insertSql = QStringLiteral(
            "insert into MASTER_GOODS(GM_ID,GM_CODE,GM_GMGID,GM_NAME,GM_TEKIYOU,GM_TANI,GM_TANKA,GM_HAIBAN_IKBN,"
            "GM_BUNRUI_IKBN,GM_MEMO)  values (:QGM_ID,:QGM_CODE,:QGM_GMGID,:QGM_NAME,:QGM_TEKIYOU,:QGM_TANI,"
            ":QGM_TANKA,:QGM_HAIBAN_IKBN,:QGM_BUNRUI_IKBN,:QGM_MEMO)");
        k.bind = BindGoods;
        return k;
    }();
    return kind;
}

const CsvImportKind* CsvImportKindOf(const QString& tableName) {
    if (tableName == u"Master_Cust") return &CustImportKind();
    if (tableName == u"Master_Goods") return &GoodsImportKind();
    return nullptr;
}

bool CsvImportReadFile(const QString& path, const CsvImportKind& kind, QList<QStringList>& rows) {
    rows.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : FromCp932(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.remove(u'\t');
    if (text.endsWith(u'\n')) text.chop(1);
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) rows << kind.parse(line);
    if (bytes.isEmpty()) rows = {QStringList(static_cast<int>(kind.columns.size()), QString())};
    return true;
}

int CsvImportCheckRows(const CsvImportKind& kind, QList<QStringList>& rows, bool replace, QString& message) {
    message.clear();
    for (int i = 0; i < rows.size(); ++i) {
        message = kind.check(rows[i], i + 1, replace);
        if (!message.isEmpty()) return i;
    }
    return -1;
}

CsvImportResult CsvImportRun(const QString& connectString, const CsvImportKind& kind,
                             const QList<QStringList>& rows, int firstId, const std::function<bool()>& cancelled,
                             const std::function<void(int)>& progress, QString* error) {
    TVTDBInfo s;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        s.VT_Rollback();
        s.VT_SQLClose();
        s.VT_DBDisConnect();
        return CsvImportResult::Failed;
    };
    if (firstId <= 0) return fail(QStringLiteral("no first ID"));
    if (!s.VT_DBConnect(connectString) || !s.VT_SQLInit() || !s.VT_StartTransaction())
        return fail(QStringLiteral("cannot open the session"));
    try {
        db::Query& q = *s.pVTSQL;
        q.setSQL(kind.insertSql.toStdString());
        int id = firstId;
        for (int i = 0; i < rows.size(); ++i) {
            if (cancelled && cancelled()) {
                if (error) error->clear();
                s.VT_Rollback();
                s.VT_SQLClose();
                s.VT_DBDisConnect();
                return CsvImportResult::Cancelled;
            }
            if (&kind == &GoodsImportKind()) id = SkipReservedGoodsID(id);
            kind.bind(q, id, rows[i]);
            if (q.execute() != 1) return fail(QStringLiteral("a row was not inserted"));
            if (progress) progress(i + 1);
            ++id;
        }
        q.close();
    } catch (const std::exception& e) {
        return fail(QString::fromStdString(e.what()));
    }
    if (!s.VT_Commit()) return fail(QStringLiteral("commit failed"));
    s.VT_SQLClose();
    s.VT_DBDisConnect();
    return CsvImportResult::OK;
}

TCSVImportThread::TCSVImportThread(const CsvImportKind& kind, const QStringList& sysInfo,
                                   const QList<QStringList>& rows, int firstId, QObject* parent)
    : QThread(parent), kind_(kind), wSystemPath(sysInfo.value(0)), wDBPath(sysInfo.value(1)), wRows(rows),
      wNewID(firstId) {}

void TCSVImportThread::run() {
    emit progressMax(static_cast<int>(wRows.size()));
    int lastShown = -1;
    const int step = qMax(1, static_cast<int>(wRows.size()) / 200);
    result_ = CsvImportRun(
        wDBPath, kind_, wRows, wNewID,
        [this] {
            if (cancelMark_) canRet_ = true;
            return canRet_;
        },
        [&](int pos) {
            if (pos - lastShown >= step || pos == wRows.size()) {
                lastShown = pos;
                emit progressPos(pos);
            }
        });
}

}  // namespace dovra
