#include "tests/support/SumFixture.h"

#include "core/UBRA_DataControl.h"

namespace dovra::test {

namespace {

void exec(const QString& sql) { MainDatabase().executeImmediate(sql.toStdString()); }

QString quoted(const QString& s) { return QLatin1Char('\'') + QString(s).replace("'", "''") + QLatin1Char('\''); }

}  // namespace

void AddCustomer(int id, const QString& code, const QString& name) {
    exec(QStringLiteral("insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_TORIHIKIJOUKYOU_IKBN) values (%1, %2, %3, 1)")
             .arg(id)
             .arg(quoted(code), quoted(name)));
}

void AddSupplier(int id, const QString& code, const QString& name) {
    exec(QStringLiteral("insert into MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_SMGID, SM_TORIHIKIJOUKYOU_IKBN) "
                        "values (%1, %2, %3, 0, 1)")
             .arg(id)
             .arg(quoted(code), quoted(name)));
}

void AddJob(int id, int cmId, const QString& name, const QString& kanmin, const QString& juchu) {
    exec(QStringLiteral("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_CODE, KM_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN) "
                        "values (%1, %2, %3, %4, %5, %6)")
             .arg(id)
             .arg(cmId)
             .arg(quoted(QString::number(id)), quoted(name), quoted(kanmin), quoted(juchu)));
}

void AddGoodsGroup(int id, const QString& name, int sort) {
    exec(QStringLiteral("insert into MASTER_GOODS_GROUP (GMG_ID, GMG_CODE, GMG_NAME, GMG_SORT) values (%1, %2, %3, %4)")
             .arg(id)
             .arg(quoted(QString::number(id)), quoted(name))
             .arg(sort));
}

void AddGoods(int id, const QString& code, const QString& name, int groupId) {
    exec(QStringLiteral("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_GMGID, GM_NAME) values (%1, %2, %3, %4)")
             .arg(id)
             .arg(quoted(code))
             .arg(groupId)
             .arg(quoted(name)));
}

void AddInvoice(int id, int cmId, int kmId, const QString& ym, const QString& sales, const QString& billed,
                int closed) {
    exec(QStringLiteral("insert into SEIKYU (SEI_ID, SEI_CODE_YM, SEI_CODE_RENBAN, SEI_CMID, SEI_KMID, SEI_SEIKYUYM, "
                        "SEI_CLOSE_IKBN, SEI_URIAGE_KINGAKU_GOUKEI, SEI_SEIKYU_KINGAKU) "
                        "values (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
             .arg(id)
             .arg(quoted(ym), quoted(QString::number(id)))
             .arg(cmId)
             .arg(kmId)
             .arg(quoted(ym))
             .arg(closed)
             .arg(sales, billed));
}

void AddSalesLine(int seiId, int id, const QString& ymd, const QString& code, const QString& qty,
                  const QString& amount) {
    exec(QStringLiteral("insert into URIAGE (URI_SEIID, URI_ID, URI_URIAGE_YMD, URI_GMCODE, URI_SURYO, URI_KINGAKU) "
                        "values (%1, %2, %3, %4, %5, %6)")
             .arg(seiId)
             .arg(id)
             .arg(QStringLiteral("TIMESTAMP ") + quoted(ymd + QStringLiteral(" 00:00:00")), quoted(code), qty, amount));
}

void AddPaymentNotice(int id, int smId, const QString& ym, const QString& amount) {
    exec(QStringLiteral("insert into SHIHARAI (SHR_ID, SHR_CODE_YM, SHR_CODE_RENBAN, SHR_SMID, SHR_SHIHARAIYM, "
                        "SHR_SHIHARAI_KINGAKU) values (%1, %2, %3, %4, %5, %6)")
             .arg(id)
             .arg(quoted(ym), quoted(QString::number(id)))
             .arg(smId)
             .arg(quoted(ym), amount));
}

void AddPaymentLine(int shrId, int id, const QString& ymd, int kmId, const QString& code, const QString& qty,
                    const QString& amount) {
    exec(QStringLiteral("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_MEISAI_YMD, MEI_KMID, MEI_GMCODE, MEI_SURYO, "
                        "MEI_KINGAKU) values (%1, %2, %3, %4, %5, %6, %7)")
             .arg(shrId)
             .arg(id)
             .arg(QStringLiteral("TIMESTAMP ") + quoted(ymd + QStringLiteral(" 00:00:00")))
             .arg(kmId)
             .arg(quoted(code), qty, amount));
}

}  // namespace dovra::test
