// Message texts that many screens show, defined once. A text that only one
// screen shows stays beside that screen.
#pragma once

#include <QString>

namespace dovra {

// A save went through (self-closing notice).
inline const QString kMsgSaved = QStringLiteral("保存しました。");
// A file (CSV ...) was written (self-closing notice).
inline const QString kMsgCreated = QStringLiteral("作成しました。");
// A CSV file was written with '?' in place of characters the Windows Japanese
// code page cannot hold (shown before kMsgCreated).
inline const QString kMsgCsvCharsReplaced = QStringLiteral(
    "Windows の日本語の文字コードで書き込めない文字があったため、「?」に置き換えて書き込みました。");
// The row a command or a save works on was deleted by another machine.
inline const QString kMsgDeletedByOther = QStringLiteral("選択したデータは他のユーザーによって削除されました。");
// Any unexpected failure of a database step.
inline const QString kMsgGeneralError =
    QStringLiteral("エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。");
// A write on a document (invoice, payment notice) that a closing run has
// closed meanwhile: nothing was written.
inline const QString kMsgClosedNoChange = QStringLiteral("締め処理の終了しているデータは変更できません。");
// Closing an entry form with unsaved input.
inline const QString kMsgCancelEdit = QStringLiteral("編集を中止しますか？");
// Explanation of a required input field (status bar).
inline const QString kMsgRequired = QStringLiteral("登録には入力が必須です。");
// The mail program could not be started.
inline const QString kMsgNoMailer = QStringLiteral("メーラーを起動できません。");
// No program took a web page or a document of the maker's site.
inline const QString kMsgNoBrowser = QStringLiteral("ブラウザを起動できません。");
// Hint over the title of a list's tick column (a click ticks every row).
inline const QString kTickTitleHint = QStringLiteral("クリックで全ての行を対象にチェックを行います。");
// Hint over a list grid whose column widths the right-click menu changes.
inline const QString kGridWidthHint = QStringLiteral("　　 右クリックでマウスカーソル位置の列幅を調整します。");
// The processing date of the invoice and payment lists' work panels is no date.
inline const QString kMsgPrintYmdInvalid = QStringLiteral("処理日の入力が不正な値です。");
// "「name」を削除しますか？"
inline QString MsgAskDelete(const QString& name) {
    return QStringLiteral("「") + name + QStringLiteral("」を削除しますか？");
}

}  // namespace dovra
