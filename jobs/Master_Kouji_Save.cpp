#include "jobs/Master_Kouji_Save.h"

#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "ledgers/dtMaster_Cust.h"

#include <exception>

namespace dovra {

namespace {

const QString kSenenLabel[kSenCount] = {
    QStringLiteral("契約金額"),     QStringLiteral("追加金額1"),        QStringLiteral("追加金額2"),
    QStringLiteral("追加金額3"),    QStringLiteral("契約金額合計"),     QStringLiteral("工事進行基準当期"),
    QStringLiteral("うち請負代金の額"), QStringLiteral("うち工事進行基準当期")};
const QString kDateLabel[kDateCount] = {QStringLiteral("受注日"), QStringLiteral("契約日"),
                                        QStringLiteral("追加日(1)"), QStringLiteral("追加日(2)"),
                                        QStringLiteral("追加日(3)")};
const QString kYmLabel[kYmCount] = {QStringLiteral("着工年月"), QStringLiteral("完成予定年月"),
                                    QStringLiteral("完成年月")};
const QString kEstAmountLabel[3] = {QStringLiteral("合計金額"), QStringLiteral("消費税"),
                                    QStringLiteral("見積金額")};

QString stripped(const QString& s) { return RemoveAll(s, QStringLiteral(",")).trimmed(); }

// A masked date field with nothing typed reads as blanks and slashes.
bool dateEmpty(const QString& s) {
    for (QChar c : s)
        if (c != u' ' && c != u'/' && c != u'_') return false;
    return true;
}

std::optional<Currency> amountOf(const QString& text) {
    const QString s = stripped(text);
    if (s.isEmpty()) return Currency();
    auto c = Currency::parse(s.toStdString());
    if (!c) return std::nullopt;
    return *c;
}

QString dateMsg(const QString& label) { return label + QStringLiteral("に正しい日付を入力して下さい。"); }
QString amountMsg(const QString& label) { return label + QStringLiteral("に正しい数値を入力して下さい。"); }

}  // namespace

std::optional<Currency> SenenToYen(const QString& text) {
    auto c = amountOf(text);
    if (!c) return std::nullopt;
    return *c * 1000;
}

QString YenToSenenText(Currency yen) {
    if (yen.isZero()) return {};
    return FormatNumStr(QString::fromStdString((yen / 1000).toString()), 9).trimmed();
}

std::optional<DateTime> KoujiDateOf(const QString& text) {
    if (dateEmpty(text)) return DateTime();
    QString s = text;
    s.remove(u' ');
    s.remove(u'_');
    const DateTime bad = DateTime::fromSerialDay(-1);
    const DateTime d = SafeStrToDate(s, bad);
    if (d == bad) return std::nullopt;
    return d;
}

QString KoujiYMText(const QString& year, const QString& month) {
    const QString y = year.trimmed(), m = month.trimmed();
    if (m.isEmpty()) return y;
    return y + ZeroPad(m, 2);
}

KoujiCheckResult KoujiInputCheck(KoujiInput& in) {
    TMaster_Kouji& r = in.rec;
    if (r.KM_NAME.isEmpty()) return {QStringLiteral("工事名の入力が必要です。"), KoujiField::Name};
    if (r.KM_KANA.isEmpty()) return {QStringLiteral("カナ名の入力が必要です。"), KoujiField::Kana};
    if (in.cmName.isEmpty()) return {QStringLiteral("請求先の入力が必要です。"), KoujiField::Customer};
    if (!CheckExsist_CM(r.KM_CMID))
        return {QStringLiteral("選択した請求先は、他のユーザーによって削除されました。"), KoujiField::Customer};
    const QString personGone = QStringLiteral("選択した社内担当者は、他のユーザーによって削除されました。");
    if (r.KM_SHANAITANTO_SMID > 0 && !CheckExsist_SM(r.KM_SHANAITANTO_SMID)) return {personGone, KoujiField::Shanai};
    if (in.estimateLoaded && in.est.KMM_SHANAITANTO_SMID > 0 && !CheckExsist_SM(in.est.KMM_SHANAITANTO_SMID))
        return {personGone, KoujiField::EstShanai};

    r.KM_KANA = ToHalfWidth(HiraToKata(r.KM_KANA));
    if (HasWideChar(r.KM_KANA, QStringLiteral("Meiryo UI")))
        return {QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), KoujiField::Kana};

    if (!stripped(in.senen[kSenKeiyaku]).isEmpty()) {
        auto v = amountOf(in.senen[kSenKeiyaku]);
        if (!v || v->isZero()) return {QStringLiteral("契約金額を入力して下さい。"), KoujiField::KeiyakuSenen};
    }

