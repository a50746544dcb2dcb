#include "tests/support/CustFixture.h"

#include "core/UBRA_DataControl.h"

#include <QStringList>

namespace dovra::test {

const QStringList& CustFixtureKanaHeads() {
    static const QStringList heads = {"ｱ", "ｲ", "ｶ", "ｺ", "ｻ", "ﾀ", "ﾅ", "ﾊ", "ﾏ", "ﾔ",
                                      "ﾗ", "ﾜ", "ﾝ", "1", "A", "b", "ｶﾞ", "ｰ"};
    return heads;
}

CustFixtureData CustFixtureRow(int i) {
    const QStringList& heads = CustFixtureKanaHeads();
    CustFixtureData d;
    d.id = i;
    d.code = QString::number(i);
    d.name = QStringLiteral("顧客%1株式会社").arg(i, 5, 10, QLatin1Char('0'));
    // The reading does not follow the ID, so the list order differs from the ID order.
    d.kana = heads[i % heads.size()] + QStringLiteral("ｷｬｸ%1").arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
    d.tel = (i % 3 == 0 ? QStringLiteral("03-") : QStringLiteral("06-")) +
            QStringLiteral("%1-%2").arg(1000 + i % 9000).arg(2000 + (i * 37) % 8000);
    d.fax = QStringLiteral("045-111-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
    d.mail = i % 4 == 0 ? QString() : QStringLiteral("user%1@example.jp").arg(i);
    d.shimebi = i % 5 == 0 ? QStringLiteral("99") : QString::number(i % 28 + 1);
    d.nyukinMM = QString::number(i % 5);
    d.nyukinDD = i % 2 == 0 ? QStringLiteral("99") : QStringLiteral("10");
    d.active = i % 10 == 0 ? 0 : 1;
    return d;
}

void InsertCustomers(int count) {
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    tr.start();
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    q.setSQL(
        "insert into MASTER_CUST (CM_ID, CM_CODE, CM_NAME, CM_KANA, CM_POSTNO, CM_ADS1, CM_ADS2, CM_TEL, CM_FAX, "
        "CM_MAIL, CM_TANTOSYA_NAME, CM_SHIMEBI, CM_NYUKINYOTEIMM, CM_NYUKINYOTEIDD, CM_TORIHIKIJOUKYOU_IKBN) "
        "values (:QID, :QCODE, :QNAME, :QKANA, :QPOST, :QADS1, :QADS2, :QTEL, :QFAX, :QMAIL, :QTANTO, :QSHIME, "
        ":QMM, :QDD, :QACT)");
    for (int i = 1; i <= count; ++i) {
        const CustFixtureData d = CustFixtureRow(i);
        q.param("QID").setInt(d.id);
        q.param("QCODE").setString(d.code);
        q.param("QNAME").setString(d.name);
        q.param("QKANA").setString(d.kana);
        q.param("QPOST").setString(QStringLiteral("100-0001"));
        q.param("QADS1").setString(QStringLiteral("東京都千代田区"));
        q.param("QADS2").setString(QStringLiteral("%1番地").arg(i));
        q.param("QTEL").setString(d.tel);
        q.param("QFAX").setString(d.fax);
        q.param("QMAIL").setString(d.mail);
        q.param("QTANTO").setString(QStringLiteral("担当%1").arg(i));
        q.param("QSHIME").setString(d.shimebi);
        q.param("QMM").setString(d.nyukinMM);
        q.param("QDD").setString(d.nyukinDD);
        q.param("QACT").setInt(d.active);
        q.execute();
    }
    tr.commit();
}

}  // namespace dovra::test
