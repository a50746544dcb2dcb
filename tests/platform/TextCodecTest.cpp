#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace dovra;

TEST(TextCodec, Cp932RoundTripOfWindowsCharacters) {
    struct Case { const char* text; QByteArray bytes; };
    const Case cases[] = {
        {"①", QByteArray("\x87\x40")},       // NEC special
        {"～", QByteArray("\x81\x60")},       // U+FF5E, not the wave dash
        {"－", QByteArray("\x81\x7C")},       // U+FF0D
        {"髙", QByteArray("\xFB\xFC")},       // IBM extension
        {"ｱ", QByteArray("\xB1")},
        {"ABC漢字", QByteArray("ABC\x8A\xBF\x8E\x9A")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        bool lossless = false;
        const QByteArray b = ToCp932(text, &lossless);
        EXPECT_TRUE(lossless) << c.text;
        EXPECT_EQ(b, c.bytes) << c.text;
        EXPECT_EQ(FromCp932(b), text) << c.text;
    }
    EXPECT_TRUE(IsCp932Safe(QString::fromUtf8("①～－髙")));
}

TEST(TextCodec, UnmappableCharactersAreReported) {
    bool lossless = true;
    // U+301C WAVE DASH and an emoji have no CP932 code.
    const QByteArray b = ToCp932(QString::fromUtf8("a\u301Cb\U0001F600c"), &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_EQ(b, QByteArray("a?b?c"));
    EXPECT_FALSE(IsCp932Safe(QString::fromUtf8("\U0001F600")));
    ToCp932("plain", &lossless);
    EXPECT_TRUE(lossless);
}

TEST(TextCodec, InvalidBytesDecodeToReplacement) {
    const QString s = FromCp932(QByteArray("a\xFF\x81 b\x1A\x85\x40"));
    EXPECT_TRUE(s.startsWith("a"));
    EXPECT_EQ(s, QString::fromUtf16(u"a\uFFFD\uFFFD b\u001A\uFFFD"));
}

TEST(TextCodec, AsciiControlCodesStayAsTheyAre) {
    // Windows keeps 0x00-0x7F unchanged; an IBM-style table would swap 1A/1C/7F.
    const QByteArray bytes("\x1A\x1C\x7F\x82\xA0", 5);
    const QString text = QString::fromUtf16(u"\u001A\u001C\u007F\u3042");
    EXPECT_EQ(FromCp932(bytes), text);
    bool lossless = false;
    EXPECT_EQ(ToCp932(text, &lossless), bytes);
    EXPECT_TRUE(lossless);
}
