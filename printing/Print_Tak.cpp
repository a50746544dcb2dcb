#include "printing/Print_Tak.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <array>

namespace dovra {

namespace {

constexpr int LabelsPerSheet = 14;

struct Addressee {
    QString post, ads1, ads2;
    std::array<QString, 5> names;
};

bool ReadAddressee(db::Query& q, const QString& kind, int id, Addressee& a) {
    const bool invoice = kind == QLatin1String("SEIKYU");
    const std::string p = invoice ? "SEI_" : "SHR_";
    q.setSQL(invoice ? "select * from SEIKYU where SEI_ID = :QID" : "select * from SHIHARAI where SHR_ID = :QID");
    q.param("QID").setInt(id);
    q.open();
    const bool found = !q.eof();
    if (found) {
        a.post = q.field(p + "TAK_POSTNO").asQString();
        a.ads1 = q.field(p + "TAK_ADS1").asQString();
        a.ads2 = q.field(p + "TAK_ADS2").asQString();
        // Each name takes the first free name line; empty names leave no gap.
        int n = 0;
        for (int i = 1; i <= 5; ++i) {
            const QString name = q.field(p + "TAK_ATENA" + std::to_string(i)).asQString();
            if (!name.isEmpty()) a.names[n++] = name;
        }
    }
    q.close();
    return found;
}

void DrawLabel(PrintCanvas& prev, int position, const Addressee& a) {
    const int x = TakLabelX(position);
    const int y = TakLabelY(position);
    prev.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 35);
    if (!a.post.isEmpty())
        prev.textOut(x, y, a.post.contains(QStringLiteral("〒")) ? a.post : QStringLiteral("〒") + a.post);
    prev.textOut(x, y + 40, a.ads1);
    prev.textOut(x, y + 80, a.ads2);
    for (int i = 0; i < 5; ++i) prev.textOut(x, y + 120 + 40 * i, a.names[i]);
}

}  // namespace

int TakLabelX(int position) { return position % 2 == 1 ? 230 : 1084; }
int TakLabelY(int position) { return 155 + 381 * ((position - 1) / 2); }

bool PrintTakFormat01(PrintCanvas& prev, const TPrintRequest& request, const QString& kind) {
    const TPrintRows rows = request.rows(QStringLiteral("StringGrid1"));
    int counter = SafeStrToInt(request.text(QStringLiteral("TakInitMaisu")), 0);
    prev.setOrientation(PaperOrientation::Portrait);
    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    tr.start();
    bool ok = true;
    try {
        PrintDocScope doc(prev);
        bool first = true;
        for (const QStringList& row : rows) {
            ++counter;
            if (counter > LabelsPerSheet && !first) {
                prev.newPage();
                counter = 1;
            }
            first = false;
            Addressee a;
            if (!ReadAddressee(q, kind, SafeStrToInt(PrintCell(row, 0), 0), a)) {
                ok = false;
                break;
            }
            DrawLabel(prev, counter, a);
        }
    } catch (const db::DbError&) {
        ok = false;
    }
    TUBRAData::RollbackQuietly(tr);
    if (ok) prev.show();
    return ok;
}

TPrintRequest TakPrintRequest(int reportNo, const QList<int>& ids, int initMaisu) {
    TPrintRequest r;
    r.PrintReportNo = reportNo;
    r.PrintReportLabel = QStringLiteral("宛名シール　A4（縦)");
    r.PrinterErrorMessage = PrinterRightsMessage;
    r.Texts.insert(QStringLiteral("TakInitMaisu"), QString::number(initMaisu));
    TPrintRows rows;
    for (int id : ids) rows << QStringList{QString::number(id)};
    r.Grids.insert(QStringLiteral("StringGrid1"), rows);
    return r;
}

}  // namespace dovra
