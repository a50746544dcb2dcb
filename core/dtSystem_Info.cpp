#include "core/dtSystem_Info.h"

#include "core/TableRegistry.h"
#include "platform/JpegCheck.h"

#include <QDir>
#include <QFile>

namespace dovra {

TSystem_Info dtSystem_Info;
TSystem_Info SQLText_System_Info;

const QString kGMPassDefaultKey = QStringLiteral(
    "7E3A91C05B28D4F6A1E90C73B5D28F4E6A0C19B7E53D28A4F1C6B09E7D35A28C"
    "4F91E0B6C73D5A28E1F94B0C6A7D35E28B1F49C0A6E73D5B28C1F94E0A6B73D5");
QString GMPassScrambleKey = kGMPassDefaultKey;

const rec::TableDef<TSystem_Info>& System_Info_Def() {
    using R = TSystem_Info;
    static const rec::TableDef<R> d{"SYSTEM_INFO", "SI_ID", {
        rec::Date("SI_INSERT_YMD", &R::SI_INSERT_YMD),
        rec::Str("SI_CORP_NAME", &R::SI_CORP_NAME),
        rec::Str("SI_CORP_DAIHYO", &R::SI_CORP_DAIHYO),
        rec::Str("SI_POSTNO", &R::SI_POSTNO),
        rec::Str("SI_ADS", &R::SI_ADS),
        rec::Str("SI_ADS2", &R::SI_ADS2),
        rec::Str("SI_TEL", &R::SI_TEL),
        rec::Str("SI_FAX", &R::SI_FAX),
        rec::Str("SI_MAIL", &R::SI_MAIL),
        rec::Str("SI_BANK_NAME1", &R::SI_BANK_NAME1),
        rec::Str("SI_BANK_SHITEN1", &R::SI_BANK_SHITEN1),
        rec::Str("SI_BANK_SYURUI1", &R::SI_BANK_SYURUI1),
        rec::Str("SI_BANK_NUMBER1", &R::SI_BANK_NUMBER1),
        rec::Str("SI_BANK_NAME2", &R::SI_BANK_NAME2),
        rec::Str("SI_BANK_SHITEN2", &R::SI_BANK_SHITEN2),
        rec::Str("SI_BANK_SYURUI2", &R::SI_BANK_SYURUI2),
        rec::Str("SI_BANK_NUMBER2", &R::SI_BANK_NUMBER2),
        rec::Str("SI_NENDO_KIRIKAE_MM", &R::SI_NENDO_KIRIKAE_MM),
        rec::Int("SI_ROUNDING_TAX_IKBN", &R::SI_ROUNDING_TAX_IKBN),
        rec::Int("SI_ROUNDING_URIAGE_IKBN", &R::SI_ROUNDING_URIAGE_IKBN),
        rec::Cur("SI_TAX_RATE", &R::SI_TAX_RATE),
        rec::Int("SI_TAK_IKBN", &R::SI_TAK_IKBN),
        rec::Int("SI_YOSHIKI_KBN", &R::SI_YOSHIKI_KBN),
        rec::Int("SI_SEND_MAIL_IKBN", &R::SI_SEND_MAIL_IKBN),
        rec::Str("SI_GMAIL", &R::SI_GMAIL),
        rec::Str("SI_GMPASS", &R::SI_GMPASS, rec::kNoParam),  // scrambled: see the reader and ParamSet_SI
        rec::Text("SI_DIRECTION_HEADER", &R::SI_DIRECTION_HEADER),
        rec::Text("SI_DIRECTION_FOOTER", &R::SI_DIRECTION_FOOTER),
        rec::Text("SI_REQUEST_HEADER", &R::SI_REQUEST_HEADER),
        rec::Text("SI_REQUEST_FOOTER", &R::SI_REQUEST_FOOTER),
        rec::Str("SI_SEIKYU_TITLE", &R::SI_SEIKYU_TITLE),
        rec::Int("SI_STAMP_TOP", &R::SI_STAMP_TOP),
        rec::Int("SI_STAMP_LEFT", &R::SI_STAMP_LEFT),
        rec::Int("SI_STAMP_LEFT2", &R::SI_STAMP_LEFT2),
        rec::Int("SI_STAMP_HEN", &R::SI_STAMP_HEN),
        rec::Date("SI_ZIP_UPDATE", &R::SI_ZIP_UPDATE, rec::kInsertOnly),  // the postal-code update writes it
        rec::Str("SI_M_USERNAME", &R::SI_M_USERNAME),
        rec::Str("SI_M_CORPNAME", &R::SI_M_CORPNAME),
        rec::Str("SI_M_ADDRESS", &R::SI_M_ADDRESS),
        rec::Str("SI_M_SAMTP_SERVER", &R::SI_M_SAMTP_SERVER),
        rec::Str("SI_M_ACCOUNT", &R::SI_M_ACCOUNT),
        rec::Str("SI_M_PASSWORD", &R::SI_M_PASSWORD),
        rec::Int("SI_M_CERTIFICATION_IKBN", &R::SI_M_CERTIFICATION_IKBN),
        rec::Str("SI_M_PORT", &R::SI_M_PORT),
        rec::Str("SI_M_YOBI_S01", &R::SI_M_YOBI_S01),
        rec::Str("SI_M_YOBI_S02", &R::SI_M_YOBI_S02),
        rec::Str("SI_M_YOBI_S03", &R::SI_M_YOBI_S03),
        rec::Str("SI_M_YOBI_S04", &R::SI_M_YOBI_S04),
        rec::Str("SI_M_YOBI_S05", &R::SI_M_YOBI_S05),
        rec::Int("SI_M_YOBI_I01", &R::SI_M_YOBI_I01),
        rec::Int("SI_M_YOBI_I02", &R::SI_M_YOBI_I02),
        rec::Int("SI_M_YOBI_I03", &R::SI_M_YOBI_I03),
        rec::Int("SI_M_YOBI_I04", &R::SI_M_YOBI_I04),
        rec::Int("SI_M_YOBI_I05", &R::SI_M_YOBI_I05),
        rec::Int("SI_TAX_NOT_PRINT_IKBN", &R::SI_TAX_NOT_PRINT_IKBN),
        rec::Int("SI_YOSHIKI_KBN_SHR", &R::SI_YOSHIKI_KBN_SHR),
        rec::Int("SI_TAK_IKBN_SHR", &R::SI_TAK_IKBN_SHR),
        rec::Str("SI_SHIHARAI_TITLE", &R::SI_SHIHARAI_TITLE),
        rec::Int("SI_TAX_NOT_PRINT_IKBN_SHR", &R::SI_TAX_NOT_PRINT_IKBN_SHR),
        rec::Str("SI_VERSION", &R::SI_VERSION, rec::kReadOnly),  // the schema upgrade writes it
    }};
    return d;
}

DOVRA_REGISTER_TABLE(System_Info_Def);

QString SealPictureFile() { return DataRootPath + kPicDir + QStringLiteral("/SEIKYUPIC.JPG"); }

void DataClear_SI() { rec::ClearRecord(System_Info_Def(), dtSystem_Info); }

bool DataGet_SI(bool WithSeal) {
    return rec::DataGetRecord(
        System_Info_Def(), UBRAData->IBTransaction_SYS, UBRAData->READ_IBQuery_SYS, 1, dtSystem_Info,
        [WithSeal](const db::Query& q) {
            GMPassDecode(dtSystem_Info.SI_GMPASS, dtSystem_Info.SI_GMPASS);
            if (!WithSeal) return;
            const QString path = SealPictureFile();
            if (QFile::exists(path)) QFile::remove(path);
            if (!q.hasField("SI_PIC_IMAGE_SEIKYU")) return;
            db::Field f = q.field("SI_PIC_IMAGE_SEIKYU");
            if (f.isNull()) return;
            const std::string bytes = f.asBlob();
            // Only a picture that decodes cleanly is handed to the printed documents.
            if (!JpegDecodesCleanly(bytes)) return;
            QDir().mkpath(DataRootPath + kPicDir);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
            const qint64 n = out.write(bytes.data(), static_cast<qint64>(bytes.size()));
            out.close();
            if (n != static_cast<qint64>(bytes.size())) QFile::remove(path);
        });
}

void ParamSet_SI(db::Query& q, const QString& Mode) {
    rec::BindParams(System_Info_Def(), SQLText_System_Info, q, Mode == "I");
    if (q.hasParam("QSI_ID")) q.param("QSI_ID").setInt(1);
    if (q.hasParam("QSI_GMPASS")) {
        QString stored;
        GMPassEncode(SQLText_System_Info.SI_GMPASS, stored);
        q.param("QSI_GMPASS").setString(stored);
    }
}

namespace {
QString Scramble(const QString& in) {
    const QString& key = GMPassScrambleKey.isEmpty() ? kGMPassDefaultKey : GMPassScrambleKey;
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const unsigned b = in.at(i).unicode() & 0xFFu;
        const unsigned k = key.at(i % key.size()).unicode() & 0xFFu;
        out.append(QChar(static_cast<char16_t>(b ^ k)));
    }
    return out;
}
}  // namespace

void GMPassDecode(const QString& Stored, QString& Plain) { Plain = Scramble(Stored); }
void GMPassEncode(const QString& Plain, QString& Stored) { Stored = Scramble(Plain); }

}  // namespace dovra
