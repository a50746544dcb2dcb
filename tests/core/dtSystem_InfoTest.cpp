#include "core/dtSystem_Info.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestJpegs.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace dovra;
using test::MakeTestJpeg;
using test::ReadFile;
using test::WriteFile;

namespace {

class SystemInfoTest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        SQLText_System_Info = TSystem_Info{};
        dtSystem_Info = TSystem_Info{};
    }
    // The company form's insert: every column of the declaration that the
    // database has, plus the picture.
    void InsertRow(const std::string* picture) {
        QStringList cols{"SI_ID"}, params{":QSI_ID"};
        for (const auto& c : System_Info_Def().columns) {
            if (QString(c.name) == "SI_VERSION" || QString(c.name) == "SI_TAX_NOT_PRINT_IKBN_SHR") continue;
            cols << c.name;
            params << QString(":Q") + c.name;
        }
        cols << "SI_PIC_IMAGE_SEIKYU";
        params << ":QSI_PIC_IMAGE_SEIKYU";
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        tr.start();
        q.setSQL(("insert into SYSTEM_INFO (" + cols.join(",") + ") values (" + params.join(",") + ")").toStdString());
        ParamSet_SI(q, "I");
        if (picture) q.param("QSI_PIC_IMAGE_SEIKYU").setBlob(*picture);
        q.execute();
        tr.commit();
    }
    void SetPicture(const std::string& bytes) {
        db::Transaction tr(&UBRAData->UbraIBDatabase);
        db::Query q(&UBRAData->UbraIBDatabase, &tr);
        tr.start();
        q.setSQL("update SYSTEM_INFO set SI_PIC_IMAGE_SEIKYU = :QP where SI_ID = 1");
        q.param("QP").setBlob(bytes);
        q.execute();
        tr.commit();
    }
};

void FillBuffer(TSystem_Info& s) {
    s.SI_INSERT_YMD = *DateTime::fromYMD(2021, 4, 1);
    s.SI_CORP_NAME = QStringLiteral("株式会社 髙﨑工業");
    s.SI_POSTNO = "100-0001";
    s.SI_NENDO_KIRIKAE_MM = "4";
    s.SI_ROUNDING_TAX_IKBN = 3;
    s.SI_ROUNDING_URIAGE_IKBN = 1;
    s.SI_TAX_RATE = Currency::fromRaw(800);  // 0.08
    s.SI_YOSHIKI_KBN = 2;
    s.SI_GMPASS = QStringLiteral("s3cret-PW");
    s.SI_DIRECTION_HEADER = QStringLiteral("現場シート\r\nヘッダー");
    s.SI_STAMP_TOP = 25;
    s.SI_STAMP_HEN = 21;
    s.SI_ZIP_UPDATE = *DateTime::fromYMD(2024, 1, 15);
    s.SI_M_PORT = "587";
    s.SI_M_YOBI_I05 = 9;
    s.SI_TAX_NOT_PRINT_IKBN = 1;
    s.SI_SHIHARAI_TITLE = QStringLiteral("支払明細書");
}

TEST_F(SystemInfoTest, RoundTripWithSealPicture) {
    FillBuffer(SQLText_System_Info);
    const std::string jpeg = MakeTestJpeg(16, 16);
    InsertRow(&jpeg);
    // The password is stored scrambled, not as typed.
    EXPECT_NE(Scalar("select SI_GMPASS from SYSTEM_INFO"), "s3cret-PW");
    ASSERT_TRUE(DataGet_SI(true));
    const TSystem_Info& d = dtSystem_Info;
    EXPECT_EQ(d.SI_CORP_NAME, SQLText_System_Info.SI_CORP_NAME);
    EXPECT_EQ(d.SI_INSERT_YMD, *DateTime::fromYMD(2021, 4, 1));
    EXPECT_EQ(d.SI_TAX_RATE, Currency::fromRaw(800));
    EXPECT_EQ(d.SI_ROUNDING_TAX_IKBN, 3);
    EXPECT_EQ(d.SI_GMPASS, "s3cret-PW");
    EXPECT_EQ(d.SI_DIRECTION_HEADER, SQLText_System_Info.SI_DIRECTION_HEADER);
    EXPECT_EQ(d.SI_ZIP_UPDATE, *DateTime::fromYMD(2024, 1, 15));
    EXPECT_EQ(d.SI_M_YOBI_I05, 9);
    EXPECT_EQ(d.SI_SHIHARAI_TITLE, QStringLiteral("支払明細書"));
    EXPECT_EQ(d.SI_TAX_NOT_PRINT_IKBN_SHR, 0);  // not in the base schema
    EXPECT_EQ(ReadFile(SealPictureFile()), QByteArray::fromStdString(jpeg));
    EXPECT_FALSE(UBRAData->IBTransaction_SYS.active());
}

TEST_F(SystemInfoTest, UpdateLeavesThePostalCodeDateAlone) {
    FillBuffer(SQLText_System_Info);
    InsertRow(nullptr);
    SQLText_System_Info.SI_ZIP_UPDATE = *DateTime::fromYMD(1999, 1, 1);
    SQLText_System_Info.SI_CORP_NAME = "changed";
    db::Transaction tr(&UBRAData->UbraIBDatabase);
    db::Query q(&UBRAData->UbraIBDatabase, &tr);
    tr.start();
    q.setSQL("update SYSTEM_INFO set SI_CORP_NAME = :QSI_CORP_NAME, SI_GMPASS = :QSI_GMPASS where SI_ID = :QSI_ID");
    ParamSet_SI(q, "U");
    q.execute();
    tr.commit();
    ASSERT_TRUE(DataGet_SI(false));
    EXPECT_EQ(dtSystem_Info.SI_CORP_NAME, "changed");
    EXPECT_EQ(dtSystem_Info.SI_ZIP_UPDATE, *DateTime::fromYMD(2024, 1, 15));
    EXPECT_EQ(dtSystem_Info.SI_GMPASS, "s3cret-PW");
}

