// A field of figures (an amount, a price, a rate, a count) takes what an
// input method types in full width as half width, however it goes in and
// whichever set-up routine made it one; a field of text keeps it.
#include "core/ui/EntryFields.h"
#include "core/ui/VTFuncUI.h"
#include "platform/ui/WholeCharLimit.h"
#include "tests/support/PutText.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace dovra;

namespace {

}  // namespace

TEST(FigureFieldsTest, FullWidthFiguresAreTakenInHalfWidthInEveryFieldOfFigures) {
    const std::map<std::string, std::function<void(QLineEdit*)>> setUps{
        {"amount", [](QLineEdit* e) { SetupAmountField(QStringLiteral("消費税額："), e, 14, QStringLiteral("C")); }},
        {"amount limit", [](QLineEdit* e) { SetAmountLimit(e, 9); }},
        {"integer", [](QLineEdit* e) { SetupEditField(QStringLiteral("伝票番号："), e, 9, QStringLiteral("Integer")); }},
        {"bound rate",
         [](QLineEdit* e) {
             SetupBoundField({e, QStringLiteral("消費税率：数値入力"), 5, QStringLiteral("C"), kHintAsIs | kFigures});
         }},
        {"figures, then a typed limit",
         [](QLineEdit* e) {
             SetFigureField(e);
             SetTypedMaxLength(e, 9);
         }},
        {"plain, figures", [](QLineEdit* e) { e->setMaxLength(9); SetFigureField(e); }},
        {"text", [](QLineEdit* e) { SetupEditField(QStringLiteral("品名："), e, 20, QStringLiteral("H")); }},
    };
    const struct {
        const char* setUp;
        test::PutHow how;
        const char* typed;
        const char* shown;
        bool figures;
    } cases[] = {
        {"amount", test::PutHow::InputMethod, "４９６０７５", "496075", true},
        {"amount", test::PutHow::Key, "－１，２００", "-1,200", true},
        {"amount", test::PutHow::Paste, "１７５００", "17500", true},
        {"amount limit", test::PutHow::InputMethod, "６００１．５", "6001.5", true},
        {"integer", test::PutHow::Key, "１２３", "123", true},
        {"bound rate", test::PutHow::InputMethod, "８．５", "8.5", true},
        {"bound rate", test::PutHow::Key, "−３", "-3", true},
        {"figures, then a typed limit", test::PutHow::InputMethod, "６００２", "6002", true},
        {"plain, figures", test::PutHow::Paste, "１２ａ", "12a", true},
        // Not a number field: its text stays as typed.
        {"text", test::PutHow::InputMethod, "４９６０７５", "４９６０７５", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setUp) + " / " + c.typed);
        auto e = std::make_unique<QLineEdit>();
        setUps.at(c.setUp)(e.get());
        EXPECT_EQ(IsFigureField(e.get()), c.figures);
        test::PutText(e.get(), c.how, QString::fromUtf8(c.typed), true);
        EXPECT_EQ(e->text().toStdString(), c.shown);
    }
}

// The caret stays after what was typed, also in the middle of the text, and
// a text the program puts there is taken in half width too.
TEST(FigureFieldsTest, CaretStaysAndTheProgramsTextIsTakenInHalfWidth) {
    QLineEdit e;
    SetAmountLimit(&e, 9);
    e.setText(QStringLiteral("1500"));
    e.setCursorPosition(2);
    test::PutText(&e, test::PutHow::InputMethod, QStringLiteral("０"), true);
    EXPECT_EQ(e.text(), QStringLiteral("15000"));
    EXPECT_EQ(e.cursorPosition(), 3);
    e.setText(QStringLiteral("２，５００"));
    EXPECT_EQ(e.text(), QStringLiteral("2,500"));
    // A field made one with full-width text already in it.
    QLineEdit f;
    f.setText(QStringLiteral("８"));
    SetFigureField(&f);
    EXPECT_EQ(f.text(), QStringLiteral("8"));
}
