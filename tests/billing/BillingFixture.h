// A fresh database with customers, jobs and the invoice keys, for the
// invoice, sales-slip and list tests.
#pragma once

#include "billing/Uriage.h"
#include "billing/dtSeikyu.h"
#include "core/DB_TABLE_UPDATE.h"
#include "core/dtSystem_Info.h"
#include "tests/support/DataRootFixture.h"

#include <QString>

namespace dovra::test {

class BillingFixture : public DataRootFixture {
protected:
    void SetUp() override {
        // The upgraded schema (later columns, the invoice keys), as every started program has it.
        SetUpUpgraded();
        if (HasFatalFailure()) return;
        dtSystem_Info.SI_ROUNDING_URIAGE_IKBN = 1;
        dtSystem_Info.SI_ROUNDING_TAX_IKBN = 3;
        UpdFlag_URI = false;
        TorikomiID_SGY = 0;
        LastCode_URI.clear();
    }
    void TearDown() override {
        dtSystem_Info = TSystem_Info();
        DataRootFixture::TearDown();
    }

    void AddCustomer(int id, const QString& name, const QString& kana) {
        Exec(QString("insert into MASTER_CUST (CM_ID, CM_NAME, CM_KANA) values (%1, '%2', '%3')")
                 .arg(id)
                 .arg(name, kana));
    }
    void AddJob(int id, int cmId, const QString& name, const QString& kana) {
        Exec(QString("insert into MASTER_KOUJI (KM_ID, KM_CMID, KM_NAME, KM_KANA) values (%1, %2, '%3', '%4')")
                 .arg(id)
                 .arg(cmId)
                 .arg(name, kana));
    }
    // A new open invoice through the save; returns its SEI_ID.
    int NewInvoice(int cmId, int kmId, int ptn, const QString& ym, const QString& shimebi = "99",
                   const char* rate = "0.1") {
        TSeikyu b;
        b.SEI_CMID = cmId;
        b.SEI_KMID = kmId;
        b.SEI_SEIKYU_PTN = ptn;
        b.SEI_SEIKYUYM = ym;
        b.SEI_SHIMEBI = shimebi;
        b.SEI_TAX_RATE = *Currency::parse(rate);
        b.SEI_TITLE = QStringLiteral("請　求　書");
        const SeikyuSaveResult r = InsertSeikyu(b);
        EXPECT_EQ(r.status, SeikyuSaveStatus::Saved) << r.message.toStdString();
        return r.id;
    }
    static SlipRow Row(const QString& name, const QString& qty, const QString& price, const QString& id = {}) {
        SlipRow r;
        r.id = id;
        r.hinmei = name;
        r.suryo = qty;
        r.tanka = price;
        return r;
    }
    // A sales slip of `rows` saved into the invoice.
    void AddSlip(int seiId, int ptn, const QString& date, std::vector<SlipRow> rows, int kmId = 0) {
        SlipHeader h;
        h.seiId = seiId;
        h.seikyuPtn = ptn;
        h.kmId = kmId;
        h.dateText = date;
        ASSERT_EQ(SaveSlip(h, rows).status, SlipSaveStatus::Saved);
    }
    // A failing statement on `table` (before update / insert / delete) until DropBlock.
    void Block(const QString& table, const QString& when) {
        Exec("create exception E_BLOCK 'refused'");
        Exec("create trigger TR_BLOCK for " + table + " before " + when + " as begin exception E_BLOCK; end");
        UBRAData->Reconnect();
    }
    void DropBlock() {
        UBRAData->Reconnect();
        Exec("drop trigger TR_BLOCK");
        Exec("drop exception E_BLOCK");
        UBRAData->Reconnect();
    }
};

}  // namespace dovra::test
