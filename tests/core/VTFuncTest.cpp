#include "core/MECSUtils.h"
#include "core/UBRA_DataControl.h"
#include "core/VTFunc.h"
#include "tests/support/Values.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <chrono>

using namespace dovra;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(VTFuncConvert, SafeStrToIntAndNormalize) {
    struct Case { const char* text; int def; int want; };
    const Case cases[] = {
        {"", 5, 5}, {"12a", -1, -1}, {"42", 0, 42}, {" -7 ", 0, -7}, {"+3", 0, 3},
        {"1,000", 9, 9}, {"2147483648", 1, 1}, {"-2147483648", 0, INT32_MIN}, {"1.5", 4, 4}, {"-", 6, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeStrToInt(Q(c.text), c.def), c.want) << c.text;
    EXPECT_EQ(NormalizeIntStr("007"), "7");
    EXPECT_EQ(NormalizeIntStr(" 12 "), "12");
    EXPECT_EQ(NormalizeIntStr("-0"), "0");
    EXPECT_EQ(NormalizeIntStr("x1"), "x1");
}

TEST(VTFuncConvert, CurrencyAndFloat) {
    EXPECT_EQ(SafeStrToCurr("1,000", test::Money("7")), test::Money("7"));  // separators are refused
    EXPECT_EQ(SafeStrToCurr("-12.3456", test::Money("0")), test::Money("-12.3456"));
    EXPECT_EQ(SafeStrToCurr("", test::Money("3")), test::Money("3"));
    EXPECT_EQ(SafeStrToCurr("abc", test::Money("3")), test::Money("3"));
    EXPECT_EQ(SafeCurrToStr("なし", test::Money("0")), Q("なし"));
    EXPECT_EQ(SafeCurrToStr("", test::Money("1.5")), "1.5");
    EXPECT_EQ(SafeCurrToStr("", test::Money("-1200")), "-1200");
    EXPECT_DOUBLE_EQ(SafeStrToFloat("2.5", 0), 2.5);
    EXPECT_DOUBLE_EQ(SafeStrToFloat("x", -1), -1);
}

TEST(VTFuncConvert, Dates) {
    EXPECT_EQ(SafeStrToDate("2024/02/29", DateTime()), test::Ymd(2024, 2, 29));
    EXPECT_EQ(SafeStrToDate("2023/02/29", test::Ymd(2000, 1, 1)), test::Ymd(2000, 1, 1));
    EXPECT_EQ(SafeStrToDate("", test::Ymd(2000, 1, 1)), test::Ymd(2000, 1, 1));
    EXPECT_EQ(SafeStrToDate("2024/01/02 10:00", test::Ymd(2000, 1, 1)), test::Ymd(2000, 1, 1));
    EXPECT_EQ(SafeStrToDateTime("2024/01/02 10:30:15", DateTime()), *DateTime::fromYMDHMS(2024, 1, 2, 10, 30, 15));
    EXPECT_EQ(SafeStrToDateTime("junk", test::Ymd(2000, 1, 1)), test::Ymd(2000, 1, 1));
}

// A date on or before 1899-12-30 would be stored as a date that shows as
// empty (or before it): the default comes back instead.
TEST(VTFuncConvert, AncientDatesGiveTheDefault) {
    const DateTime def = test::Ymd(2000, 1, 1);
    const struct { const char* text; DateTime want; } cases[] = {
        {"1899/12/30", def},
        {"1899/12/29", def},
        {"0001/01/01", def},
        {"024/1/1", def},  // three digits are a year as written
        {"1899/12/31", test::Ymd(1899, 12, 31)},
        {"1900/01/01", test::Ymd(1900, 1, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeStrToDate(c.text, def), c.want) << c.text;
        EXPECT_EQ(SafeStrToDateTime(c.text, def), c.want) << c.text;
    }
    EXPECT_EQ(SafeStrToDateTime("1899/12/30 12:00", def), def);
    EXPECT_EQ(SafeStrToDateTime("1899/12/31 12:00:00", def), *DateTime::fromYMDHMS(1899, 12, 31, 12, 0, 0));
}

TEST(VTFuncConvert, TwoDigitYearsLieWithinFiftyYearsOfToday) {
    const struct { int yy, current, want; } cases[] = {
        {24, 2026, 2024}, {0, 2026, 2000}, {75, 2026, 2075}, {76, 2026, 1976}, {99, 2026, 1999},
        {24, 2080, 2124}, {29, 2080, 2129}, {30, 2080, 2030}, {50, 2000, 1950}, {49, 2000, 2049},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandTwoDigitYear(c.yy, c.current), c.want) << c.yy << " in " << c.current;
    // Whatever today is (until 2073), "24/1/1" is 2024/01/01.
    EXPECT_EQ(SafeStrToDate("24/1/1", DateTime()), test::Ymd(2024, 1, 1));
    EXPECT_EQ(SafeStrToDate("24-01-02", DateTime()), test::Ymd(2024, 1, 2));
    EXPECT_EQ(SafeStrToDate("5/3/4", DateTime()), test::Ymd(2005, 3, 4));
    EXPECT_EQ(SafeStrToDateTime("24/1/1 09:30", DateTime()), *DateTime::fromYMDHMS(2024, 1, 1, 9, 30, 0));
    EXPECT_EQ(SafeStrToDate("0024/1/1", test::Ymd(2000, 1, 1)), test::Ymd(2000, 1, 1));  // four digits are a year as written
    EXPECT_EQ(SafeDateToStr(DateTime()), "");
    EXPECT_EQ(SafeDateToStr(test::Ymd(2025, 3, 4)), "2025/03/04");
    EXPECT_EQ(SafeDateTimeToStr(DateTime()), "");
    EXPECT_EQ(SafeDateTimeToStr(test::Ymd(2025, 3, 4)), "2025/03/04");
    EXPECT_EQ(SafeDateTimeToStr(*DateTime::fromYMDHMS(2025, 3, 4, 9, 5, 7)), "2025/03/04 09:05:07");
}

TEST(VTFuncFormat, Numbers) {
    EXPECT_EQ(FormatIntComma(0), "0");
    EXPECT_EQ(FormatIntComma(-1234), "-1,234");
    EXPECT_EQ(FormatIntComma(1234567), "1,234,567");
    EXPECT_EQ(FormatIntComma(999), "999");
    EXPECT_EQ(FormatCurrWidth("1234.5", 12, 2), "    1,234.50");
    EXPECT_EQ(FormatCurrWidth("x", 5, 0), "    0");
    EXPECT_EQ(FormatCurrWidth("-1234567", 0, 0), "-1,234,567");
    EXPECT_EQ(FormatNumStr("1234567.50", 15), "1,234,567.50");
    EXPECT_EQ(FormatNumStr("12345", 10), "12,345");
    EXPECT_EQ(FormatNumStr("-0.5", 10), "-0.5");
    EXPECT_EQ(FormatNumStr("-1234.", 10), "-1,234.");
    EXPECT_EQ(FormatNumStr("abc", 10), "abc");
    EXPECT_EQ(FormatNumStr("2,500.75", 9), "2,500.75");  // typed with separators: not 0.75
    EXPECT_EQ(FormatNumStr("-1,234.5", 9), "-1,234.5");
    // Whole numbers as the lists hold their amounts.
    for (const auto& [in, out] : std::vector<std::pair<QString, QString>>{{"0", "0"},
                                                                          {"-0", "0"},
                                                                          {"7", "7"},
                                                                          {"999", "999"},
                                                                          {"1000", "1,000"},
                                                                          {"-1000", "-1,000"},
                                                                          {"0012345", "12,345"},
                                                                          {"-999999999999", "-999,999,999,999"},
                                                                          {"123456789012345", "123,456,789,012,345"},
                                                                          {"", ""},
                                                                          {"-", "-"},
                                                                          {" 12", "12"},
                                                                          {"12 ", "12"},
                                                                          {"+12", "12"},
                                                                          {"1-2", "1-2"}})
        EXPECT_EQ(FormatNumStr(in, 9), out) << in.toStdString();
    EXPECT_EQ(LimitDecimals4("1.23456"), "   1.2346");
    EXPECT_EQ(LimitDecimals4("1.2345"), "1.2345");
    EXPECT_EQ(LimitDecimals4("12"), "12");
    // A rounding that carries to 1,000 or more stays a plain number.
    EXPECT_EQ(LimitDecimals4("999.99999"), "1000.0000");
    EXPECT_EQ(LimitDecimals4("123456.78901"), "123456.7890");
}

TEST(VTFuncFormat, ZeroPad) {
    struct Case { const char* text; int digits; const char* want; };
    const Case cases[] = {
        {"5", 2, "05"}, {"-5", 3, "-005"}, {"123", 2, "123"}, {"-0", 3, "000"},
        {"7", 10, "7"}, {"7", 0, "7"}, {"1a", 3, "1a"}, {"", 3, ""}, {"42", 9, "000000042"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.text, c.digits), Q(c.want)) << c.text << " " << c.digits;
}

TEST(VTFuncRounding, RoundYenByCode) {
    struct Case { int mode; const char* in; const char* want; };
    const Case cases[] = {
        {1, "100.5", "101"}, {1, "-100.5", "-101"}, {1, "2.4", "2"}, {1, "-2.4", "-2"}, {1, "2.5", "3"},
        {1, "-2.5", "-3"}, {1, "-0.5", "-1"}, {1, "0.4999", "0"},
        {2, "100.0001", "101"}, {2, "-100.9", "-100"}, {2, "100", "100"}, {2, "-0.5", "0"}, {2, "0.0001", "1"},
        {3, "99.99", "99"}, {3, "-99.99", "-99"}, {3, "5", "5"},
        {0, "12.9", "12"}, {9, "-12.9", "-12"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundYen(c.mode, test::Money(c.in)), test::Money(c.want)) << c.mode << " " << c.in;
    for (int mode : {0, 1, 2, 3}) EXPECT_TRUE(RoundYen(mode, Currency()).isZero());
}

TEST(VTFuncCalendar, WarekiEraBoundaries) {
    struct Case { int y, m, d; const char* era; const char* year; const char* text; const char* weekday; };
    const Case cases[] = {
        {1926, 12, 24, "", "", "年12月24日", "金曜日"},
        {1926, 12, 25, "昭和", "1", "昭和1年12月25日", "土曜日"},
        {1989, 1, 7, "昭和", "64", "昭和64年1月7日", "土曜日"},
        {1989, 1, 8, "平成", "元", "平成元年1月8日", "日曜日"},
        {2019, 4, 30, "平成", "31", "平成31年4月30日", "火曜日"},
        {2019, 5, 1, "令和", "元", "令和元年5月1日", "水曜日"},
        {2024, 2, 29, "令和", "6", "令和6年2月29日", "木曜日"},
        {3000, 12, 31, "令和", "982", "令和982年12月31日", "水曜日"},
        {3001, 1, 1, "", "", "年1月1日", "木曜日"},
    };
    for (const auto& c : cases) {
        QString era, year, month, day, text, wd;
        WarekiGet(test::Ymd(c.y, c.m, c.d), era, year, month, day, text, wd);
        EXPECT_EQ(era, Q(c.era)) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(year, Q(c.year)) << c.y;
        EXPECT_EQ(text, Q(c.text)) << c.y;
        EXPECT_EQ(wd, Q(c.weekday)) << c.y;
        EXPECT_EQ(month.size(), 2);
        EXPECT_EQ(day.size(), 2);
    }
    QString era = "x", year = "x", month = "x", day = "x", text = "x", wd = "x";
    WarekiGet(DateTime(), era, year, month, day, text, wd);
    EXPECT_TRUE(era.isEmpty() && year.isEmpty() && month.isEmpty() && day.isEmpty() && text.isEmpty() && wd.isEmpty());
}

TEST(VTFuncCalendar, DaysAndMonths) {
    EXPECT_EQ(DayOfWeekName(1, test::Ymd(2026, 3, 1)), "SUN");
    EXPECT_EQ(DayOfWeekName(2, test::Ymd(2026, 3, 1)), Q("日"));
    EXPECT_EQ(DayOfWeekName(0, test::Ymd(2026, 3, 7)), Q("土"));
    EXPECT_EQ(MonthDays(test::Ymd(2100, 2, 1)), 28);
    EXPECT_EQ(MonthDays(test::Ymd(2000, 2, 10)), 29);
    EXPECT_EQ(MonthDays(test::Ymd(2024, 2, 29)), 29);
    EXPECT_EQ(MonthDays(test::Ymd(2023, 2, 1)), 28);
    EXPECT_EQ(MonthDays(test::Ymd(2023, 4, 1)), 30);
    EXPECT_EQ(MonthDays(test::Ymd(2023, 12, 1)), 31);
    EXPECT_EQ(DayCount(test::Ymd(2024, 3, 1), test::Ymd(2024, 3, 1)), 1);
    EXPECT_EQ(DayCount(test::Ymd(2024, 3, 1), test::Ymd(2024, 2, 1)), 30);
    DateTime f, l;
    GetMonthRange(test::Ymd(2025, 12, 15), f, l);
    EXPECT_EQ(f, test::Ymd(2025, 12, 1));
    EXPECT_EQ(l, test::Ymd(2025, 12, 31));
    GetMonthRange(test::Ymd(2024, 2, 29), f, l);
    EXPECT_EQ(f, test::Ymd(2024, 2, 1));
    EXPECT_EQ(l, test::Ymd(2024, 2, 29));
}

TEST(VTFuncKana, WidthAndKana) {
    EXPECT_EQ(ZenDigitToHan(Q("１２３ａ4")), Q("123ａ4"));
    EXPECT_EQ(HiraToKata(Q("がっこう ぁゔゟ")), Q("ガッコウ ァゔゟ"));  // U+3094 and above stay
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"ガ", "ｶﾞ"}, {"パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"}, {"ヴァイオリン", "ｳﾞｧｲｵﾘﾝ"}, {"ダヂヅデド", "ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ"},
        {"カブシキガイシャ　ヤマダ", "ｶﾌﾞｼｷｶﾞｲｼｬ ﾔﾏﾀﾞ"}, {"ＡＢＣ１２３！＠", "ABC123!@"}, {"コーヒー・「ア」。、", "ｺｰﾋｰ･｢ｱ｣｡､"},
        {"ひらがな漢字", "ひらがな漢字"}, {"ｱｲｳabc", "ｱｲｳabc"}, {"ヲン", "ｦﾝ"}, {"ッャュョ", "ｯｬｭｮ"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHalfWidth(Q(c.in)), Q(c.want)) << c.in;
    EXPECT_EQ(ToHalfWidth(HiraToKata(Q("やまだ たろう"))), Q("ﾔﾏﾀﾞ ﾀﾛｳ"));
    // The result never exceeds 1023 characters, and a voiced kana is not cut in half.
    EXPECT_EQ(ToHalfWidth(QString(2000, QChar(u'Ａ'))).size(), 1023);
    const QString longVoiced = ToHalfWidth(QString(600, QChar(u'ガ')));
    EXPECT_EQ(longVoiced.size(), 1022);
    EXPECT_TRUE(longVoiced.endsWith(Q("ｶﾞ")));
}

TEST(VTFuncText, SplitByWidth) {
    QStringList parts;
    SplitByWidth(QString(50, u'あ'), 22, parts, 3);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].size(), 22);
    EXPECT_EQ(parts[1].size(), 22);
    EXPECT_EQ(parts[2].size(), 6);
    SplitByWidth(QString(80, u'a'), 22, parts, 3);  // beyond Count is dropped
    EXPECT_EQ(parts[2].size(), 22);
    SplitByWidth("abc", 22, parts, 3);
    EXPECT_EQ(parts, QStringList({"abc", "", ""}));
    // A surrogate pair at the cut moves whole into the next piece.
    const QString pair = QString::fromUcs4(U"\U00020B9F");
    SplitByWidth(QString("a") + pair + "bc", 2, parts, 3);
    EXPECT_EQ(parts, QStringList({"a", pair, "bc"}));
}

