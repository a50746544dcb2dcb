#include "ledgers/Master_Cust_Save.h"

#include "core/Messages.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "core/X_Nyukin_Hanyo.h"
#include "ledgers/dtMaster_Cust.h"

#include <exception>

namespace dovra {

const QString kCustMsgSaved = QStringLiteral("保存しました。");
const QString kCustMsgDeleted = QStringLiteral("選択したデータは他のユーザーによって削除されました。");
const QString kCustMsgError =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");

namespace {

const QString kMonthEnd = QStringLiteral("末");

QString DayRangeMessage(const QString& item) {
    return item + QStringLiteral("29日以降は「末」を設定してください。\r\n"
                                 "例えば閏年でない2月の処理が正常に動作しないためです。同じ理由で30日、31日も同様です。\r\n"
                                 "「末」を設定するとその月の末日で処理を行います。");
}

// Empty when the day is "末" or 1..28; otherwise the message.
QString DayCheck(const QString& day, const QString& item) {
    if (day == kMonthEnd) return {};
    const int n = SafeStrToInt(day, 0);
    if (n <= 0) return item + QStringLiteral("は半角数値の入力です。");
    if (n > 28) return DayRangeMessage(item);
    return {};
}

void FillBuffer(const TCustInput& in, int id) {
    TMaster_Cust& b = SQLText_Master_Cust;
    b = TMaster_Cust{};
    b.CM_ID = id;
    b.CM_CODE = QString::number(id);
    b.CM_NAME = in.CM_NAME;
    b.CM_KANA = in.CM_KANA;
    b.CM_POSTNO = in.CM_POSTNO;
    b.CM_ADS1 = in.CM_ADS1;
    b.CM_ADS2 = in.CM_ADS2;
    b.CM_TEL = in.CM_TEL;
    b.CM_FAX = in.CM_FAX;
    b.CM_MAIL = in.CM_MAIL;
    b.CM_TANTOSYA_NAME = in.CM_TANTOSYA_NAME;
    b.CM_SHITEICODE = in.CM_SHITEICODE;
    b.CM_SHIMEBI = in.CM_SHIMEBI;
    b.CM_NYUKINYOTEIMM = in.CM_NYUKINYOTEIMM;
    b.CM_NYUKINYOTEIDD = in.CM_NYUKINYOTEIDD;
    b.CM_TORIHIKIJOUKYOU_IKBN = in.CM_TORIHIKIJOUKYOU_IKBN;
    b.CM_MEMO = in.CM_MEMO;
    b.CM_MEMO_TANKA = in.CM_MEMO_TANKA;
}

}  // namespace

CustCheckResult CustInputCheck(TCustInput& in) {
    if (in.CM_NAME.isEmpty()) return {QStringLiteral("顧客名の入力が必要です。"), CustField::Name};
    if (in.CM_KANA.isEmpty()) return {QStringLiteral("カナ名の入力が必要です。"), CustField::Kana};
    if (in.CM_SHIMEBI.isEmpty()) return {QStringLiteral("締日の入力が必要です。"), CustField::Shimebi};

    in.CM_KANA = ToHalfWidth(HiraToKata(in.CM_KANA));
    if (HasWideChar(in.CM_KANA, QStringLiteral("Meiryo UI")))
        return {QStringLiteral("カナ名に全角文字が含まれています。半角カナ入力が必要です。"), CustField::Kana};

    in.CM_SHIMEBI = ToHalfWidth(in.CM_SHIMEBI);
    in.CM_NYUKINYOTEIDD = ToHalfWidth(in.CM_NYUKINYOTEIDD);
    if (QString m = DayCheck(in.CM_SHIMEBI, QStringLiteral("締日")); !m.isEmpty()) return {m, CustField::Shimebi};
    if (!in.CM_NYUKINYOTEIDD.isEmpty()) {
        if (QString m = DayCheck(in.CM_NYUKINYOTEIDD, QStringLiteral("入金予定(日)")); !m.isEmpty())
            return {m, CustField::NyukinDD};
    }

    in.CM_MAIL = ToHalfWidth(in.CM_MAIL);
    if (!CheckMailAddress(in.CM_MAIL, true))
        return {QStringLiteral("正しいメールアドレスを入力して下さい。"), CustField::Mail};
    return {};
}

bool CustRecomputeDue(const QString& loadedMM, const QString& loadedDD, const QString& newMM,
                      const QString& newDD) {
    return loadedMM != newMM || loadedDD != newDD;
}

CustSaveStatus CustSave(const TCustInput& in, int& id, const CustSaveOptions& opt, db::Transaction& tr,
                        db::Query& q) {
    q.setTransaction(&tr);
    try {
        if (opt.insert) {
            // Tried again with a fresh ID while other machines store the same ID first.
            const int stored = InsertWithNewID(QStringLiteral("Master_Cust"), QString(), tr, [&](int newId) {
                FillBuffer(in, newId);
                q.close();
                q.setSQL(kMasterCustInsertSQL);
                ParamSet_CM(q);
                q.execute();
            });
            id = stored;
            LastID_CM = stored;
        } else {
            LastID_CM = id;
            FillBuffer(in, id);
            TUBRAData::StartIfInactive(tr);
            q.close();
            q.setSQL(kMasterCustUpdateSQL);
            ParamSet_CM(q);
            if (q.execute() == 0) {
                // Another machine deleted the row after it was opened.
                TUBRAData::RollbackQuietly(tr);
                ShowMsgBox(kCustMsgDeleted);
                return CustSaveStatus::Deleted;
            }
            tr.commit();
        }
        q.close();
        UBRAData->Reconnect();

        if (opt.afterStore && !opt.afterStore(id)) {
            ShowMsgBox(kCustMsgError);
            return CustSaveStatus::Failed;
        }
        if (opt.recompute) {
            const bool ok = opt.recomputeFn ? opt.recomputeFn(id, in.CM_NYUKINYOTEIMM, in.CM_NYUKINYOTEIDD)
                                            : NyukinYoteiUpdate(id, in.CM_NYUKINYOTEIMM, in.CM_NYUKINYOTEIDD);
            if (!ok) {
                ShowMsgBox(kCustMsgError);
                return CustSaveStatus::Failed;
            }
        }
    } catch (const NewNumberBusy&) {
        // Other machines kept taking the new ID: nothing was stored; saving
        // again a moment later succeeds.
        ShowMsgBox(kNewNumberBusyMsg);
        return CustSaveStatus::Failed;
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        ShowMsgBox(kCustMsgError);
        return CustSaveStatus::Failed;
    }
    ShowAutoCloseMsg(kCustMsgSaved);
    return CustSaveStatus::Saved;
}

}  // namespace dovra