    QString* mails[3] = {&r.KM_TANTOSYA_MAIL, &r.KM_TANTOSYA_MAIL2, &r.KM_TANTOSYA_MAIL3};
    const KoujiField mailField[3] = {KoujiField::Mail1, KoujiField::Mail2, KoujiField::Mail3};
    for (int i = 0; i < 3; ++i) {
        *mails[i] = ToHalfWidth(*mails[i]);
        if (!CheckMailAddress(*mails[i], true))
            return {QStringLiteral("現場担当者%1に正しいメールアドレスを入力して下さい。").arg(i + 1), mailField[i]};
    }

    // Values that do not convert are refused rather than stored as no date,
    // 0 or a year without month.
    for (int i = 0; i < kDateCount; ++i)
        if (!KoujiDateOf(in.dates[i])) return {dateMsg(kDateLabel[i]), KoujiField::Date, i};
    for (int i = 0; i < kSenCount; ++i) {
        if (i == kSenSum) continue;  // computed
        if (!amountOf(in.senen[i])) return {amountMsg(kSenenLabel[i]), KoujiField::Senen, i};
    }
    if (!amountOf(in.keiyakuYen)) return {amountMsg(QStringLiteral("契約金額")), KoujiField::KeiyakuYen};
    for (int i = 0; i < kYmCount; ++i) {
        const QString y = in.ymYear[i].trimmed(), m = in.ymMonth[i].trimmed();
        if (y.isEmpty() && m.isEmpty()) continue;
        if (y.isEmpty()) return {kYmLabel[i] + QStringLiteral("の年を入力して下さい。"), KoujiField::YearMonth, i};
        bool yok = false, mok = true;
        const int yy = y.toInt(&yok);
        const int mm = m.isEmpty() ? 1 : m.toInt(&mok);
        if (!yok || y.size() != 4 || yy < 1900 || !mok || mm < 1 || mm > 12)
            return {kYmLabel[i] + QStringLiteral("に正しい年月を入力して下さい。"), KoujiField::YearMonth, i};
    }
    for (int i = 0; i < kKoujiDocCount; ++i) {
        if (in.docNames[i].isEmpty()) continue;
        if (!KoujiDateOf(in.docDates[i]))
            return {dateMsg(QStringLiteral("提出日") + QString::number(i + 1)), KoujiField::DocDate, i};
    }
    if (in.estimateLoaded) {
        if (!KoujiDateOf(in.estDate)) return {dateMsg(QStringLiteral("見積日")), KoujiField::EstDate};
        for (int i = 0; i < 3; ++i)
            if (!amountOf(in.estAmounts[i])) return {amountMsg(kEstAmountLabel[i]), KoujiField::EstAmount, i};
    }

    // A document date without its document is dropped.
    for (int i = 0; i < kKoujiDocCount; ++i)
        if (in.docNames[i].isEmpty()) in.docDates[i].clear();
    return {};
}

