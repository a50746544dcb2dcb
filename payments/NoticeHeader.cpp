#include "payments/NoticeHeader.h"

#include "core/MessageTexts.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_CSV_DOWN.h"
#include "payments/Meisai.h"
#include "core/SlipMoney.h"

namespace dovra {

namespace {

QString NoSep(const QString& s) {
    QString t = s;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString YM(const NoticeFields& f) { return f.year.trimmed() + ZeroPad(f.month.trimmed(), 2); }

QString Shimebi(const QString& s) {
    const QString t = s.trimmed();
    if (t == QStringLiteral("末") || t == QLatin1String("99")) return QStringLiteral("99");
    return ZeroPad(t, 2);
}

}  // namespace

std::optional<NoticeIssue> ValidateNoticeFields(const NoticeFields& f, const std::function<bool(const QString&)>& ask) {
    const bool isNew = f.mode == QLatin1String("I");
    if (isNew || f.monthChanged || f.workerChanged) {
        switch (ShiharaiCloseCheck_YM(f.shrId, f.smId, YM(f))) {
        case YMCheck::Found:
            return NoticeIssue{QStringLiteral("入力した支払年月での、支払先宛の支払書は締め処理済みです。\r\n"
                                              "支払年月を変更するか、該当データの締め解除処理を行ってください。"),
                               NoticeField::Year};
        case YMCheck::Error: return NoticeIssue{kMsgGeneralError, NoticeField::Year};
        case YMCheck::None: break;
        }
    }
    if (isNew || f.monthChanged) {
        const QString q = QStringLiteral("入力した支払年月、支払先で既に支払書が作成されていますが、処理を続行しますか？");
        switch (ShiharaiCheck_YM(f.shrId, f.smId, YM(f))) {
        case YMCheck::Found:
            if (!ask(q)) return NoticeIssue{q, NoticeField::Year, true};
            break;
        case YMCheck::Error: return NoticeIssue{kMsgGeneralError, NoticeField::Year};
        case YMCheck::None: break;
        }
    }
    if (f.smId == 0 || f.smName.isEmpty()) return NoticeIssue{QStringLiteral("支払先の入力が必要です。"), NoticeField::Worker};
    if (f.year.trimmed().isEmpty()) return NoticeIssue{QStringLiteral("支払年の入力が必要です。"), NoticeField::Year};
    if (f.month.trimmed().isEmpty()) return NoticeIssue{QStringLiteral("支払月の入力が必要です。"), NoticeField::Month};
    if (f.shimebi.trimmed().isEmpty())
        return NoticeIssue{QStringLiteral("締日の設定がありません。もう一度支払先を取り込みなおしてください。"),
                           NoticeField::Shimebi};
    QString d = f.closeDateText;
    d.remove(QLatin1Char('/'));
    d.remove(QLatin1Char('_'));
    if (d.trimmed().isEmpty()) return NoticeIssue{QStringLiteral("締切年月日の入力が必要です。"), NoticeField::CloseDate};
    // The month is stored as "YYYYMM": a year of fewer than four figures would
    // store a month of another shape, outside every list.
    if (SafeStrToInt(f.year.trimmed(), 0) < 1000)
        return NoticeIssue{QStringLiteral("支払年の入力が不正な値です。"), NoticeField::Year};
    const int m = SafeStrToInt(f.month.trimmed(), 0);
    if (m < 1 || m > 12) return NoticeIssue{QStringLiteral("支払月の入力が不正な値です。"), NoticeField::Month};
    if (SafeStrToDate(f.closeDateText.trimmed(), DateTime()).ticks() <= 0)
        return NoticeIssue{QStringLiteral("支払日の入力が不正な値です。"), NoticeField::CloseDate};
    const Currency bad = Currency::fromInt(999999999);
    // An unreadable rate reads as 100, which is refused.
    if (!TaxPercentAcceptable(SafeStrToCurr(NoSep(f.taxPercent), Currency::fromInt(100))))
        return NoticeIssue{kMsgTaxRateInvalid, NoticeField::TaxRate};
    if (SafeStrToCurr(NoSep(f.goukei), bad) == bad)
        return NoticeIssue{QStringLiteral("税抜金額合計の入力が不正な値です。"), NoticeField::Goukei};
    if (SafeStrToCurr(NoSep(f.zei), bad) == bad)
        return NoticeIssue{QStringLiteral("消費税額の入力が不正な値です。"), NoticeField::Zei};
    if (SafeStrToCurr(NoSep(f.total), bad) == bad)
        return NoticeIssue{QStringLiteral("支払金額合計の入力が不正な値です。"), NoticeField::Total};
    bool exists = false;
    try {
        exists = CheckExsist_SM(f.smId);
    } catch (const std::exception&) {
        return NoticeIssue{kMsgGeneralError, NoticeField::Worker};
    }
    if (!exists)
        return NoticeIssue{QStringLiteral("選択した支払先は、他のユーザーによって削除されました。"), NoticeField::Worker};
    return std::nullopt;
}

TShiharai NoticeBuffer(const NoticeFields& f) {
    TShiharai b;
    b.SHR_ID = f.shrId;
    b.SHR_SMID = f.smId;
    b.SHR_SHIHARAIYM = YM(f);
    b.SHR_SHIMEBI = Shimebi(f.shimebi);
    b.SHR_SHIHARAI_YMD = SafeStrToDate(f.closeDateText.trimmed(), DateTime());
    b.SHR_TAX_RATE = TaxRateFromPercent(NoSep(f.taxPercent)).value_or(Currency());
    b.SHR_MEISAI_KINGAKU_GOUKEI = SafeStrToCurr(NoSep(f.goukei), Currency());
    b.SHR_ZEI_KINGAKU = SafeStrToCurr(NoSep(f.zei), Currency());
    b.SHR_SHIHARAI_KINGAKU = SafeStrToCurr(NoSep(f.total), Currency());
    b.SHR_ADJAST_KINGAKU = SafeStrToCurr(NoSep(f.adjast), Currency());
    b.SHR_MAEHARAI_KINGAKU = SafeStrToCurr(NoSep(f.maeharai), Currency());
    b.SHR_MANUAL_WRITE_IKBN = f.manual ? 1 : 0;
    b.SHR_TAK_POSTNO = f.postNo;
    b.SHR_TAK_ADS1 = f.ads1;
    b.SHR_TAK_ADS2 = f.ads2;
    b.SHR_TAK_ATENA1 = f.atena1;
    b.SHR_TAK_ATENA2 = f.atena2;
    b.SHR_SHIHARAI_YOTEI_YMD = f.yoteiYmd;
    b.SHR_MEMO = f.memo;
    return b;
}

HeaderSaveResult SaveNotice(const NoticeFields& f) {
    TShiharai b = NoticeBuffer(f);
    const HeaderSaveResult r = f.shrId > 0 ? UpdateShiharai(b, f.monthChanged) : InsertShiharai(b);
    if (r.status == HeaderSaveStatus::Saved) LastID_SHR = r.id;
    return r;
}

namespace {

QString PlainNum(Currency c) {
    QString s = QString::fromStdString(c.toString());
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

}  // namespace

QString NoticeSlipHeadingText(const TMeisai& l, Currency slipTotal) {
    const QString d = SafeDateToStr(l.MEI_MEISAI_YMD);
    QString t = QStringLiteral("【   ") + d.mid(0, 4) + " / " + d.mid(5, 2) + " / " + d.mid(8, 2) +
                QStringLiteral("   】") + QStringLiteral("　　") + "S" + NormalizeIntStr(l.MEI_DENPYO_CODE);
    if (l.MEI_SGYID >= 1) t += " / W" + QString::number(l.MEI_SGYID);
    t += QStringLiteral("　　　　　　　　　　/　 ") + QStringLiteral("合計金額：") +
         FormatCurrWidth(PlainNum(slipTotal), 9, 0);
    return t;
}

NoticeSlipList BuildNoticeSlipList(const std::vector<MeisaiLine>& lines, bool showLines) {
    NoticeSlipList out;
    int headRow = -1;
    Currency slipTotal;
    auto num = [](Currency c) { return FormatNumStr(PlainNum(c), 9).trimmed(); };
    auto closeSlip = [&] {
        if (headRow < 0) return;
        NoticeListRow& h = out.rows[headRow];
        h.total = slipTotal;
        h.cells[3] = NoticeSlipHeadingText(lines[SafeStrToInt(h.cells[0], 0)].m, slipTotal);
        h.cells[0] = QString::number(lines[SafeStrToInt(h.cells[0], 0)].m.MEI_SHRID);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const TMeisai& m = lines[i].m;
        if (headRow < 0 || out.rows[headRow].cells[1] != m.MEI_DENPYO_CODE) {
            closeSlip();
            slipTotal = Currency();
            NoticeListRow h;
            h.kind = NoticeListKind::SlipHeader;
            // The index of the slip's first line until the heading is finished.
            h.cells = QStringList{QString::number(i), m.MEI_DENPYO_CODE, QStringLiteral("H")};
            while (h.cells.size() < kNoticeListCols) h.cells << QString();
            out.rows.push_back(h);
            headRow = static_cast<int>(out.rows.size()) - 1;
        }
        if (showLines) {
            NoticeListRow r;
            r.kind = NoticeListKind::Line;
            r.cells = QStringList{QString::number(m.MEI_SHRID),
                                  m.MEI_DENPYO_CODE,
                                  QStringLiteral("D"),
                                  m.MEI_HINMEI,
                                  m.MEI_TEKIYOU,
                                  num(m.MEI_SURYO),
                                  m.MEI_TANI,
                                  num(m.MEI_TANKA),
                                  num(m.MEI_KINGAKU),
                                  m.MEI_KMID == 0 ? QString() : lines[i].kmName,
                                  m.MEI_MEMO};
            out.rows.push_back(r);
        }
        slipTotal += m.MEI_KINGAKU;
        out.grandTotal += m.MEI_KINGAKU;
    }
    closeSlip();
    return out;
}

QString NoticeLinesCsvFileName(const QString& year, const QString& month, const QString& workerName) {
    return QStringLiteral("支払明細一覧_") + year + QStringLiteral("年") + month + QStringLiteral("月") +
           CsvFileNamePart(workerName) + ".csv";
}

QStringList NoticeLinesCsv(int shrId, const QString& goukei, const QString& zei, const QString& total) {
    QStringList out{QStringLiteral("作業日,工事名,品名,数量,単位,単価,金額,メモ,")};
    auto add = [&](const QStringList& fields) { out << CsvLine(fields, QLatin1Char(',')) + ","; };
    for (const MeisaiLine& l : LoadNoticeLines(shrId))
        add({SafeDateToStr(l.m.MEI_MEISAI_YMD), l.m.MEI_KMID == 0 ? QString() : l.kmName,
             l.m.MEI_HINMEI + QStringLiteral("　") + l.m.MEI_TEKIYOU, PlainNum(l.m.MEI_SURYO), l.m.MEI_TANI,
             PlainNum(l.m.MEI_TANKA), PlainNum(l.m.MEI_KINGAKU), l.m.MEI_MEMO});
    auto strip = [](QString v) { return v.remove(QLatin1Char(',')); };
    add({QStringLiteral("税抜金額合計：") + strip(goukei), QStringLiteral("消費税額：") + strip(zei),
         QStringLiteral("支払金額合計：") + strip(total)});
    return out;
}

CsvResult WriteNoticeLinesCsv(const QString& fileName, int shrId, const QString& goukei, const QString& zei,
                              const QString& total) {
    const QStringList text = NoticeLinesCsv(shrId, goukei, zei, total);
    return CSV_Write([](int, int) { return QString(); }, 0, {}, QLatin1Char(','), fileName, text.join("\r\n"));
}

}  // namespace dovra
