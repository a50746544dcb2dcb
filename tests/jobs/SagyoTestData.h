// Ledger rows and slip data for the work slip tests.
#pragma once

#include "jobs/SagyoSave.h"
#include "tests/support/DataRootFixture.h"

namespace dovra::test {

class SagyoFixture : public DataRootFixture {
protected:
    void SetUp() override {
        if (upgraded_)
            SetUpUpgraded();
        else
            DataRootFixture::SetUp();
        Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '山田建設')");
        Exec("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME, KM_SEKOUSYA_NAME, KM_KANMIN_SKBN, KM_JUCHU_SKBN) values (7, 1, '駅前改修', '施工社', '民間', '自社受注')");
        Exec("insert into MASTER_SUPPLIER (SM_ID, SM_NAME) values (11, '佐藤')");
        Exec("insert into MASTER_SUPPLIER (SM_ID, SM_NAME) values (12, '鈴木')");
        Exec("insert into MASTER_GOODS (GM_ID, GM_CODE, GM_NAME, GM_TANI) values (21, '00021', '足場', '式')");
    }
    // The database as a started program has it (the lists of the pickers read its later columns).
    bool upgraded_ = false;
    static DateTime Day(int y, int m, int d) { return *DateTime::fromYMD(y, m, d); }
    // A new slip of job 7 with workers 11 and 12 (12 taken) and one item.
    static TSagyoSaveData NewSlip(DateTime day) {
        TSagyoSaveData d;
        d.insert = true;
        d.slip.SGY_KMID = 7;
        d.slip.SGY_CMID = 1;
        d.slip.SGY_SAGYO_YMD = day;
        d.slip.SGY_AREA = QStringLiteral("北区");
        d.slip.SGY_NAIYO = QStringLiteral("足場組立");
        d.workers = {{11, QStringLiteral("佐藤"), QStringLiteral("朝8時"), false},
                     {12, QStringLiteral("鈴木"), QString(), true}};
        d.items = {{21, "00021", QStringLiteral("足場"), QStringLiteral("2階"), QStringLiteral("式"),
                    Currency(), Currency(), Currency()}};
        d.term = SagyoTermToday(day);
        return d;
    }
    int Count(const QString& where) { return Scalar("select count(*) from " + where).toInt(); }
};

}  // namespace dovra::test