KoujiRows KoujiBuild(const KoujiInput& in, int id) {
    KoujiRows out;
    TMaster_Kouji& r = out.job;
    r = in.rec;
    r.KM_ID = id;
    if (id > 0) r.KM_CODE = QString::number(id);
    if (r.KM_H_NAME.isEmpty()) r.KM_H_NAME = r.KM_NAME;
    if (r.KM_H_ORDER_NAME.isEmpty()) r.KM_H_ORDER_NAME = r.KM_ORDER_NAME;
    r.KM_JUTAKU_YMD = KoujiDateOf(in.dates[kDateJutaku]).value_or(DateTime());
    r.KM_H_KEIYAKU_YMD = KoujiDateOf(in.dates[kDateKeiyaku]).value_or(DateTime());
    r.KM_H_TSUIKA_YMD1 = KoujiDateOf(in.dates[kDateTsuika1]).value_or(DateTime());
    r.KM_H_TSUIKA_YMD2 = KoujiDateOf(in.dates[kDateTsuika2]).value_or(DateTime());
    r.KM_H_TSUIKA_YMD3 = KoujiDateOf(in.dates[kDateTsuika3]).value_or(DateTime());
    r.KM_KEIYAKU_KINGAKU = amountOf(in.keiyakuYen).value_or(Currency());
    auto yen = [&](int i) { return SenenToYen(in.senen[i]).value_or(Currency()); };
    r.KM_H_KEIYAKU_KINGAKU = yen(kSenKeiyaku);
    r.KM_H_TSUIKA_KINGAKU1 = yen(kSenTsuika1);
    r.KM_H_TSUIKA_KINGAKU2 = yen(kSenTsuika2);
    r.KM_H_TSUIKA_KINGAKU3 = yen(kSenTsuika3);
    r.KM_H_SUM_KEIYAKU_KINGAKU =
        r.KM_H_KEIYAKU_KINGAKU + r.KM_H_TSUIKA_KINGAKU1 + r.KM_H_TSUIKA_KINGAKU2 + r.KM_H_TSUIKA_KINGAKU3;
    r.KM_H_CUR_KEIYAKU_KINGAKU = yen(kSenCur);
    r.KM_H_SUM_KEIYAKU_KINGAKU_UCHI = yen(kSenSumUchi);
    r.KM_H_CUR_KEIYAKU_KINGAKU_UCHI = yen(kSenCurUchi);
    r.KM_H_CHAKOU_YM = KoujiYMText(in.ymYear[kYmChakou], in.ymMonth[kYmChakou]);
    r.KM_H_KANSEI_YOTEI_YM = KoujiYMText(in.ymYear[kYmKanseiYotei], in.ymMonth[kYmKanseiYotei]);
    r.KM_H_KANSEI_YM = KoujiYMText(in.ymYear[kYmKansei], in.ymMonth[kYmKansei]);

    out.doc.KMD_KMID = id;
    for (int i = 0; i < kKoujiDocCount; ++i) {
        out.doc.KMD_PAPER[i] = in.docNames[i];
        out.doc.KMD_DATE[i] =
            in.docNames[i].isEmpty() ? DateTime() : KoujiDateOf(in.docDates[i]).value_or(DateTime());
    }

    out.est = in.est;
    out.est.KMM_KMID = id;
    out.est.KMM_ID = 1;
    out.est.KMM_TEISYUTU_YMD = KoujiDateOf(in.estDate).value_or(DateTime());
    out.est.KMM_GOUKEI_KINGAKU = amountOf(in.estAmounts[0]).value_or(Currency());
    out.est.KMM_ZEI_KINGAKU = amountOf(in.estAmounts[1]).value_or(Currency());
    out.est.KMM_MITUMORI_KINGAKU = amountOf(in.estAmounts[2]).value_or(Currency());
    return out;
}

namespace {

bool SaveEstimate(TMaster_Kouji_Mitumori& est, bool& rowExists) {
    db::Transaction& tr = UBRAData->IBTransaction_KMM;
    db::Query& q = UBRAData->IBQuery_KMM;
    q.setTransaction(&tr);
    try {
        TUBRAData::StartIfInactive(tr);
        q.close();
        q.setSQL(rowExists ? KoujiMitumoriUpdateSQL() : KoujiMitumoriInsertSQL());
        ParamSet_KMM(q, est);
        q.execute();
        q.close();
        tr.commit();
        rowExists = true;
        UBRAData->RefreshAfterSave();
        return true;
    } catch (const std::exception&) {
        try { q.close(); } catch (...) {}
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
}

}  // namespace

SaveStatus KoujiSave(KoujiRows& rows, bool estimateLoaded, KoujiSaveState& state, db::Transaction& tr,
                     db::Query& q, const std::function<bool(int jobId)>& savePrices) {
    RecordSaveSpec<TMaster_Kouji> spec;
    spec.def = &Master_KoujiDef();
    spec.idTable = QStringLiteral("Master_Kouji");
    spec.assignId = [](TMaster_Kouji& r, int id) {
        r.KM_ID = id;
        r.KM_CODE = QString::number(id);
    };
    spec.bind = [](db::Query& qq, const TMaster_Kouji& r) { ParamSet_KM(qq, r); };
    const bool docRow = state.docRowExists;
    spec.sameTransaction = [&rows, docRow](db::Query& qq, const TMaster_Kouji& r) {
        rows.doc.KMD_KMID = r.KM_ID;
        qq.close();
        qq.setSQL(docRow ? KoujiDocUpdateSQL() : KoujiDocInsertSQL());
        ParamSet_KMD(qq, rows.doc);
        qq.execute();
    };
    const bool insert = !state.stored;
    int id = state.id;
    if (!insert) {
        rows.job.KM_ID = id;
        rows.job.KM_CODE = QString::number(id);
    }
    LastID_KM = id;
    const SaveStatus st = SaveRecord(spec, rows.job, insert, id, tr, q, [&](int jobId) {
        // The job and its documents are committed: a later failure must
        // not lead to a second insert.
        state.id = jobId;
        state.stored = true;
        state.docRowExists = true;
        LastID_KM = jobId;
        if (savePrices && !savePrices(jobId)) return false;
        if (!estimateLoaded) return true;
        rows.est.KMM_KMID = jobId;
        rows.est.KMM_ID = 1;
        return SaveEstimate(rows.est, state.estRowExists);
    });
    return st;
}

}  // namespace dovra
