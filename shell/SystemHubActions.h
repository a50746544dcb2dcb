// What the system hub, the info hub and the main window's side panel open:
// one routine per tool, so that every button of a kind behaves alike.
#pragma once

#include <QString>

class QWidget;

namespace dovra {

// The company-information form on a page (1 company, 2 invoices, 3 mail).
void HubCompanyInfo(QWidget* owner, int page);
// Backup and restore: the parent machine only ("親機のみ使用できる機能です。"
// elsewhere). After a successful restore the main window reconnects.
void HubBackup(QWidget* owner);
void HubRestore(QWidget* owner);
// The postal-code update (after the internet check).
void HubZipUpdate(QWidget* owner);
void HubImport(QWidget* owner);
// The network settings; after a save the main window closes (the program ends).
void HubNetwork(QWidget* owner);
// Asks, then removes every edit lock of every other machine.
void HubClearOtherLocks();
void HubScreenSettings(QWidget* owner);
void HubAbout(QWidget* owner);
// A page of the maker's web server in the browser, after the internet
// check; `plainMessage` shows the refusal as a plain message dialog.
void HubOpenWeb(const QString& path, bool plainMessage = false);
// The billing tab of the main window.
void HubBillingTab();
// A one-point help page beside the hub (width mode 2).
void HubOnePoint(const QString& resource);

// The hints of the hub controls in the main window's status bar.
namespace HubHint {
inline const QString kCompany = QStringLiteral("自社情報の登録、請求書の設定、作業依頼書などのメール配信の設定を行います。");
inline const QString kBackup = QStringLiteral("データベースのバックアップ設定やバックアップを実行します。");
inline const QString kRestore = QStringLiteral("バックアップしたファイルをもとにデータの復元作業を行います。");
inline const QString kZip = QStringLiteral("郵便番号・住所を最新の状態にメンテナンスします。");
inline const QString kImport =
    QStringLiteral("顧客データ・品名データの取り込みを行います。取り込みにはCSVファイル形式で行います。");
inline const QString kNetwork = QStringLiteral("ネットワークで使用するための設定を行います。");
inline const QString kLocks = QStringLiteral(
    "予期せぬ不具合により排他情報が残ってしまった場合、強制的に排他情報をクリアします。 "
    "CTL+ALT+DELETEで終了した場合などシャットダウン以外でＰＣの電源が落ちた場合に排他情報が残ることがあります。");
inline const QString kWorkSheet = QStringLiteral("作業伝票の入力、作業シート・応援依頼書のメール配信を行います。");
inline const QString kBilling = QStringLiteral("請求書作成、売上伝票入力、宛名シール印刷などを行います。");
inline const QString kPayment = QStringLiteral("支払書作成、支払伝票入力などを行います。");
inline const QString kSupport = QStringLiteral(
    "株式会社ヴェルモのＨＰ（ユーザーサポートのページ）を開きます。　インターネットに接続されている必要があります。");
inline const QString kAbout = QStringLiteral("Dovra工事のバージョン情報画面を開きます。");
inline const QString kPdf = QStringLiteral("PDF文書が開きます。　インターネットに接続されている必要があります。");
}  // namespace HubHint

}  // namespace dovra
