// The report table, the dispatch and the preview's status text.
#include "core/Messages.h"
#include "printing/PrevSub.h"
#include "tests/support/PrintPageTexts.h"

#include <gtest/gtest.h>

using namespace dovra;

namespace {
using test::fixed;

TPrintRequest Request(int no, int style = -1) {
    TPrintRequest r;
    r.PrintReportNo = no;
    r.Style = style;
    return r;
}
}  // namespace

TEST(PrevSub, ReportTableInDispatchOrder) {
    QList<int> numbers;
    for (const TReportEntry& e : ReportTable()) numbers << e.no;
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 19, 6, 18, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 26,
                                   29, 27, 28, 30}));
    // Only the invoice and label layouts and samples report a failure.
    for (const TReportEntry& e : ReportTable()) {
        const bool message = e.no <= 5 || e.no == 19;
        EXPECT_EQ(e.onFalse == OnLayoutFalse::ErrorMessage, message) << e.no;
    }
    // The job ledgers of the ticked jobs say that a job was deleted instead of an empty preview.
    ASSERT_NE(FindReport(29), nullptr);
    EXPECT_EQ(FindReport(29)->onFalse, OnLayoutFalse::MessageNoPreview);
    EXPECT_EQ(FindReport(29)->falseMessage, QStringLiteral("選択したデータは他のユーザーによって削除されました。"));
    EXPECT_EQ(FindReport(23), nullptr);
    // The subsystems' layouts are in their lines (installed by the test program's main).
    ASSERT_NE(FindReport(15), nullptr);
    EXPECT_EQ(FindReport(15)->styles.size(), 3);
    for (int no : {20, 21, 22, 26, 29}) EXPECT_TRUE(static_cast<bool>(FindReport(no)->layout)) << no;
    // A layout for a number the table does not list is a programming error, not a new report.
    EXPECT_THROW(SetReportLayout(23, [](PrintCanvas&, const TPrintRequest&) { return true; }), std::logic_error);
    EXPECT_EQ(FindReport(23), nullptr);
    ASSERT_NE(FindReport(18), nullptr);
    EXPECT_TRUE(static_cast<bool>(FindReport(18)->layout));
}

TEST(PrevSub, NumbersWithoutLayoutDrawNothingAndSayNothing) {
    RecordingMessages msgs;
    struct Case { int no; int style; DispatchResult result; } cases[] = {
        // payment notices: a style outside the three
        {15, 3, DispatchResult::NoLayout}, {15, -1, DispatchResult::NoLayout}, {23, -1, DispatchResult::NoReport}, {24, -1, DispatchResult::NoReport},
        {25, -1, DispatchResult::NoReport}, {0, -1, DispatchResult::NoReport},   {99, -1, DispatchResult::NoReport},
        // the invoice list's style combo without a selection, or out of range
        {1, -1, DispatchResult::NoLayout},  {1, 3, DispatchResult::NoLayout},
    };
    for (const auto& c : cases) {
        PrintCanvas prev(&fixed);
        EXPECT_EQ(DispatchReport(prev, Request(c.no, c.style)), c.result) << c.no;
        EXPECT_EQ(prev.pageCount(), 0) << c.no;
        EXPECT_FALSE(prev.shown()) << c.no;
    }
    EXPECT_TRUE(msgs.all.isEmpty());
}

TEST(PrevSub, LedgerReportsDrawAndShow) {
    RecordingMessages msgs;
    for (int no : {6, 7, 8, 9, 18}) {
        PrintCanvas prev(&fixed);
        EXPECT_EQ(DispatchReport(prev, Request(no)), DispatchResult::Drawn) << no;
        EXPECT_EQ(prev.pageCount(), 1) << no;
        EXPECT_TRUE(prev.shown()) << no;
    }
    EXPECT_TRUE(msgs.all.isEmpty());
}

TEST(PrevSub, AFailedLayoutShowsTheErrorMessageOnlyWhereTheTableSaysSo) {
    int calls = 0;
    auto failing = [&calls](PrintCanvas&, const TPrintRequest&) {
        ++calls;
        return false;
    };
    auto drawing = [](PrintCanvas& prev, const TPrintRequest& r) {
        PrintDocScope doc(prev);
        prev.textOut(0, 0, QString::number(r.Style));
        return true;
    };
    const QList<TReportEntry> table = {
        {1, OnLayoutFalse::ErrorMessage, {}, {drawing, failing}},
        {4, OnLayoutFalse::ErrorMessage, failing, {}},
        {6, OnLayoutFalse::Ignore, failing, {}},
    };
    RecordingMessages msgs;
    PrintCanvas prev(&fixed);
    EXPECT_EQ(DispatchReport(prev, Request(6), table), DispatchResult::Failed);
    EXPECT_TRUE(msgs.all.isEmpty());
    EXPECT_EQ(DispatchReport(prev, Request(4), table), DispatchResult::Failed);
    EXPECT_EQ(msgs.messages,
              QStringList{"エラーが発生しました。アプリケーションを再起動してからもう一度実行してください。"});
    EXPECT_EQ(DispatchReport(prev, Request(1, 1), table), DispatchResult::Failed);
    EXPECT_EQ(msgs.messages.size(), 2);
    EXPECT_EQ(DispatchReport(prev, Request(1, 0), table), DispatchResult::Drawn);
    EXPECT_EQ(prev.document().pages[0].ops[0].text, "0");
    EXPECT_EQ(calls, 3);

    // An exception of a layout reaches the caller.
    const QList<TReportEntry> throwing = {{2, OnLayoutFalse::ErrorMessage,
                                           [](PrintCanvas&, const TPrintRequest&) -> bool {
                                               throw std::runtime_error("printer");
                                           },
                                           {}}};
    EXPECT_THROW(DispatchReport(prev, Request(2), throwing), std::runtime_error);
}

TEST(PrevSub, StatusTextAndFailureText) {
    EXPECT_EQ(PreviewStatusText("請求書　A4（縦)", 2, 3), "請求書　A4（縦)        2 ／ 全 3 頁");
    EXPECT_EQ(PreviewStatusText("A4（縦)", 10, 12), "A4（縦)        10 ／ 全 12 頁");
    EXPECT_EQ(PrintFailureText(PrinterRightsMessage, "出力先を開けません。"),
              "管理者権限の必要なプリンターでは処理できません。\r\n他のプリンターを設定してください。\r\n\r\n"
              "原因：出力先を開けません。");
    EXPECT_EQ(PrintFailureText("", "x"), "印刷できませんでした。\r\n\r\n原因：x");
    EXPECT_EQ(PrintFailureText("", ""), "印刷できませんでした。");
}
