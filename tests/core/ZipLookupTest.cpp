#include "core/ZipLookup.h"

#include "tests/support/DataRootFixture.h"

#include <gtest/gtest.h>

namespace dovra::test {
namespace {

// Records how the lookup dialog was asked for and answers with a chosen row
// of its own search (or cancels).
struct FakePicker {
    int calls = 0;
    int mode = 0;
    QString code, address, name;            // the starting texts handed in
    std::optional<std::vector<ZipRow>> rows; // what the dialog's search found
    int take = -1;                           // row to take; -1 cancels

    FakePicker() {
        prev = SetZipPicker([this](int m, QString& c, QString& a, QString& n) {
            ++calls;
            mode = m;
            code = c;
            address = a;
            name = n;
            rows = (m == 1) ? ZipSearchByCode(c) : ZipSearchByAddress(a);
            if (take < 0 || !rows || take >= static_cast<int>(rows->size())) return false;
            const ZipRow& r = (*rows)[take];
            c = r.code;
            a = r.address;
            n = r.officeName;
            return true;
        });
    }
    ~FakePicker() { SetZipPicker(prev); }
    ZipPicker prev;
};

class ZipLookupTest : public DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        const char* rows[][5] = {
            {"13", "東京都", "1000001", "東京都千代田区千代田", ""},
            {"13", "東京都", "1000002", "東京都千代田区皇居外苑", ""},
            {"13", "東京都", "1006090", "東京都千代田区大手町", ""},
            {"13", "東京都", "1006090", "東京都千代田区大手町１丁目", "株式会社大手"},
            {"1", "北海道", "0600000", "北海道札幌市中央区", ""},
            {"1", "北海道", "0600001", "北海道札幌市中央区北一条西", ""},
        };
        for (auto& r : rows)
            Exec(QString("insert into ZIP(ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME) "
                         "values (%1,'%2','%3','%4','%5')")
                     .arg(r[0], r[1], r[2], r[3], r[4]));
    }
};

TEST_F(ZipLookupTest, SingleCodeFillsAddressWithoutDialogAndKeepsCodeAsTyped) {
    for (QString typed : {QString("100-0001"), QString("1000001")}) {
        FakePicker picker;
        QString zip = typed, address = "old", office = "x";
        EXPECT_TRUE(ZipToAddressEx(zip, address, office));
        EXPECT_EQ(zip, typed);
        EXPECT_EQ(address, "東京都千代田区千代田");
        EXPECT_EQ(office, "");
        EXPECT_EQ(picker.calls, 0);
        EXPECT_FALSE(UBRAData->UbraIBTransaction.active());
    }
}

TEST_F(ZipLookupTest, CodeWithLettersIsRefusedWithoutDialog) {
    FakePicker picker;
    picker.take = 0;
    QString zip = "10a-0001", address = "old";
    EXPECT_FALSE(ZipToAddress(zip, address));
    EXPECT_EQ(zip, "10a-0001");
    EXPECT_EQ(address, "old");
    EXPECT_EQ(picker.calls, 0);
}

TEST_F(ZipLookupTest, CodesWithoutSingleAnswerOpenTheDialog) {
    struct Case {
        QString typed;
        int rowsListed;
    } cases[] = {
        {"100000", 2},    // six digits: every code that begins with them
        {"100-6090", 2},  // one area row and one office share the code
        {"9999999", 0},   // no such code
        {"", -1},         // empty: the dialog starts with an empty grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FakePicker picker;
        QString zip = c.typed, address = "old", office = "old";
        EXPECT_FALSE(ZipToAddressEx(zip, address, office));  // cancelled
        EXPECT_EQ(picker.calls, 1);
        EXPECT_EQ(picker.mode, 1);
        EXPECT_EQ(picker.code, QString(c.typed).remove('-'));
        EXPECT_EQ(picker.address, "");
        if (c.rowsListed < 0)
            EXPECT_FALSE(picker.rows.has_value());
        else
            EXPECT_EQ(static_cast<int>(picker.rows->size()), c.rowsListed);
        EXPECT_EQ(zip, c.typed);
        EXPECT_EQ(address, "old");
        EXPECT_EQ(office, "old");
    }
}

TEST_F(ZipLookupTest, RowTakenFromDialogGivesHyphenatedCodeAndOffice) {
    FakePicker picker;
    picker.take = 1;  // ordered by code: the office row of 1006090 comes after the area row
    QString zip = "1006090", address, office;
    ASSERT_TRUE(ZipToAddressEx(zip, address, office));
    EXPECT_EQ(zip, "100-6090");
    EXPECT_TRUE(address == "東京都千代田区大手町１丁目" || address == "東京都千代田区大手町");
    EXPECT_EQ(office.isEmpty(), address == "東京都千代田区大手町");
}

