#include "core/X_CSV_DOWN.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace dovra;

namespace {
QByteArray readAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

TEST(CsvDown, BytesQuotesLineBreaksAndCp932) {
    test::TempDir d;
    QString path = QString::fromStdString(d.str()) + "/顧客一覧.csv";
    QList<QStringList> grid = {
        {"ID", "コード", "顧客名", "備考"},
        {"1", "1", "髙橋建設\r\n本社", "a,b"},
        {"2", "2", "say \"hi\"", "\r\r\n\n"},
        {"3", "3", "①～－", ""},
    };
    auto cell = [&](int c, int r) { return grid[r][c]; };
    CsvResult res = CSV_Write(cell, grid.size(), {1, 2, 3}, ',', path);
    EXPECT_EQ(res.replacedChars, 0);
    QByteArray expected;
    auto cp932 = [](const char* utf8) {
        QStringEncoder e("CP932");
        return QByteArray(e.encode(QString::fromUtf8(utf8)));
    };
    expected += cp932("\"コード\",\"顧客名\",\"備考\"\r\n");
    expected += cp932("\"1\",\"髙橋建設本社\",\"a,b\"\r\n");
    expected += "\"2\",\"say \"\"hi\"\"\",\"\"\r\n";  // CR,(CR LF),LF: the joined pair goes too
    expected += cp932("\"3\",\"①～－\",\"\"\r\n");
    EXPECT_EQ(readAll(path), expected);
}

TEST(CsvDown, TitlesOnlyHeaderFooterAndUnmappable) {
    test::TempDir d;
    QString path = QString::fromStdString(d.str()) + "/x.csv";
    auto cell = [](int c, int r) { return r == 0 ? QString("T%1").arg(c) : QStringLiteral("𠮷a😀"); };
    CSV_Write(cell, 1, {0, 1}, ',', path);
    EXPECT_EQ(readAll(path), "\"T0\",\"T1\"\r\n");
    CsvResult res = CSV_Write(cell, 2, {0}, ',', path, "H", "F");
    EXPECT_EQ(res.replacedChars, 2);
    EXPECT_EQ(readAll(path), "H\r\n\"T0\"\r\n\"?a?\"\r\nF\r\n");
}

// The JIS forms of a few signs that the converter's table lacks are written
// as Windows writes them, not as "?": among them the yen sign that ￥ turns
// into in half width, so a telephone number imported with ￥ goes out again.
// What is still unmappable stays "?" and is counted.
TEST(CsvDown, SignsWindowsMapsAreWrittenAsWindowsWritesThem) {
    test::TempDir d;
    const QString path = QString::fromStdString(d.str()) + "/signs.csv";
    const struct {
        const char* name;
        const char16_t* cell;
        const char* hex;  // the bytes between the quotes
        int replaced;
    } cases[] = {
        {"wave dash", u"\u301C", "8160", 0},
        {"double vertical line", u"\u2016", "8161", 0},
        {"minus sign", u"\u2212", "817c", 0},
        {"cent sign", u"\u00A2", "8191", 0},
        {"pound sign", u"\u00A3", "8192", 0},
        {"not sign", u"\u00AC", "81ca", 0},
        {"em dash", u"\u2014", "815c", 0},
        {"yen sign", u"\u00A5", "5c", 0},
        {"overline", u"\u203E", "7e", 0},
        {"a telephone number with the yen sign", u"03\u00A51234", "30335c31323334", 0},
        {"the full-width forms as before", u"\uFF5E\uFF0D\uFFE5", "8160817c818f", 0},
        {"still unmappable", u"\u00A6\u301C", "3f8160", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cell = QString::fromUtf16(c.cell);
        const CsvResult res = CSV_Write([&](int, int) { return cell; }, 1, {0}, ',', path);
        EXPECT_EQ(res.replacedChars, c.replaced);
        EXPECT_EQ(readAll(path).toHex().toStdString(), std::string("22") + c.hex + "220d0a");
    }
}

TEST(CsvDown, ControlCharactersKeepTheirWindowsBytes) {
    // The code page keeps 0x00-0x7F unchanged; an IBM-style table would swap
    // 0x1A, 0x1C and 0x7F.
    test::TempDir d;
    QString path = QString::fromStdString(d.str()) + "/c.csv";
    const QString text = QString::fromUtf16(u"a\x1A\x1C\x7F\u9AD9");
    auto cell = [&](int, int) { return text; };
    CsvResult res = CSV_Write(cell, 1, {0}, ',', path);
    EXPECT_EQ(res.replacedChars, 0);
    EXPECT_EQ(readAll(path), QByteArray("\"a\x1A\x1C\x7F\xFB\xFC\"\r\n"));
}

TEST(CsvDown, UnwritableFileRaisesThreePartMessage) {
    test::TempDir d;
    QString dir = QString::fromStdString(d.str()) + "/ro";
    QDir().mkpath(dir);
    chmod(dir.toLocal8Bit().constData(), 0500);
    QString path = dir + "/顧客一覧.csv";
    try {
        CSV_Write([](int, int) { return QString("x"); }, 1, {0}, ',', path);
        if (geteuid() != 0) FAIL() << "expected an error";
    } catch (const CsvWriteError& e) {
        EXPECT_EQ(e.message, "顧客一覧.csv\r\nファイルの書込みが出来ません。\r\n指定したファイルを開いている場合は閉じてください。");
    }
    // A folder that does not exist fails for root too.
    EXPECT_THROW(CSV_Write([](int, int) { return QString("x"); }, 1, {0}, ',', dir + "/none/x.csv"), CsvWriteError);
    chmod(dir.toLocal8Bit().constData(), 0700);
}

TEST(CsvDown, YearLists) {
    auto d = [](int y, int m, int dd) { return *DateTime::fromYMD(y, m, dd); };
    EXPECT_EQ(YearListGet(d(2026, 1, 5), d(2026, 12, 14)), QStringList{"2026"});
    EXPECT_EQ(YearListGet(d(2023, 7, 1), d(2026, 12, 14)), (QStringList{"2026", "2025", "2024", "2023"}));
    EXPECT_TRUE(YearListGet(DateTime{}, d(2026, 12, 14)).isEmpty());
    EXPECT_TRUE(YearListGet(d(2027, 1, 1), d(2026, 12, 14)).isEmpty());
}
