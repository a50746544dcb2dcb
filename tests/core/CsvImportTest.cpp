#include "core/CsvImport.h"
#include "core/UBRA_Common.h"
#include "core/UBRA_DataControl.h"
#include "platform/TextCodec.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

using namespace dovra;


namespace {

const QString kStop = "\r\n処理を中止しインポート用ファイルを確認してください。";

TEST(CsvImportParse, CustomerLines) {
    struct Case {
        QString line;
        QStringList cells;
    } cases[] = {
        {"髙橋建設,たかはしけんせつ,20日,１２３-４５６７,東京都千代田区,０３-1234-5678,03-1234-5679,info@example.jp",
         {"髙橋建設", "ﾀｶﾊｼｹﾝｾﾂ", "20", "123-4567", "東京都千代田区", "03-1234-5678", "03-1234-5679", "info@example.jp"}},
        // quotes are dropped, not interpreted: the comma inside still separates
        {"\"田中,商店\",\"ﾀﾅｶ\",末,,,,,", {"田中", "商店", "ﾀﾅｶ", "末", "", "", "", ""}},
        // fields without their closing comma are empty; the kana then reads ｿﾉﾀ
        {"山田工務店,ﾔﾏﾀﾞ", {"山田工務店", "ｿﾉﾀ", "", "", "", "", "", ""}},
        {"a", {"", "ｿﾉﾀ", "", "", "", "", "", ""}},
        // month-end forms of the closing day
        {"a,b,30日,,,,,", {"a", "b", "末", "", "", "", "", ""}},
        {"a,ｶ,３１,,,,,", {"a", "ｶ", "末", "", "", "", "", ""}},
        {"a,ｶ,29,,,,,", {"a", "ｶ", "末", "", "", "", "", ""}},
        {"a,ｶ,末日,,,,,", {"a", "ｶ", "末", "", "", "", "", ""}},
        {"a,ｶ,100,,,,,x@y.jp,more", {"a", "ｶ", "100", "", "", "", "", "x@y.jp"}},
        // a mail address typed in full width is kept in half width
        {"a,ｶ,末,,,,,ｍｍ＠ｅｘａｍｐｌｅ．ｊｐ", {"a", "ｶ", "末", "", "", "", "", "mm@example.jp"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CustImportKind().parse(c.line), c.cells) << c.line.toStdString();
}

TEST(CsvImportParse, GoodsLines) {
    EXPECT_EQ(GoodsImportKind().parse("a,b,c,1,000"), QStringList({"a", "b", "c", "1000"}));
    EXPECT_EQ(GoodsImportKind().parse("ボルト,M8,本,\"1,200\""), QStringList({"ボルト", "M8", "本", "1200"}));
    EXPECT_EQ(GoodsImportKind().parse("足場,,式,１２３"), QStringList({"足場", "", "式", "123"}));
    EXPECT_EQ(GoodsImportKind().parse("足場,仮設,式"), QStringList({"足場", "仮設", "", ""}));
}

TEST(CsvImportCheck, ClosingDays) {
    struct Case {
        QString cell, code;
    } cases[] = {{"1", "1"}, {"05", "5"}, {"28", "28"}, {"29", "99"}, {"31", "99"}, {"末", "99"},
                 {"", ""},   {"0", ""},   {"-1", ""},   {"32", ""},   {"100", ""}, {"a", ""}, {"1.5", ""}};
    for (const Case& c : cases) EXPECT_EQ(ImportShimebiCode(c.cell), c.code) << c.cell.toStdString();
}

TEST(CsvImportCheck, CustomerRows) {
    const QString n31 = QString(31, u'名');
    struct Case {
        QString line;
        QString message;
    } cases[] = {
        {"髙橋建設,ﾀｶﾊｼ,20,,,,,", ""},
        {"髙橋建設,ﾀｶﾊｼ,末,,,,,a@b.jp", ""},
        {",ﾀｶﾊｼ,20,,,,,", "顧客名に空欄が検出されました。" + kStop},
        {"a,高橋,20,,,,,", "カナ名に漢字が含まれています。半角カナ入力が必要です。(高橋)" + kStop},
        {"a,ｶ,20,,,,,not-an-address", "メールアドレスが適正な文字列として認識できませんでした。(not-an-address)" + kStop},
        {"a,ｶ,,,,,,", "締日が適正な文字列として認識できませんでした。()" + kStop},
        {"a,ｶ,0,,,,,", "締日が適正な文字列として認識できませんでした。(0)" + kStop},
        {"a,ｶ,-5,,,,,", "締日が適正な文字列として認識できませんでした。(-5)" + kStop},
        {"a,ｶ,100,,,,,", "締日が適正な文字列として認識できませんでした。(100)" + kStop},
        {n31 + ",ｶ,1,,,,,", "1行目の顧客名が30文字を超えています。(" + n31 + ")" + kStop},
        {"a,ｶ,1,,東京都千代田区千代田一丁目一番一号サンプルビルディング十階南側事務所内の奥の部屋の机の上段,,,",
         "1行目の住所が44文字を超えています。(東京都千代田区千代田一丁目一番一号サンプルビルディング十階南側事務所内の奥の部屋の机の上段)" + kStop},
        {"a,ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅ,1,,,,,", "1行目の顧客名(ｶﾅ）が20文字を超えています。(ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅ)" + kStop},
    };
    for (const Case& c : cases) {
        QList<QStringList> rows{CustImportKind().parse(c.line)};
        QString msg;
        const int at = CsvImportCheckRows(CustImportKind(), rows, false, msg);
        EXPECT_EQ(msg, c.message) << c.line.toStdString();
        EXPECT_EQ(at, c.message.isEmpty() ? -1 : 0);
    }
    // The replace option empties what the ledger cannot take.
    QList<QStringList> rows{CustImportKind().parse("a,ｶ,0,,,,,bad")};
    QString msg;
    EXPECT_EQ(CsvImportCheckRows(CustImportKind(), rows, true, msg), -1);
    EXPECT_EQ(rows[0][2], "");
    EXPECT_EQ(rows[0][7], "");
}

TEST(CsvImportCheck, GoodsRowsAndTheFirstFailingRow) {
    QList<QStringList> rows;
    for (const QString& l : {"ボルト,M8,本,120", "ナット,,個,", "セメント,25kg,袋,1,234.5", "足場,,式,12x"})
        rows << GoodsImportKind().parse(l);
    QString msg;
    EXPECT_EQ(CsvImportCheckRows(GoodsImportKind(), rows, false, msg), 3);
    EXPECT_EQ(msg, "標準単価に不正な値が検出されました。(12x)" + kStop);
    rows.removeLast();
    rows << GoodsImportKind().parse("足場,,式,12345678901");
    EXPECT_EQ(CsvImportCheckRows(GoodsImportKind(), rows, false, msg), 3);
    EXPECT_EQ(msg, "4行目の標準単価が10文字を超えています。(12345678901)" + kStop);
    rows.last() = GoodsImportKind().parse(",,式,1");
    EXPECT_EQ(CsvImportCheckRows(GoodsImportKind(), rows, false, msg), 3);
    EXPECT_EQ(msg, "品名に空欄が検出されました。" + kStop);
}

TEST(CsvImportFile, CodePagesLinesAndUnreadableBytes) {
    test::TempDir d;
    const QString path = QString::fromStdString(d.str()) + "/in.csv";
    QList<QStringList> rows;
    // CP932 with CRLF, a trailing line end and a tab.
    test::WriteFile(path, ToCp932("髙橋建設,ﾀｶﾊｼ,末,,,,,\r\n①工務店,\tﾏﾙｲﾁ,5,,,,,\r\n"));
    ASSERT_TRUE(CsvImportReadFile(path, CustImportKind(), rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0], "髙橋建設");
    EXPECT_EQ(rows[1][0], "①工務店");
    EXPECT_EQ(rows[1][1], "ﾏﾙｲﾁ");
    // UTF-8 with a byte-order mark, lone CR line ends.
    test::WriteFile(path, "\xEF\xBB\xBF" + QString("ボルト,M8,本,120\rナット,,個,5").toUtf8());
    ASSERT_TRUE(CsvImportReadFile(path, GoodsImportKind(), rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0], "ナット");
    // A byte that no CP932 character starts with, in the second line.
    test::WriteFile(path, ToCp932("a,ｶ,1,,,,,\r\n") + QByteArray("b\xFF,\xB6,1,,,,,\r\n"));
    ASSERT_TRUE(CsvImportReadFile(path, CustImportKind(), rows));
    QString msg;
    EXPECT_EQ(CsvImportCheckRows(CustImportKind(), rows, false, msg), 1);
    EXPECT_EQ(msg, "2行目に読み取れない文字が含まれています。" + kStop);
    // An empty file gives one empty row, refused for its empty name.
    test::WriteFile(path, "");
    ASSERT_TRUE(CsvImportReadFile(path, GoodsImportKind(), rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(CsvImportCheckRows(GoodsImportKind(), rows, false, msg), 0);
    EXPECT_EQ(msg, "品名に空欄が検出されました。" + kStop);
    EXPECT_FALSE(CsvImportReadFile(path + ".missing", GoodsImportKind(), rows));
}

// Control characters in any cell refuse the row as unreadable text does,
// also when the import would otherwise replace values it cannot take.
TEST(CsvImportFile, ControlCharactersRefuseTheirRow) {
    test::TempDir d;
    const QString path = QString::fromStdString(d.str()) + "/in.csv";
    struct Case {
        const char* label;
        const CsvImportKind& kind;
        QByteArray badLine;  // CP932 bytes of line 2
    } cases[] = {
        {"NUL in the customer name", CustImportKind(), QByteArray("b\0c,k,1,,,,,", 12)},
        {"ESC in the kana", CustImportKind(), "b,\x1b[2J,1,,,,,"},
        {"BEL in the address", CustImportKind(), "b,k,1,,\x07,,,"},
        {"DEL in the mail address", CustImportKind(), "b,k,1,,,,,a@b.jp\x7f"},
        {"form feed in the phone", CustImportKind(), "b,k,1,,,0\x0c" "3,,"},
        {"vertical tab in the closing day", CustImportKind(), "b,k,\x0b,,,,,"},
        {"NUL in the goods name", GoodsImportKind(), QByteArray("x\0y,,,1", 7)},
        {"ESC in the note", GoodsImportKind(), "x,\x1b,,1"},
        {"unit separator in the unit", GoodsImportKind(), "x,,\x1f,1"},
        {"backspace in the price", GoodsImportKind(), "x,,,1\x08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray good = &c.kind == &CustImportKind() ? ToCp932("a,ｶ,1,,,,,") : ToCp932("a,,,1");
        test::WriteFile(path, good + "\r\n" + c.badLine + "\r\n" + good + "\r\n");
        QList<QStringList> rows;
        ASSERT_TRUE(CsvImportReadFile(path, c.kind, rows));
        ASSERT_EQ(rows.size(), 3);
        for (bool replace : {false, true}) {
            QList<QStringList> r = rows;
            QString msg;
            EXPECT_EQ(CsvImportCheckRows(c.kind, r, replace, msg), 1);
            EXPECT_EQ(msg, "2行目に読み取れない文字が含まれています。" + kStop);
        }
    }
    // Tabs are dropped and line ends split lines, as before: no refusal.
    test::WriteFile(path, ToCp932("a,\tｶ,1,,,,,\r\nb,ｶ,2,,,,,\n"));
    QList<QStringList> rows;
    ASSERT_TRUE(CsvImportReadFile(path, CustImportKind(), rows));
    QString msg;
    EXPECT_EQ(CsvImportCheckRows(CustImportKind(), rows, false, msg), -1) << msg.toStdString();
}

// A character of two units (𠮷, 😀) counts two towards a limit, as the
// ledger's columns count it. The address is kept in two lines of 22 that
// never split such a pair: an address that the two lines cannot hold whole
// is refused with its column's message, never cut at its end.
TEST(CsvImportCheck, PairsAtTheLimitsAreRefusedNotCut) {
    const QString a21(21, u'あ'), i20(20, u'い');
    const QString yoshi = QString::fromUtf8("𠮷"), smile = QString::fromUtf8("😀");
    struct Case {
        const char* name;
        const CsvImportKind& kind;
        QString line;
        QString message;
    };
    const Case cases[] = {
        {"an address whose second line would take 23 units", CustImportKind(),
         "a,ｶ,1,," + a21 + yoshi + i20 + "Z,,,",
         "1行目の住所が44文字を超えています。(" + a21 + yoshi + i20 + "Z)" + kStop},
        {"the same address one character shorter", CustImportKind(), "a,ｶ,1,," + a21 + yoshi + i20 + ",,,", ""},
        {"a pair that ends the first line", CustImportKind(), "a,ｶ,1,," + QString(20, u'あ') + yoshi + QString(22, u'い') + ",,,",
         ""},
        {"a pair at the end of 44 units", CustImportKind(), "a,ｶ,1,," + QString(42, u'あ') + smile + ",,,", ""},
        {"a customer name of 29 characters and a pair", CustImportKind(), QString(29, u'名') + smile + ",ｶ,1,,,,,",
         "1行目の顧客名が30文字を超えています。(" + QString(29, u'名') + smile + ")" + kStop},
        {"a goods name of 28 characters and a pair", GoodsImportKind(), QString(28, u'品') + smile + ",,,1", ""},
        {"a goods note of 49 characters and a pair", GoodsImportKind(), "a," + QString(49, u'摘') + yoshi + ",,1",
         "1行目の摘要が50文字を超えています。(" + QString(49, u'摘') + yoshi + ")" + kStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QStringList> rows{c.kind.parse(c.line)};
        QString msg;
        EXPECT_EQ(CsvImportCheckRows(c.kind, rows, false, msg), c.message.isEmpty() ? -1 : 0);
        EXPECT_EQ(msg, c.message);
    }
}

// The file as a user saved it (UTF-8 with a byte-order mark): the import
// stops at the check with the address's message.
TEST(CsvImportFile, AnAddressTheTwoLinesCannotHoldRefusesItsRow) {
    test::TempDir d;
    const QString path = QString::fromStdString(d.str()) + "/imp_cust_utf8.csv";
    const QString address = QString(21, u'あ') + QString::fromUtf8("𠮷") + QString(20, u'い') + "Z";
    test::WriteFile(path, "\xEF\xBB\xBF" +
                              QString::fromUtf8("𠮷野家😀,ﾖｼﾉﾔ,15,100-0003,%1,03-0000-0000,,\r\n").arg(address).toUtf8());
    QList<QStringList> rows;
    ASSERT_TRUE(CsvImportReadFile(path, CustImportKind(), rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][4], address);
    QString msg;
    EXPECT_EQ(CsvImportCheckRows(CustImportKind(), rows, false, msg), 0);
    EXPECT_EQ(msg, "1行目の住所が44文字を超えています。(" + address + ")" + kStop);
}

class CsvImportRunTest : public test::DataRootFixture {
protected:
    QList<QStringList> Rows(const CsvImportKind& k, const QStringList& lines) {
        QList<QStringList> rows;
        for (const QString& l : lines) rows << k.parse(l);
        return rows;
    }
    QString Row(const QString& sql) { return Scalar(sql); }
};

TEST_F(CsvImportRunTest, CustomersGoInAsNewRows) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (56, 'existing')");
    auto rows = Rows(CustImportKind(),
                     {"髙橋建設,ﾀｶﾊｼｹﾝｾﾂ,30日,123-4567,東京都千代田区千代田一丁目一番一号サンプルビル十階,03-1,03-2,a@b.jp",
                      "山田工務店,,5,,,,,"});
    QString msg;
    ASSERT_EQ(CsvImportCheckRows(CustImportKind(), rows, false, msg), -1) << msg.toStdString();
    const int first = NewIDGet("Master_Cust");
    ASSERT_EQ(first, 57);
    int lastProgress = 0;
    EXPECT_EQ(CsvImportRun(DBConnectString, CustImportKind(), rows, first, {}, [&](int n) { lastProgress = n; }),
              CsvImportResult::OK);
    EXPECT_EQ(lastProgress, 2);
    EXPECT_EQ(Row("select CM_CODE || '|' || CM_NAME || '|' || CM_KANA || '|' || CM_SHIMEBI || '|' || CM_POSTNO || '|' || "
                  "CM_ADS1 || '|' || CM_ADS2 || '|' || CM_MAIL || '|' || CM_TORIHIKIJOUKYOU_IKBN || '|' || "
                  "CM_NYUKINYOTEIMM || '|' || CM_TAK_ATENA1 from MASTER_CUST where CM_ID = 57"),
              "57|髙橋建設|ﾀｶﾊｼｹﾝｾﾂ|99|123-4567|東京都千代田区千代田一丁目一番一号サンプルビ|ル十階|a@b.jp|1||");
    EXPECT_EQ(Row("select CM_CODE || '|' || CM_KANA || '|' || CM_SHIMEBI || '|' || CM_ADS2 from MASTER_CUST where CM_ID = 58"),
              "58|ｿﾉﾀ|5|");
    EXPECT_EQ(Row("select count(*) from MASTER_CUST where CM_MEMO is not null"), "2");
}

// An address with a pair where its first line ends goes into the two lines
// whole: the pair moves to the second line, and nothing is lost.
TEST_F(CsvImportRunTest, AnAddressWithAPairGoesIntoTheTwoLinesWhole) {
    const QString line1(21, u'あ');
    const QString line2 = QString::fromUtf8("𠮷") + QString(20, u'い');
    auto rows = Rows(CustImportKind(), {"𠮷野家,ﾖｼﾉﾔ,15,100-0003," + line1 + line2 + ",03-0000-0000,,"});
    QString msg;
    ASSERT_EQ(CsvImportCheckRows(CustImportKind(), rows, false, msg), -1) << msg.toStdString();
    ASSERT_EQ(CsvImportRun(DBConnectString, CustImportKind(), rows, 1, {}, {}), CsvImportResult::OK);
    EXPECT_EQ(Row("select CM_ADS1 from MASTER_CUST where CM_ID = 1"), line1);
    // The pair went to the second line whole; the database keeps it as "〓".
    EXPECT_EQ(Row("select CM_ADS2 from MASTER_CUST where CM_ID = 1"), QString::fromUtf8("〓") + QString(20, u'い'));
    EXPECT_EQ(Row("select CM_NAME from MASTER_CUST where CM_ID = 1"), QString::fromUtf8("〓野家"));
}

TEST_F(CsvImportRunTest, GoodsGoInWithGroupZeroInUseAndOther) {
    auto rows = Rows(GoodsImportKind(), {"a,b,c,1,000", "セメント,25kg,袋,1234.5", "釘,,箱,"});
    QString msg;
    ASSERT_EQ(CsvImportCheckRows(GoodsImportKind(), rows, false, msg), -1) << msg.toStdString();
    const int first = NewIDGet("Master_Goods");
    ASSERT_EQ(CsvImportRun(DBConnectString, GoodsImportKind(), rows, first, {}, {}), CsvImportResult::OK);
    EXPECT_EQ(Row("select list(GM_CODE || ':' || GM_NAME || ':' || GM_TEKIYOU || ':' || GM_TANI || ':' || "
                  "cast(GM_TANKA as numeric(18,1)) || ':' || GM_GMGID || GM_HAIBAN_IKBN || GM_BUNRUI_IKBN, ' ') "
                  "from (select * from MASTER_GOODS order by GM_ID)"),
              QString("%1:a:b:c:1000.0:015 %2:セメント:25kg:袋:1234.5:015 %3:釘::箱:0.0:015")
                  .arg(first)
                  .arg(first + 1)
                  .arg(first + 2));
}

// All or nothing: a row that the database refuses, a concurrent insert of
// one of the IDs, or a cancel leaves the ledger as it was.
TEST_F(CsvImportRunTest, NothingIsHalfImported) {
    auto rows = Rows(CustImportKind(), {"一,ｲﾁ,1,,,,,", "二,ﾆ,2,,,,,", "三,ｻﾝ,3,,,,,"});
    // A name too long for the ledger in the middle of the file (the checks were skipped).
    auto bad = rows;
    bad[1][0] = QString(40, u'長');
    QString why;
    EXPECT_EQ(CsvImportRun(DBConnectString, CustImportKind(), bad, 1, {}, {}, &why), CsvImportResult::Failed);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(Row("select count(*) from MASTER_CUST"), "0");

    // Another machine stores ID 2 after the first ID was taken.
    const int first = NewIDGet("Master_Cust");
    auto other = OpenSecondConnection();
    other->executeImmediate("insert into MASTER_CUST (CM_ID, CM_NAME) values (2, 'other machine')");
    EXPECT_EQ(CsvImportRun(DBConnectString, CustImportKind(), rows, first, {}, {}), CsvImportResult::Failed);
    EXPECT_EQ(Row("select list(CM_NAME) from MASTER_CUST"), "other machine");

    // Cancelled before the third row.
    int asked = 0;
    EXPECT_EQ(CsvImportRun(DBConnectString, CustImportKind(), rows, 10, [&] { return ++asked == 3; }, {}),
              CsvImportResult::Cancelled);
    EXPECT_EQ(Row("select count(*) from MASTER_CUST"), "1");
    // No session: nothing.
    EXPECT_EQ(CsvImportRun(root() + "missing.fdb", CustImportKind(), rows, 10, {}, {}), CsvImportResult::Failed);
}

}  // namespace