TEST_F(ZipLookupTest, SearchOrdersByPrefectureThenCode) {
    auto rows = ZipSearchByAddress("区");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 6u);
    EXPECT_EQ((*rows)[0].code, "0600000");
    EXPECT_EQ((*rows)[0].kenId, 1);
    EXPECT_EQ((*rows)[5].kenId, 13);
    EXPECT_FALSE(ZipSearchByCode("").has_value());
    EXPECT_FALSE(ZipSearchByAddress("").has_value());
    // A search word is data, never statement text.
    auto odd = ZipSearchByAddress("' or 1=1 --");
    ASSERT_TRUE(odd.has_value());
    EXPECT_TRUE(odd->empty());
}

// '%', '_' and '\' typed into the picker's boxes (or standing in an
// address) are text, not LIKE wildcards: the code box still lists the codes
// that begin with what was typed, the address box the addresses that hold it.
TEST_F(ZipLookupTest, TypedLikeCharactersMatchThemselves) {
    Exec("insert into ZIP(ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME) "
         "values (27,'大阪府','5300001','大阪府大阪市北区梅田_ビル','')");
    Exec("insert into ZIP(ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME) "
         "values (27,'大阪府','5300002','大阪府大阪市北区梅%ビル','')");
    Exec("insert into ZIP(ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME) "
         "values (27,'大阪府','5300003','大阪府大阪市北区A\\B','')");
    struct Case {
        bool byCode;
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        {true, "%", {}},
        {true, "_", {}},
        {true, "\\", {}},
        {true, "1_0", {}},
        {true, "53", {"5300001", "5300002", "5300003"}},
        {true, "06", {"0600000", "0600001"}},
        {true, "00", {}},  // codes that begin with it, not codes that hold it
        {false, "%", {"5300002"}},
        {false, "_", {"5300001"}},
        {false, "\\", {"5300003"}},
        {false, "梅%ビ", {"5300002"}},
        {false, "梅_ビ", {}},
        {false, "北区_", {}},
        {false, "a\\b", {}},  // case as typed
        {false, "中央区", {"0600000", "0600001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto rows = c.byCode ? ZipSearchByCode(text) : ZipSearchByAddress(text);
        ASSERT_TRUE(rows.has_value());
        QStringList codes;
        for (const ZipRow& r : *rows) codes << r.code;
        EXPECT_EQ(codes, c.codes);
    }
    // An address whose part before the block number holds a '%' finds its
    // own code without the dialog.
    FakePicker picker;
    QString address = "大阪府大阪市北区梅%ビル3階", zip, office;
    ASSERT_TRUE(AddressToZipEx(address, zip, office));
    EXPECT_EQ(zip, "530-0002");
    EXPECT_EQ(picker.calls, 0);
}

TEST_F(ZipLookupTest, AddressWithSingleMatchGivesCodeAndKeepsAddress) {
    FakePicker picker;
    QString address = "東京都千代田区皇居外苑１－１", zip, office = "x";
    ASSERT_TRUE(AddressToZipEx(address, zip, office));
    EXPECT_EQ(zip, "100-0002");
    EXPECT_EQ(office, "");
    EXPECT_EQ(address, "東京都千代田区皇居外苑１－１");
    EXPECT_EQ(picker.calls, 0);
}

TEST_F(ZipLookupTest, AddressWithManyMatchesOpensDialogWithHead) {
    {
        // The chosen address equals the head: the block number is kept.
        FakePicker picker;
        picker.take = 0;  // 北海道札幌市中央区
        QString address = "北海道札幌市中央区2-3", zip;
        ASSERT_TRUE(AddressToZip(address, zip));
        EXPECT_EQ(picker.mode, 2);
        EXPECT_EQ(picker.address, "北海道札幌市中央区");
        EXPECT_EQ(picker.code, "");
        EXPECT_EQ(picker.rows->size(), 2u);
        EXPECT_EQ(zip, "060-0000");
        EXPECT_EQ(address, "北海道札幌市中央区2-3");
    }
    {
        // A different address replaces the whole text.
        FakePicker picker;
        picker.take = 1;
        QString address = "北海道札幌市中央区2-3", zip;
        ASSERT_TRUE(AddressToZip(address, zip));
        EXPECT_EQ(zip, "060-0001");
        EXPECT_EQ(address, "北海道札幌市中央区北一条西");
    }
}

TEST_F(ZipLookupTest, AddressWithoutMatchOpensEmptyDialogAndCancelChangesNothing) {
    FakePicker picker;
    QString address = "沖縄県那覇市５", zip = "000-0000", office = "o";
    EXPECT_FALSE(AddressToZipEx(address, zip, office));
    EXPECT_EQ(picker.address, "沖縄県那覇市");
    ASSERT_TRUE(picker.rows.has_value());
    EXPECT_TRUE(picker.rows->empty());
    EXPECT_EQ(address, "沖縄県那覇市５");
    EXPECT_EQ(zip, "000-0000");
    EXPECT_EQ(office, "o");
}

}  // namespace
}  // namespace dovra::test
