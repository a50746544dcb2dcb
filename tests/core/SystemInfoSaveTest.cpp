// The company-information form's checks as tables, and its save of the row.
#include "core/SystemInfoSave.h"
#include "core/UBRA_DataControl.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace dovra;

TEST(SystemInfoChecks, TaxRate) {
    struct Case { QString typed; bool ok; int64_t raw; } cases[] = {
        {"10", true, 1000},      // 10 % stored as 0.1
        {"８", true, 800},       // full-width digits
        {"", true, 0},           // empty counts as 0
        {"0", true, 0},
        {"8.125", true, 813},    // four decimals of the fraction
        {"abc", false, 0},
        {"-5", false, 0},
        {"1０.5", true, 1050},
    };
    for (const Case& c : cases) {
        Currency rate;
        EXPECT_EQ(SystemInfoTaxRate(c.typed, rate), c.ok) << c.typed.toStdString();
        if (c.ok) EXPECT_EQ(rate.raw(), c.raw) << c.typed.toStdString();
    }
}

TEST(SystemInfoChecks, StampValues) {
    struct Case { QString typed; int def, expected; } cases[] = {
        {"500", 440, 500}, {"12.7", 440, 12}, {"0", 440, 440}, {"", 1820, 1820},
        {"-3", 2670, 2670}, {"x", 210, 210}, {"３００", 440, 300},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemInfoStamp(c.typed, c.def), c.expected) << c.typed.toStdString();
}

TEST(SystemInfoChecks, MailFooter) {
    const QString stars(45, QLatin1Char('*'));
    struct Case { QString post, ads2, tel, fax; QStringList middle; } cases[] = {
        {"123-4567", "", "03-1", "03-2", {"〒123-4567", "東京", "TEL : 03-1  FAX : 03-2"}},
        {"〒123-4567", "2F", "", "03-2", {"〒123-4567", "東京", "2F", "FAX : 03-2"}},
        {"", "", "03-1", "", {"", "東京", "TEL : 03-1"}},
        {"", "", "", "", {"", "東京", ""}},
    };
    for (const Case& c : cases) {
        QStringList expected{stars, "山田建設"};
        expected << c.middle << stars;
        EXPECT_EQ(SystemInfoMailFooter("山田建設", c.post, "東京", c.ads2, c.tel, c.fax),
                  expected.join("\r\n"));
    }
}

namespace {
class SystemInfoSaveTest : public test::DataRootFixture {};

class SystemInfoSaveUpgradedTest : public test::DataRootFixture {
protected:
    void SetUp() override { SetUpUpgraded(); }
};
}  // namespace

// The company row of a new database (the schema upgraded, no row yet) is
// stored with the schema version; saving it again keeps it.
TEST_F(SystemInfoSaveUpgradedTest, FirstRowCarriesTheSchemaVersion) {
    ASSERT_EQ(Scalar("select count(*) from SYSTEM_INFO"), "0");
    TSystem_Info rec;
    rec.SI_CORP_NAME = "新しい工務店";
    rec.SI_TAX_RATE = Currency::fromRaw(1000);
    ASSERT_TRUE(SaveSystemInfo(rec, true));
    EXPECT_EQ(Scalar("select SI_CORP_NAME || '|' || SI_VERSION from SYSTEM_INFO"), "新しい工務店|21.1.0");
    rec.SI_CORP_NAME = "新しい工務店株式会社";
    ASSERT_TRUE(SaveSystemInfo(rec, false));
    EXPECT_EQ(Scalar("select SI_CORP_NAME || '|' || SI_VERSION from SYSTEM_INFO"), "新しい工務店株式会社|21.1.0");
}

TEST_F(SystemInfoSaveTest, InsertThenUpdateWithSealAndEmptyMailColumns) {
    TSystem_Info rec;
    rec.SI_CORP_NAME = "山田建設";
    rec.SI_TAX_RATE = Currency::fromRaw(1000);
    rec.SI_STAMP_LEFT = 1820;
    rec.SI_GMAIL = "someone@example.com";
    rec.SI_M_PASSWORD = "secret";
    rec.SI_M_YOBI_I03 = 7;
    ASSERT_TRUE(SaveSystemInfo(rec, true));
    EXPECT_EQ(Scalar("select SI_CORP_NAME || '|' || SI_TAX_RATE || '|' || SI_SEND_MAIL_IKBN || '|' || "
                     "coalesce(SI_GMAIL, 'null') || '|' || SI_M_YOBI_I03 from SYSTEM_INFO"),
              "山田建設|0.1000|1||0");
    EXPECT_EQ(Scalar("select cast(SI_ZIP_UPDATE as date) from SYSTEM_INFO"), "2021/04/01");
    EXPECT_EQ(Scalar("select count(*) from SYSTEM_INFO where SI_PIC_IMAGE_SEIKYU is null"), "1");

    // The update keeps the postal-code date and stores the seal file's bytes.
    Exec("update SYSTEM_INFO set SI_ZIP_UPDATE = '2024-01-15'");
    QDir().mkpath(QFileInfo(SealPictureFile()).absolutePath());
    test::WriteFile(SealPictureFile(), "JPEGBYTES");
    rec.SI_CORP_NAME = "山田建設株式会社";
    ASSERT_TRUE(SaveSystemInfo(rec, false));
    EXPECT_EQ(Scalar("select SI_CORP_NAME from SYSTEM_INFO"), "山田建設株式会社");
    EXPECT_EQ(Scalar("select cast(SI_ZIP_UPDATE as date) from SYSTEM_INFO"), "2024/01/15");
    EXPECT_EQ(Scalar("select octet_length(SI_PIC_IMAGE_SEIKYU) from SYSTEM_INFO"), "9");
    // A second insert collides with the row: false, the row stays.
    EXPECT_FALSE(SaveSystemInfo(rec, true));
    EXPECT_EQ(Scalar("select count(*) from SYSTEM_INFO"), "1");
}
