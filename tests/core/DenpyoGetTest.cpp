#include "core/DenpyoGet.h"
#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {

class DenpyoGetTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("insert into SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_SAGYO_YMD) values (1234, '000001234', '2026-12-14')");
        Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (31, '202612')");
        Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (31, 1, 1234)");
        Exec("insert into SHIHARAI (SHR_ID, SHR_SHIHARAIYM) values (41, '202701')");
        Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (41, 1, 1234)");
        Exec("insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_SGYID, SHRK_MEISAI_YMD) values (51, 1234, '2026-12-20')");
    }
};

}  // namespace

TEST_F(DenpyoGetTest, EachKindFindsWhatBelongsToTheSlip) {
    TDenpyoGetResult r = DenpyoSearch("seikyu", 1234);
    EXPECT_EQ(r.id, 31);
    EXPECT_EQ(r.y, "2026");
    EXPECT_EQ(r.m, "12");
    r = DenpyoSearch("shiharai", 1234);
    EXPECT_EQ(r.id, 41);
    EXPECT_EQ(r.y, "2027");
    EXPECT_EQ(r.m, "01");
    r = DenpyoSearch("shiharai_kouji", 1234);
    EXPECT_EQ(r.id, 51);
    EXPECT_EQ(r.date, *DateTime::fromYMD(2026, 12, 20));
    r = DenpyoSearch("sagyo", 1234);
    EXPECT_EQ(r.id, 1234);
    EXPECT_EQ(r.date, *DateTime::fromYMD(2026, 12, 14));
    EXPECT_TRUE(r.y.isEmpty());
}

// Lines typed by hand carry work slip 0: an empty or non-numeric code (0)
// finds none of them.
TEST_F(DenpyoGetTest, NothingFound) {
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (31, 2, 0)");
    Exec("insert into MEISAI (MEI_SHRID, MEI_ID, MEI_SGYID) values (41, 2, 0)");
    Exec("insert into SHIHARAI_KOUJI (SHRK_ID, SHRK_SGYID, SHRK_MEISAI_YMD) values (52, 0, '2026-12-21')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (31, 3, -1)");
    for (const char* kind : {"seikyu", "shiharai", "shiharai_kouji", "sagyo", "other"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(DenpyoSearch(kind, 0).id, 0);
        EXPECT_EQ(DenpyoSearch(kind, -1).id, 0);
        EXPECT_EQ(DenpyoSearch(kind, 999).id, 0);
    }
}

TEST_F(DenpyoGetTest, ASlipTakenIntoTwoInvoicesGivesOneOfThem) {
    Exec("insert into SEIKYU (SEI_ID, SEI_SEIKYUYM) values (32, '202701')");
    Exec("insert into URIAGE (URI_SEIID, URI_ID, URI_SGYID) values (32, 1, 1234)");
    const int id = DenpyoSearch("seikyu", 1234).id;
    EXPECT_TRUE(id == 31 || id == 32) << id;
}
