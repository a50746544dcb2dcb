#include "core/SystemInfoSave.h"

#include "core/DB_TABLE_UPDATE.h"

#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"

#include <QFile>
#include <QSet>

#include <cmath>

namespace dovra {

bool SystemInfoTaxRate(const QString& typed, Currency& rate) {
    QString t = ToHalfWidth(typed).trimmed();
    if (t.isEmpty()) t = QStringLiteral("0");
    const std::optional<Currency> percent = Currency::parse(t.toStdString());
    if (!percent || percent->isNegative()) return false;
    // percent / 100, four decimals (a Currency holds four)
    rate = Currency::fromRaw((percent->raw() + (percent->raw() >= 0 ? 50 : -50)) / 100);
    return true;
}

int SystemInfoStamp(const QString& typed, int def) {
    const double v = SafeStrToFloat(ToHalfWidth(typed), 0);
    const double whole = std::trunc(v);
    if (!(whole > 0) || whole > 1e9) return def;
    return static_cast<int>(whole);
}

QString SystemInfoMailFooter(const QString& name, const QString& post, const QString& ads1, const QString& ads2,
                             const QString& tel, const QString& fax) {
    const QString stars(45, QLatin1Char('*'));
    QStringList lines{stars, name};
    lines << (post.isEmpty() ? QString() : post.contains(QStringLiteral("〒")) ? post : QStringLiteral("〒") + post);
    lines << ads1;
    if (!ads2.isEmpty()) lines << ads2;
    if (!tel.isEmpty() && !fax.isEmpty())
        lines << QStringLiteral("TEL : ") + tel + QStringLiteral("  ") + QStringLiteral("FAX : ") + fax;
    else if (!tel.isEmpty())
        lines << QStringLiteral("TEL : ") + tel;
    else if (!fax.isEmpty())
        lines << QStringLiteral("FAX : ") + fax;
    else
        lines << QString();
    lines << stars;
    return lines.join(QStringLiteral("\r\n"));
}

bool SaveSystemInfo(TSystem_Info rec, bool insert) {
    rec.SI_MAIL.clear();
    rec.SI_SEND_MAIL_IKBN = 1;
    rec.SI_GMAIL.clear();
    rec.SI_GMPASS.clear();
    for (QString* s : {&rec.SI_M_USERNAME, &rec.SI_M_CORPNAME, &rec.SI_M_ADDRESS, &rec.SI_M_SAMTP_SERVER,
                       &rec.SI_M_ACCOUNT, &rec.SI_M_PASSWORD, &rec.SI_M_PORT, &rec.SI_M_YOBI_S01, &rec.SI_M_YOBI_S02,
                       &rec.SI_M_YOBI_S03, &rec.SI_M_YOBI_S04, &rec.SI_M_YOBI_S05})
        s->clear();
    for (int* i : {&rec.SI_M_CERTIFICATION_IKBN, &rec.SI_M_YOBI_I01, &rec.SI_M_YOBI_I02, &rec.SI_M_YOBI_I03,
                   &rec.SI_M_YOBI_I04, &rec.SI_M_YOBI_I05})
        *i = 0;
    if (rec.SI_INSERT_YMD.isEmpty()) rec.SI_INSERT_YMD = DateTime::today();
    if (insert) rec.SI_ZIP_UPDATE = *DateTime::fromYMD(2021, 4, 1);
    SQLText_System_Info = rec;

    db::Database& dbase = MainDatabase();
    db::Transaction tr(&dbase);
    db::Query q(&dbase, &tr);
    try {
        tr.start();
        // Columns an older database lacks are left out.
        QSet<QString> present;
        q.setSQL("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'SYSTEM_INFO'");
        for (q.open(); !q.eof(); q.next()) present.insert(q.field(0).asQString().trimmed());
        q.close();
        QStringList cols, sets;
        for (const auto& c : System_Info_Def().columns) {
            const QString name = QString::fromLatin1(c.name);
            if (!present.contains(name) || name == QLatin1String("SI_VERSION")) continue;
            if (!insert && name == QLatin1String("SI_ZIP_UPDATE")) continue;
            cols << name;
            sets << name + QStringLiteral(" = :Q") + name;
        }
        cols << QStringLiteral("SI_PIC_IMAGE_SEIKYU");
        sets << QStringLiteral("SI_PIC_IMAGE_SEIKYU = :QSI_PIC_IMAGE_SEIKYU");
        // The first row of a new database carries the schema version, as the
        // upgrade writes it into the row of an older one.
        const bool withVersion = insert && present.contains(QStringLiteral("SI_VERSION"));
        if (withVersion) cols << QStringLiteral("SI_VERSION");
        QString sql;
        if (insert) {
            QStringList params;
            for (const QString& c : cols) params << QStringLiteral(":Q") + c;
            sql = QStringLiteral("insert into SYSTEM_INFO (SI_ID, ") + cols.join(QStringLiteral(", ")) +
                  QStringLiteral(") values (:QSI_ID, ") + params.join(QStringLiteral(", ")) + QStringLiteral(")");
        } else {
            sql = QStringLiteral("update SYSTEM_INFO set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where SI_ID = :QSI_ID");
        }
        q.setSQL(sql.toStdString());
        ParamSet_SI(q, insert ? QStringLiteral("I") : QStringLiteral("U"));
        q.param("QSI_ID").setInt(1);
        if (withVersion) q.param("QSI_VERSION").setString(kSchemaVersionText);
        QFile seal(SealPictureFile());
        if (seal.exists() && seal.open(QIODevice::ReadOnly))
            q.param("QSI_PIC_IMAGE_SEIKYU").setBlob(seal.readAll().toStdString());
        else
            q.param("QSI_PIC_IMAGE_SEIKYU").setNull();
        q.execute();
        q.close();
        tr.commit();
    } catch (const std::exception&) {
        TUBRAData::RollbackQuietly(tr);
        return false;
    }
    UBRAData->RefreshAfterSave();
    return true;
}

}  // namespace dovra
