// A fresh upgraded database with workers, jobs and a work slip, for the
// payment notice and detail slip tests.
#pragma once

#include "payments/Meisai.h"
#include "payments/dtShiharai.h"
#include "tests/billing/BillingFixture.h"

namespace dovra::test {

class PaymentFixture : public BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        UpdFlag_MEI = false;
        LastCode_MEI.clear();
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        AddJob(8, 1, "市民会館", "シミン");
        AddWorker(12, "佐藤工業", "サトウ");
        AddWorker(13, "鈴木電設", "スズキ");
    }
    void AddWorker(int id, const QString& name, const QString& kana) {
        Exec(QString("insert into MASTER_SUPPLIER (SM_ID, SM_NAME, SM_KANA, SM_SHIMEBI) values (%1, '%2', '%3', '99')")
                 .arg(id)
                 .arg(name, kana));
    }
    int NewNotice(int smId, const QString& ym, const char* rate = "0.1") {
        TShiharai b;
        b.SHR_SMID = smId;
        b.SHR_SHIHARAIYM = ym;
        b.SHR_SHIMEBI = "99";
        b.SHR_TAX_RATE = *Currency::parse(rate);
        const HeaderSaveResult r = InsertShiharai(b);
        EXPECT_EQ(r.status, HeaderSaveStatus::Saved) << r.message.toStdString();
        return r.id;
    }
    static PaySlipRow PRow(const QString& name, const QString& qty, const QString& price, int kmId = 0,
                           const QString& kmName = {}, const QString& id = {}) {
        PaySlipRow r;
        r.cells = Row(name, qty, price, id);
        r.kmId = QString::number(kmId);
        r.kmName = kmName;
        return r;
    }
    QString CodeOf(int shrId) {
        return Scalar(QString("select SHR_CODE_YM || SHR_CODE_RENBAN || '-' || SHR_CODE_EDABAN from SHIHARAI "
                              "where SHR_ID = %1")
                          .arg(shrId));
    }
};

}  // namespace dovra::test
