// The company-information form's checks and its save of the one
// SYSTEM_INFO row.
#pragma once

#include "core/dtSystem_Info.h"

#include <QString>

namespace dovra {

// Defaults of the seal position (0.1 mm) and the texts of the form's checks.
constexpr int kStampTopDefault = 440;
constexpr int kStampLeftDefault = 1820;
constexpr int kStampLeft2Default = 2670;
constexpr int kStampHenDefault = 210;
inline const QString kTaxRateInvalidMsg = QStringLiteral("正しい消費税率を入力して下さい。");
inline const QString kSealPictureUnreadableMsg =
    QStringLiteral("画像を読み込めません。JPEG形式の画像ファイルを選択してください。");

// The typed tax rate in percent (full-width digits accepted, empty = 0) as
// the stored fraction rounded to four decimals; false when it is not a
// number of 0 or more.
bool SystemInfoTaxRate(const QString& typed, Currency& rate);
// A typed seal value: the integer part of the number, or `def` when that is
// not above 0 (also for text that is not a number).
int SystemInfoStamp(const QString& typed, int def);
// The footer of a work mail built from the company's basic fields.
QString SystemInfoMailFooter(const QString& name, const QString& post, const QString& ads1, const QString& ads2,
                             const QString& tel, const QString& fax);

// Writes `rec` as the company row: insert (SI_ID 1, the postal-code date
// 2021/04/01) or update of every column but SI_ZIP_UPDATE and SI_VERSION.
// The mail-account and mail-server columns are written empty (SI_SEND_MAIL_IKBN 1);
// the seal picture is the seal file's bytes, or null without the file.
// Commits and refreshes the main connection; false after a rollback.
bool SaveSystemInfo(TSystem_Info rec, bool insert);

}  // namespace dovra