TEST(VTFuncText, SplitToListAndOthers) {
    struct Case { const char* text; QStringList want; };
    const Case cases[] = {
        {"", {}}, {"a,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"abc", {"abc"}},
    };
    QStringList list{"old"};
    for (const auto& c : cases) {
        SplitToList(c.text, ",", list);
        EXPECT_EQ(list, c.want) << c.text;
    }
    SplitToList("a::b", "::", list);
    EXPECT_EQ(list, QStringList({"a", "b"}));

    QString head, tail;
    SplitAtDigit(Q("東京都千代田区丸の内１－２"), head, tail);
    EXPECT_EQ(head, Q("東京都千代田区丸の内"));
    EXPECT_EQ(tail, Q("１－２"));
    SplitAtDigit(Q("大阪市北区3-1"), head, tail);
    EXPECT_EQ(tail, "3-1");
    SplitAtDigit(Q("番地なし"), head, tail);
    EXPECT_EQ(head, Q("番地なし"));
    EXPECT_TRUE(tail.isEmpty());

    EXPECT_EQ(TrimLeftZen(Q(" 　 abc 　")), Q("abc 　"));
    EXPECT_EQ(TrimLeftZen(Q("\tabc")), Q("\tabc"));
    EXPECT_EQ(RemoveAll("1,234,567", ","), "1234567");
}

TEST(VTFuncCheck, MailAddress) {
    struct Case { const char* text; bool allowEmpty; bool want; };
    const Case cases[] = {
        {"", true, true}, {"", false, false}, {"taro.yamada@example.co.jp", false, true},
        {"a_b-c@mail-host.example.com", false, true}, {"user@localhost", false, false}, {"@example.com", false, false},
        {"user@example.c", false, false}, {"user@example.museum", false, true}, {"user@example.travel", false, true},
        {"user name@example.com", false, false}, {"ユーザー@example.com", false, false}, {"USER@EXAMPLE.COM", false, true},
        {"user@example.com\n", false, false}, {"user@@example.com", false, false}, {"user@example..com", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckMailAddress(Q(c.text), c.allowEmpty), c.want) << c.text;
}

TEST(VTFuncCheck, XorBytesIsReversible) {
    const QByteArray plain("p@ssw0rd\x01\xff", 10);
    QByteArray scrambled, back;
    EXPECT_TRUE(XorBytes(plain, scrambled, plain.size(), "key"));
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), static_cast<unsigned char>('p' ^ 'k'));
    EXPECT_EQ(static_cast<unsigned char>(scrambled[3]), static_cast<unsigned char>('s' ^ 'k'));  // key restarts
    EXPECT_NE(scrambled, plain);
    EXPECT_TRUE(XorBytes(scrambled, back, scrambled.size(), "key"));
    EXPECT_EQ(back, plain);
    // Only the low byte of a key character counts.
    QByteArray wide;
    XorBytes(QByteArray("A"), wide, 1, Q("あ"));  // U+3042: low byte 0x42
    EXPECT_EQ(static_cast<unsigned char>(wide[0]), 'A' ^ 0x42);
}

