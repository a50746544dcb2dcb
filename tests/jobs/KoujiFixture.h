// A data root whose database carries the job columns added by the schema
// upgrade (the work-history block), with one customer (ID 1 and 5) and one
// worker (ID 7).
#pragma once

#include "core/DB_TABLE_UPDATE.h"
#include "core/Messages.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

namespace dovra::test {

class KoujiFixture : public DataRootFixture {
protected:
    void SetUp() override {
        SetUpUpgraded();
        if (HasFatalFailure()) return;
        Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA) values (1, '1', '山田工務店', 'ﾔﾏﾀﾞ')");
        Exec("insert into MASTER_CUST(CM_ID, CM_CODE, CM_NAME, CM_KANA) values (5, '5', '山田工務店', 'ﾔﾏﾀﾞ')");
        Exec("insert into MASTER_SUPPLIER(SM_ID, SM_CODE, SM_NAME) values (7, '7', '佐藤')");
    }
};

}  // namespace dovra::test