TEST_F(SystemInfoTest, SealFileFollowsTheRowOnlyWhenAskedAndOnlyForCleanJpegs) {
    const QString seal = SealPictureFile();
    const std::string jpeg = MakeTestJpeg(32, 32);
    InsertRow(nullptr);
    const struct { const char* what; std::string blob; bool written; } cases[] = {
        {"no picture", std::string(), false},
        {"clean jpeg", jpeg, true},
        {"cut inside the image data", jpeg.substr(0, jpeg.size() * 2 / 3), false},
        {"cut in the header", jpeg.substr(0, 20), false},
        {"not a picture", std::string("GIF89a garbage bytes"), false},
    };
    for (const auto& c : cases) {
        if (!c.blob.empty()) SetPicture(c.blob);
        WriteFile(seal, "old");
        ASSERT_TRUE(DataGet_SI(false)) << c.what;
        EXPECT_EQ(ReadFile(seal), QByteArray("old")) << c.what;  // without the seal the file stays
        ASSERT_TRUE(DataGet_SI(true)) << c.what;
        EXPECT_EQ(QFile::exists(seal), c.written) << c.what;
        if (c.written) EXPECT_EQ(ReadFile(seal), QByteArray::fromStdString(c.blob));
    }
}

TEST_F(SystemInfoTest, NoRowLeavesTheImageClearedAndTheFileAlone) {
    dtSystem_Info.SI_CORP_NAME = "stale";
    dtSystem_Info.SI_STAMP_TOP = 7;
    WriteFile(SealPictureFile(), "old");
    EXPECT_FALSE(DataGet_SI(true));
    EXPECT_EQ(dtSystem_Info.SI_CORP_NAME, "");
    EXPECT_EQ(dtSystem_Info.SI_STAMP_TOP, 0);
    EXPECT_EQ(ReadFile(SealPictureFile()), QByteArray("old"));
}

TEST_F(SystemInfoTest, ColumnsOfTheUpgradeAreReadWhenPresent) {
    InsertRow(nullptr);
    Exec("alter table SYSTEM_INFO add SI_TAX_NOT_PRINT_IKBN_SHR Integer");
    Exec("alter table SYSTEM_INFO add SI_VERSION varchar(20)");
    Exec("update SYSTEM_INFO set SI_TAX_NOT_PRINT_IKBN_SHR = 1, SI_VERSION = '21.1.0'");
    UBRAData->Reconnect();
    ASSERT_TRUE(DataGet_SI(false));
    EXPECT_EQ(dtSystem_Info.SI_TAX_NOT_PRINT_IKBN_SHR, 1);
    EXPECT_EQ(dtSystem_Info.SI_VERSION, "21.1.0");
}

// The stored form is pinned: every database written so far holds these bytes,
// so a changed key or operation must fail here.
TEST(GMPassTest, StoredFormIsPinned) {
    QString stored;
    GMPassEncode(QStringLiteral("password"), stored);
    EXPECT_EQ(stored, QStringLiteral("G$@2N^1T"));
    // the key repeats after its 128 characters
    GMPassEncode(QString(130, QChar('z')), stored);
    ASSERT_EQ(stored.size(), 130);
    EXPECT_EQ(stored.mid(0, 2), QStringLiteral("M?"));
    EXPECT_EQ(stored.mid(128, 2), QStringLiteral("M?"));
    EXPECT_EQ(stored.at(127), QChar(0x7A ^ 0x35));  // the key's last digit "5"
    QString plain;
    GMPassDecode(QStringLiteral("G$@2N^1T"), plain);
    EXPECT_EQ(plain, QStringLiteral("password"));
}

TEST(GMPassTest, ScramblingTwiceGivesThePasswordBack) {
    const QString cases[] = {"", "a", "password123", QString(130, QChar('z')), "0123456789ABCDEF"};
    for (const QString& plain : cases) {
        QString stored, back;
        GMPassEncode(plain, stored);
        GMPassDecode(stored, back);
        EXPECT_EQ(back, plain);
        EXPECT_EQ(stored.size(), plain.size());
        if (!plain.isEmpty()) EXPECT_NE(stored, plain);
    }
}

}  // namespace

namespace {

// A password whose scrambled form holds NUL and other control characters
// survives the database.
// A row written by an earlier version decodes; a saved password is stored in
// the same bytes.
TEST_F(SystemInfoTest, StoredPasswordBytesInTheDatabase) {
    SQLText_System_Info.SI_GMPASS = QStringLiteral("password");
    InsertRow(nullptr);
    EXPECT_EQ(Scalar("select SI_GMPASS from SYSTEM_INFO where SI_ID = 1"), "G$@2N^1T");
    Exec("update SYSTEM_INFO set SI_GMPASS = 'G$@2N^1T' where SI_ID = 1");
    ASSERT_TRUE(DataGet_SI(false));
    EXPECT_EQ(dtSystem_Info.SI_GMPASS, "password");
}

TEST_F(SystemInfoTest, ScrambledPasswordWithControlCharactersSurvivesTheDatabase) {
    const QString key4 = kGMPassDefaultKey.left(4);  // scrambles to four NUL characters
    SQLText_System_Info.SI_GMPASS = key4 + QStringLiteral("pässwörd\x01");
    InsertRow(nullptr);
    ASSERT_TRUE(DataGet_SI(false));
    EXPECT_EQ(dtSystem_Info.SI_GMPASS, SQLText_System_Info.SI_GMPASS);
}

}  // namespace
