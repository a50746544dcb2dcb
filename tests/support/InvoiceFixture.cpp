#include "tests/support/InvoiceFixture.h"

#include "core/UBRA_DataControl.h"
#include "core/dtSystem_Info.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace dovra::test {

namespace {
void Exec(const QString& sql) { MainDatabase().executeImmediate(sql.toStdString()); }
}  // namespace

void AddPrintCompany() {
    Exec("alter table URIAGE add URI_SORT_KM Integer");
    Exec("insert into SYSTEM_INFO (SI_ID, SI_CORP_NAME, SI_CORP_DAIHYO, SI_POSTNO, SI_ADS, SI_ADS2, SI_TEL, "
         "SI_FAX, SI_BANK_NAME1, SI_BANK_SHITEN1, SI_BANK_SYURUI1, SI_BANK_NUMBER1, SI_BANK_NAME2, "
         "SI_BANK_SHITEN2, SI_BANK_SYURUI2, SI_BANK_NUMBER2, SI_TAK_IKBN, SI_SEIKYU_TITLE, SI_STAMP_TOP, "
         "SI_STAMP_LEFT, SI_STAMP_LEFT2, SI_STAMP_HEN, SI_TAX_NOT_PRINT_IKBN, SI_TAX_RATE) values (1, "
         "'株式会社山田工務店', '代表取締役　山田太郎', '123-4567', '東京都千代田区丸の内１-１', '', "
         "'03-1234-5678', '', 'みずほ銀行', '丸の内支店', '普通', '1234567', 'りそな銀行', '東京支店', "
         "'当座', '7654321', 0, '請　求　書', 440, 1820, 2670, 210, 1, 0.1)");
    Exec("insert into MASTER_KOUJI (KM_ID, KM_NAME) values (1, '駅前ビル改修工事')");
    Exec("insert into MASTER_KOUJI (KM_ID, KM_NAME) values (2, '市民会館塗装工事')");
}

void AddPrintInvoice(int id, const QString& sales, const QString& tax, const QString& total, int pattern,
                     const QString& extra) {
    Exec(QStringLiteral(
             "insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CODE_EDABAN, SEI_SEIKYU_PTN, "
             "SEI_SEIKYU_YMD, SEI_SHITEICODE, SEI_TAX_RATE, SEI_URIAGE_KINGAKU_GOUKEI, SEI_ZEI_KINGAKU, "
             "SEI_SEIKYU_KINGAKU, SEI_TAK_POSTNO, SEI_TAK_ADS1, SEI_TAK_ADS2, SEI_TAK_ATENA1, SEI_TAK_ATENA2, "
             "SEI_TAK_ATENA3, SEI_TAK_ATENA4, SEI_TAK_ATENA5, SEI_BANK1_IKBN, SEI_BANK2_IKBN) values (%1, "
             "'202404', '0007', '00', %2, '2024-04-30', 'K-55', 0.1, %3, %4, %5, '100-0005', "
             "'東京都千代田区丸の内２-２', '丸の内ビル３Ｆ', '佐藤建設株式会社', '', '御中', '', '', 1, 1)")
             .arg(id)
             .arg(pattern)
             .arg(sales, tax, total));
    if (!extra.isEmpty()) Exec(QStringLiteral("update SEIKYU set %1 where SEI_ID = %2").arg(extra).arg(id));
}

void AddPrintLine(int seiId, int id, const QString& name, const QString& amount, int kmId, int pattern,
                  const QString& date) {
    Exec(QStringLiteral("insert into URIAGE (URI_SEIID, URI_ID, URI_DENPYO_CODE, URI_URIAGE_YMD, URI_SORT, "
                        "URI_HINMEI, URI_TEKIYOU, URI_SURYO, URI_TANI, URI_TANKA, URI_KINGAKU, URI_WRITE_IKBN, "
                        "URI_KMID, URI_SORT_KM) values (%1, %2, '%3', '%4', %2, '%5', '摘要%2', 2, '式', %6, %7, "
                        "%8, %9, %10)")
             .arg(seiId)
             .arg(id)
             .arg(QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')), date, name)
             .arg(amount.toInt() / 2)
             .arg(amount)
             .arg(pattern)
             .arg(kmId)
             .arg(kmId > 0 ? 999 : 0));
}

bool WriteSealPicture() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(QFileInfo(SealPictureFile()).absolutePath());
    return img.save(SealPictureFile(), "JPG");
}

bool WriteRoundSealPicture(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::red, 8));
    const int side = std::min(width, height) - 16;
    p.drawEllipse(QRect((width - side) / 2, (height - side) / 2, side, side));
    p.end();
    QDir().mkpath(QFileInfo(SealPictureFile()).absolutePath());
    return img.save(SealPictureFile(), "JPG");
}

}  // namespace dovra::test