// Timed by a clock of the test's own, not by what WaitMs reports.
TEST(VTFuncCheck, WaitMsWaitsAtLeast) {
    const auto t0 = std::chrono::steady_clock::now();
    const int reported = WaitMs(30);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    EXPECT_GE(waited.count(), 30);
    EXPECT_GE(reported, 30);
    EXPECT_LE(reported, waited.count());
}

TEST(VTFuncWide, HasWideChar) {
    struct Case { const char* text; const char* font; bool want; };
    const Case cases[] = {
        {"ｶﾌﾞｼｷｶﾞｲｼｬ", "Meiryo UI", false}, {"ABC", "Meiryo UI", false}, {"ABＣ", "Meiryo UI", true},
        {"\xF0\xA0\xAE\x9F", "Meiryo UI", true},  // U+20B9F, CJK extension B
        {"ｱ①", "Meiryo UI", true}, {"ｱ①", "Arial", false},  // ① is ambiguous
        {"漢", "Arial", true}, {"\u20A9", "Meiryo UI", false}, {"", "Meiryo UI", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasWideChar(Q(c.text), Q(c.font)), c.want) << c.text << " " << c.font;
    // An unpaired surrogate is dropped, not taken as wide.
    EXPECT_FALSE(HasWideChar(QString(QChar(0xD840)) + "a", "Meiryo UI"));
}

TEST(VTFuncWide, EastAsianWidthTable) {
    using namespace MECSUtils;
    struct Case { char32_t cp; int cls; };
    const Case cases[] = {
        {0x41, EawNa}, {0x20A9, EawH}, {0x3000, EawF}, {0xFF01, EawF}, {0xFF60, EawF}, {0xFF61, EawH},
        {0xFFDC, EawH}, {0x4E00, EawW}, {0x9FC3, EawW}, {0x1100, EawW}, {0x20000, EawW}, {0x2FFFD, EawW},
        {0x3FFFD, EawW}, {0xE000, EawA}, {0xF8FF, EawA}, {0xE0100, EawA}, {0xE01EF, EawA}, {0xF0000, EawN},
        {0x10FFFF, EawN}, {0x00A1, EawA}, {0x2460, EawA}, {0x00C0, EawN},
    };
    for (const auto& c : cases) EXPECT_EQ(EastAsianWidthOf(c.cp), c.cls) << std::hex << uint32_t(c.cp);
    EXPECT_TRUE(IsFarEastCharset(128));
    EXPECT_FALSE(IsFarEastCharset(0));
    const QString s = QString("a") + QString::fromUcs4(U"\U00020B9F") + QChar(0xDC00) + "b";
    EXPECT_EQ(CodePointCount(s), 3);  // the stray low surrogate is not counted
    auto ucs = ToUCS4Array(s);
    EXPECT_EQ(ucs, (std::vector<char32_t>{U'a', 0x20B9F, U'b', 0}));
    EXPECT_TRUE(IsWideCharAt(s, 2, false));
    EXPECT_FALSE(IsWideCharAt(s, 1, true));
    EXPECT_FALSE(IsWideCharAt(s, 0, true));
    EXPECT_FALSE(IsWideCharAt(s, 4, true));
    EXPECT_TRUE(IsWideCharAt(Q("①"), 1, true));
    EXPECT_FALSE(IsWideCharAt(Q("①"), 1, false));
}

TEST(VTFuncZoom, TruncatingArithmetic) {
    const int saved = ZoomRate;
    ZoomRate = 125;
    EXPECT_EQ(ZoomValue(10), 12);
    EXPECT_EQ(UnzoomValue(12), 9);
    EXPECT_EQ(ZoomValue(-10), -12);
    ZoomRate = 100;
    EXPECT_EQ(ZoomValue(37), 37);
    EXPECT_EQ(UnzoomValue(37), 37);
    ZoomRate = 150;
    EXPECT_EQ(UnzoomValue(10), 6);
    ZoomRate = saved;
}
