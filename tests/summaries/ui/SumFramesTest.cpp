// The summary frames offscreen on the shared summary data: grid rows and
// totals as shown, the reload 500 ms after the last period change (the timer
// driven by hand), the charts filled from their models, the goods frame's
// filter with cancelled and taken picks, the hidden menu buttons and the
// job-category dialog.
#include "core/MessageTexts.h"
#include "core/Messages.h"
#include "core/ui/ScreenRegistry.h"
#include "platform/TextCodec.h"
#include "platform/ui/Colors.h"
#include "shell/ScreenTable.h"
#include "shell/menus/FRM_Menu_SUMFrame.h"
#include "summaries/ui/SumChartView.h"
#include "summaries/ui/SumFrames.h"
#include "tests/summaries/SumTestData.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/TabStops.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace dovra {
namespace {

using test::Table;

QList<QStringList> GridRows(const TSumFrame& f) {
    QList<QStringList> rows;
    const TStringGrid* g = f.SStringGrid;
    for (int r = 1; r < g->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->ColCount(); ++c) cells << g->Cells(c, r);
        rows << cells;
    }
    return rows;
}

QStringList PieSlices(const TSumChartView* v) {
    QStringList out;
    if (!v->PieSeries()) return out;
    for (QPieSlice* s : v->PieSeries()->slices()) out << s->label() + " " + QString::number(s->value(), 'f', 0);
    return out;
}

// Clicks "抽出" of `f` and answers the real save dialog with `path` once
// `meanwhile` ran in it: the name the dialog proposed, empty when none opened.
QString CsvThroughDialog(TSumFrame& f, const QString& path, const std::function<void()>& meanwhile = {}) {
    QString proposed;
    QPointer<QTimer> wait = test::WhenNewModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) {
            w->close();
            return;
        }
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        if (meanwhile) meanwhile();
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    f.CSV_SpeedButton->click();
    delete wait.data();  // nothing opened: the wait is called off
    return proposed;
}

// The lines of a CSV file as written, without the quotes.
QStringList CsvLines(const QString& path) {
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
            lines << QString(line).remove(u'"');
    return lines;
}

class SumFramesTest : public test::SumDataTest {
protected:
    void TearDown() override {
        ForgetPickers();
        TListFrame::SetSaveDialogHook({});
        SumDataTest::TearDown();
    }
};

TEST_F(SumFramesTest, RankingReloadsOnceAfterTheLastChangeAndFillsGridTotalAndPie) {
    TFRM_WK_Sum_RankFrame f(SumRankKind::Seikyu);
    f.resize(1100, 600);
    f.FormFieldClear();
    // Today's month has no invoices: the no-data row, no total, no CSV.
    EXPECT_EQ(Table(GridRows(f)), " | データはありません |  | \n");
    EXPECT_EQ(f.Label_TTLKIN->text(), "請求金額合計：");
    EXPECT_FALSE(f.HasData);
    int dialogs = 0;
    TListFrame::SetSaveDialogHook([&](const QString&) {
        ++dialogs;
        return QString();
    });
    f.CSV_SpeedButton->click();
    EXPECT_EQ(dialogs, 0);

    // Typing the period: each change restarts the 500 ms timer, nothing loads yet.
    const int before = f.LoadCount;
    f.SetMonthTexts({"2024", "04", "2024", "6"});
    EXPECT_TRUE(f.ReloadTimer->isActive());
    EXPECT_EQ(f.ReloadTimer->interval(), 500);
    EXPECT_EQ(f.LoadCount, before);
    f.ReloadTimerTimer();  // the timer fires once
    EXPECT_FALSE(f.ReloadTimer->isActive());
    EXPECT_EQ(f.LoadCount, before + 1);

    EXPECT_EQ(Table(GridRows(f)),
              "1 | 株式会社山田建設 | 495000 | 52.94\n"
              "2 | 有限会社 ABC | 220000 | 23.53\n"
              "3 | 山田建設工業株式会社 | 220000 | 23.53\n"
              "4 | 佐藤工務店 | 0 | 0.00\n"
              " | 請求金額合計 | 935000 | \n");
    EXPECT_EQ(f.Label_TTLKIN->text(), "請求金額合計：  935,000 円");
    EXPECT_TRUE(f.HasData);
    EXPECT_EQ(f.Chart1->TitleLines(), QStringList({"請求金額順位の内訳（上位10社）2024年04月－2024年6月"}));
    EXPECT_EQ(Table(PieSlices(f.Chart1)), "1位山田建設 495000\n2位 ABC 220000\n3位山田建設工 220000\n");
    EXPECT_FALSE(f.Chart1->chart()->legend()->isVisible());
    EXPECT_EQ(f.Chart1->chart()->backgroundBrush().color(), QColor(0xD8, 0xBF, 0xD8));

    // The CSV now goes out under its default name.
    const QString path = QString::fromStdString(dir_.str()) + "/rank.csv";
    QString proposed;
    TListFrame::SetSaveDialogHook([&](const QString& name) {
        proposed = name;
        return path;
    });
    RecordingMessages msgs;
    f.CSV_SpeedButton->click();
    EXPECT_EQ(proposed, "請求順位_202404～202406.csv");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(msgs.notices, QStringList({"作成しました。"}));

    // A period change while the frame initialises arms nothing.
    f.FormFieldClear();
    EXPECT_FALSE(f.ReloadTimer->isActive());
}

// A month whose first customer sums 9,300,000,000,000 yen (its × 100 is past
// what an amount holds) is ranked like any other: its row with its share,
// the total line and the pie, no error.
TEST_F(SumFramesTest, RankingShowsACustomerPastAHundredthOfTheAmountsRange) {
    test::AddInvoice(12, 5, 0, "202408", "8454545454545", "9300000000000", 0);
    test::AddInvoice(13, 2, 3, "202408", "1430641879", "1573706067", 0);
    TFRM_WK_Sum_RankFrame f(SumRankKind::Seikyu);
    f.resize(1100, 600);
    f.FormFieldClear();
    RecordingMessages msgs;
    f.SetMonthTexts({"2024", "8", "2024", "8"});
    f.ReloadTimerTimer();
    EXPECT_EQ(msgs.messages, QStringList());
    EXPECT_EQ(Table(GridRows(f)),
              "1 | 鈴木/田中組 | 9300000000000 | 99.98\n"
              "2 | 有限会社 ABC | 1573706067 | 0.02\n"
              " | 請求金額合計 | 9301573706067 | \n");
    EXPECT_EQ(f.Label_TTLKIN->text(), "請求金額合計：  9,301,573,706,067 円");
    EXPECT_TRUE(f.HasData);
    EXPECT_EQ(Table(PieSlices(f.Chart1)), "1位鈴木/田中 9300000000000\n2位 ABC 1573706067\n");
}

// A period typed at the keyboard reloads the summary once its pause is over,
// and the focus stays in the box typed into: it went to the chart, the first
// year or the condition button, and the next Tab went on from there.
TEST_F(SumFramesTest, PeriodTypedKeepsTheFocusInItsBox) {
    // The box typed into: the to-month, or the to-date of a period by dates.
    struct Case {
        const char* name;
        std::function<TSumFrame*()> make;
    };
    const Case cases[] = {
        {"ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }},
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; }},
        {"goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        std::unique_ptr<TSumFrame> f(c.make());
        f->resize(1100, 600);
        f->FormFieldClear();
        if (f->Date_MaskEdit1) {
            f->Date_MaskEdit1->setText("2024/05/01");
            f->Date_MaskEdit2->setText("2024/05/30");
        } else {
            f->SetMonthTexts({"2024", "4", "2024", "5"});
        }
        f->ReloadTimerTimer();
        f->show();
        QApplication::setActiveWindow(f.get());
        test::RunUntil([&] { return f->isActiveWindow(); });
        QWidget* box = f->Date_MaskEdit2 ? static_cast<QWidget*>(f->Date_MaskEdit2) : f->ToMonth_ComboBox;
        box->setFocus(Qt::TabFocusReason);
        const int before = f->LoadCount;
        // The month 6, the day 31.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), f->Date_MaskEdit1 ? "1" : "6");
        ASSERT_TRUE(f->ReloadTimer->isActive());
        test::RunUntil([&] { return !f->ReloadTimer->isActive(); });
        EXPECT_EQ(f->LoadCount, before + 1);
        EXPECT_EQ(f->Date_MaskEdit1 ? f->Date_MaskEdit2->text() : f->ToMonth_ComboBox->currentText(),
                  f->Date_MaskEdit1 ? "2024/05/31" : "6");
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, box) << (focus ? focus->objectName().toStdString() : "");
    }
}

// Tab from the last month box of the invoice ranking: every stop shows
// where the keys go. The pie only shows (no key acts on it) and is no stop;
// it used to take one between the month and the grid, where the focus
// vanished. The reload still hands it the focus, as before.
TEST_F(SumFramesTest, RankingTabStopsLeaveOutThePie) {
    TFRM_WK_Sum_RankFrame f(SumRankKind::Seikyu);
    f.resize(1100, 600);
    f.FormFieldClear();
    f.SetMonthTexts({"2024", "04", "2024", "6"});
    f.ReloadTimerTimer();
    f.show();
    QApplication::setActiveWindow(&f);
    test::RunUntil([&] { return f.isActiveWindow(); });
    QStringList stops;
    for (QWidget* w : test::TabStopsFrom(f.ToMonth_ComboBox, 3)) {
        if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
        stops << (w ? w->objectName() : QStringLiteral("(none)"));
    }
    EXPECT_EQ(stops.join(" ").toStdString(), "SStringGrid SEI_SEIKYUYM_ComboBox1 SEI_SEIKYUYM_ComboBox2");
    f.Reload_SpeedButton->click();
    EXPECT_EQ(QApplication::focusWidget(), f.Chart1);
}

TEST_F(SumFramesTest, RefusedPeriodLoadsNothingAndSaysWhy) {
    TFRM_WK_Sum_RankFrame f(SumRankKind::Shiharai);
    f.FormFieldClear();
    f.SetMonthTexts({"2024", "4", "2024", "5"});
    f.ReloadTimerTimer();
    ASSERT_EQ(GridRows(f).size(), 4);
    EXPECT_EQ(Table(PieSlices(f.Chart1)), "1位:高橋工業 140000\n2位:伊藤電気 120000\n");
    f.ToMonth_ComboBox->setEditText("");
    f.ReloadTimerTimer();
    EXPECT_EQ(Table(GridRows(f)), " | データはありません |  | \n");
    EXPECT_FALSE(f.Label_Period->text().isEmpty());
    EXPECT_EQ(f.ToMonth_ComboBox->toolTip(), f.Label_Period->text());
    EXPECT_TRUE(PieSlices(f.Chart1).isEmpty());
    EXPECT_FALSE(f.HasData);
}

TEST_F(SumFramesTest, TrendBarsKeepUniqueCategoriesWhereMonthLabelsRepeat) {
    TFRM_WK_Sum_GRAPH01Frame f;
    f.FormFieldClear();
    f.SetMonthTexts({"2023", "4", "2024", "5"});
    f.Reload_SpeedButton->click();
    EXPECT_FALSE(f.ReloadTimer->isActive());
    ASSERT_EQ(GridRows(f).size(), 14);
    EXPECT_EQ(GridRows(f)[1], QStringList({"2023/05", "200000"}));
    EXPECT_EQ(f.Label_SEIKIN->text(), "請求金額合計：  1,279,000 円");
    QBarSeries* bars = f.Chart1->BarSeries();
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    QBarSet* set = bars->barSets().first();
    ASSERT_EQ(set->count(), 14);
    EXPECT_DOUBLE_EQ(set->at(0), 100.0);    // 2023/04: 100000 yen
    EXPECT_DOUBLE_EQ(set->at(12), 550.0);   // 2024/04
    EXPECT_EQ(set->color(), QColor(0x00, 0x80, 0xC0));
    const QStringList cats = f.Chart1->CategoryAxis()->categories();
    ASSERT_EQ(cats.size(), 14);
    EXPECT_EQ(QSet<QString>(cats.begin(), cats.end()).size(), 14);  // every bar its own category
    EXPECT_EQ(TSumChartView::CategoryLabel(cats[0]), "04月");
    EXPECT_EQ(TSumChartView::CategoryLabel(cats[12]), "04月");
    EXPECT_EQ(TSumChartView::CategoryLabel(cats[13]), "05月");
    EXPECT_EQ(f.Chart1->BarKeys().first(), "2023/04");
    EXPECT_EQ(f.Chart1->BarKeys().last(), "2024/05");
    EXPECT_EQ(f.Chart1->TitleLines(), QStringList({"請求金額 推移 期間：2023年4月～2024年5月"}));

    // Over three years: the message, no rows, no bars, no CSV.
    RecordingMessages msgs;
    f.SetMonthTexts({"2021", "04", "2024", "05"});
    f.ReloadTimerTimer();
    EXPECT_EQ(msgs.messages, QStringList({"期間は3年の範囲で指定してください。"}));
    EXPECT_EQ(Table(GridRows(f)), " | \n");
    EXPECT_EQ(f.Chart1->BarSeries()->barSets().first()->count(), 0);
    EXPECT_EQ(f.Chart1->TitleLines(), QStringList());
    EXPECT_FALSE(f.HasData);

    // A from month after the to month: one empty row, a total of 0 円 and
    // one empty bar labelled 月; no CSV.
    f.SetMonthTexts({"2024", "6", "2024", "4"});
    f.ReloadTimerTimer();
    EXPECT_EQ(Table(GridRows(f)), " | \n");
    EXPECT_EQ(f.Label_SEIKIN->text(), "請求金額合計：  0 円");
    ASSERT_EQ(f.Chart1->BarSeries()->barSets().first()->count(), 1);
    EXPECT_DOUBLE_EQ(f.Chart1->BarSeries()->barSets().first()->at(0), 0.0);
    ASSERT_EQ(f.Chart1->CategoryAxis()->categories().size(), 1);
    EXPECT_EQ(TSumChartView::CategoryLabel(f.Chart1->CategoryAxis()->categories().first()), "月");
    EXPECT_EQ(f.Chart1->TitleLines(), QStringList({"請求金額 推移 期間：2024年6月～2024年4月"}));
    EXPECT_FALSE(f.HasData);
    EXPECT_EQ(msgs.messages.size(), 1);  // the three-year message only
}

// Three years of months on a small screen: the bars are narrower than a
// month label, which stands on its end and must keep its text (it was cut
// to "…" on every bar).
TEST_F(SumFramesTest, TrendMonthLabelsKeepTheirTextOnANarrowChart) {
    TFRM_WK_Sum_GRAPH01Frame f;
    f.resize(1000, 620);
    f.show();
    f.FormFieldClear();
    f.SetMonthTexts({"2021", "05", "2024", "05"});
    f.ReloadTimerTimer();
    ASSERT_EQ(f.Chart1->CategoryAxis()->categories().size(), 37);
    test::RunFor(100);
    ASSERT_LT(f.Chart1->width(), 600);
    EXPECT_FALSE(f.Chart1->CategoryAxis()->labelsTruncated());
}

TEST_F(SumFramesTest, CustomerFrameShowsCustomersWithTheirJobs) {
    TFRM_WK_Sum_KikanSyukeiFrame f;
    f.FormFieldClear();
    EXPECT_EQ(Table(GridRows(f)), " |  | データはありません |  |  | \n");
    f.SetMonthTexts({"2024", "4", "2024", "06"});
    f.ReloadTimerTimer();
    EXPECT_EQ(Table(GridRows(f)),
              "1 | C001 | 株式会社山田建設 | 450000 |  | \n"
              " |  |  |  | ***** | 50000\n"
              " |  |  |  | 市役所改修 | 100000\n"
              " |  |  |  | 駅前ビル新築 | 300000\n"
              "2 | C002 | 有限会社 ABC | 200000 |  | \n"
              " |  |  |  | 県道補修 | 200000\n"
              "3 | C003 | 山田建設工業株式会社 | 200000 |  | \n"
              " |  |  |  | 個人邸 | 200000\n"
              "4 | C004 | 佐藤工務店 |  |  | \n"
              " |  |  |  | ***** | 0\n"
              " |  | 　合　計 | 850000 |  | \n");
    EXPECT_TRUE(f.SStringGrid->isColumnHidden(0));
    EXPECT_TRUE(f.HasData);
}

const char* const kGoodsAll =
    "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 3000 | 0.00\n"
    "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
    "B01 | 外構 | ブロック塀 | 0 | 500 | 500 | 0 | -\n"
    "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 100000 | 150.00\n"
    "A02 |  | 床張替 | 3 | 10000 | 3333 | 0 | 1000000.00\n"
    "D01 | 未登録 | 撤去 | 2 | 4000 | 2000 | 0 | -\n"
    "--- |  | 未登録 | 1 | 7000 | 7000 | 1000 | 700.00\n"
    " |  | 　合　計 | 12 | 173500 | 14458 | 104000 | 166.83\n";

const char* const kGoodsCust1 =
    "C01 | 未設定 | 諸経費 | 0 | 0 | 0 | 0 | -\n"
    "--- |  | 品名なし | 1 | 2000 | 2000 | 0 | -\n"
    "B01 | 外構 | ブロック塀 | 0 | 0 | 0 | 0 | -\n"
    "A01 | 内装 | クロス張替 | 5 | 150000 | 30000 | 0 | -\n"
    "A02 |  | 床張替 | 0 | 0 | 0 | 0 | -\n"
    "D01 | 未登録 | 撤去 | 0 | 0 | 0 | 0 | -\n"
    " |  | 　合　計 | 6 | 152000 | 25333 | 0 | -\n";

TEST_F(SumFramesTest, GoodsFrameFilterKeepsItsNameWhenAPickIsCancelled) {
    TFRM_WK_Sum_GoodsFrame f(SumGoodsKind::Sales);
    f.FormFieldClear();
    f.Date_MaskEdit1->setText("2024/03/01");
    f.Date_MaskEdit2->setText("2024/03/31");
    EXPECT_TRUE(f.ReloadTimer->isActive());
    f.ReloadTimerTimer();
    EXPECT_EQ(Table(GridRows(f)), kGoodsAll);
    EXPECT_TRUE(f.CheckBox_Group->isEnabled());
    // Hints: the CSV button's while the mouse is over it, the formula again when it leaves.
    QStringList hints;
    f.SetHintSink([&](const QString& t) { hints << t; });
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.CSV_SpeedButton, &enter);
    QCoreApplication::sendEvent(f.CSV_SpeedButton, &leave);
    EXPECT_EQ(hints, QStringList({"表示中の一覧をＣＳＶファイルに変換します。", "",
                                  "◆平均単価　＝　売上金額　/　数量    　◆売上比率（％） ＝ 売上金額 / 売上金額（前年同期間）"}));

    // No item chosen: the pick asks for one.
    {
        RecordingMessages msgs;
        f.KM_plButton->click();
        EXPECT_EQ(msgs.messages, QStringList({"検索対象を選択してください。"}));
    }
    // The real customer picker: the row of customer 1 taken, or closed.
    RegisterProgramScreens();
    QStringList asked;
    auto pick = [&asked](bool take) {
        test::WhenModal([&asked, take](QWidget* w) {
            auto* p = qobject_cast<TListPickerDialog*>(w);
            ASSERT_NE(p, nullptr);
            asked << p->objectName();
            if (!take) {
                p->reject();
                return;
            }
            auto* list = p->findChild<TListFrame*>();
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(list->SelectRowByID(1));
            list->Ref_SpeedButton->click();
        });
    };
    f.KensakuAdd_Btn->click();
    EXPECT_EQ(f.KensakuAdd_Btn->text(), "－条件");
    f.KensakuItem1_ComboBox->setCurrentIndex(0);  // 請求先
    pick(true);
    f.KM_plButton->click();
    EXPECT_EQ(f.Filter.partnerId, 1);
    EXPECT_EQ(f.NAME_Edit->text(), "株式会社山田建設");
    EXPECT_EQ(Table(GridRows(f)), kGoodsCust1);

    // A cancelled pick leaves the filter, its name and the grid as they were.
    const int loads = f.LoadCount;
    pick(false);
    f.KM_plButton->click();
    EXPECT_EQ(f.Filter.partnerId, 1);
    EXPECT_EQ(f.NAME_Edit->text(), "株式会社山田建設");
    EXPECT_EQ(f.LoadCount, loads);
    EXPECT_EQ(Table(GridRows(f)), kGoodsCust1);
    EXPECT_EQ(asked, QStringList({"Master_Cust_KensakuForm", "Master_Cust_KensakuForm"}));

    // Another search item empties the name box only: the customer's filter
    // stays in force, nothing reloads, and the CSV name has no search name.
    f.KensakuItem1_ComboBox->setCurrentIndex(1);  // 工 事
    EXPECT_EQ(f.Filter.partnerId, 1);
    EXPECT_TRUE(f.NAME_Edit->text().isEmpty());
    EXPECT_EQ(f.LoadCount, loads);
    EXPECT_EQ(Table(GridRows(f)), kGoodsCust1);
    QString proposed;
    TListFrame::SetSaveDialogHook([&](const QString& name) {
        proposed = name;
        return QString();
    });
    f.CSV_SpeedButton->click();
    EXPECT_EQ(proposed, "売上金額集計_20240301～20240331.csv");
    // A reload keeps it too; "クリア" drops it.
    f.Reload_SpeedButton->click();
    EXPECT_EQ(Table(GridRows(f)), kGoodsCust1);
    f.plButton2->click();
    EXPECT_EQ(f.Filter.partnerId, 0);
    EXPECT_EQ(Table(GridRows(f)), kGoodsAll);

    // The category dialog: "民間" lists the lines of private jobs only; a
    // dialog closed without a choice changes nothing.
    auto category = [](int index) {
        test::WhenModal([index](QWidget* w) {
            auto* d = qobject_cast<TY_KoujiKbn_SelectForm*>(w);
            ASSERT_NE(d, nullptr);
            if (index < 0) {
                d->reject();
                return;
            }
            d->RadioButtons[index]->setChecked(true);
            d->SpeedButton1->click();  // 取込
        });
    };
    f.KensakuItem1_ComboBox->setCurrentIndex(2);
    category(4);  // 民間
    f.KM_plButton->click();
    EXPECT_EQ(f.Filter.koujiKbn, 5);
    EXPECT_EQ(f.NAME_Edit->text(), "民間");
    const std::string prive = Table(GridRows(f));
    EXPECT_NE(prive, kGoodsAll);
    category(-1);
    f.KM_plButton->click();
    EXPECT_EQ(f.Filter.koujiKbn, 5);
    EXPECT_EQ(f.NAME_Edit->text(), "民間");

    // "クリア" drops it.
    f.plButton2->click();
    EXPECT_EQ(f.Filter.koujiKbn, 0);
    EXPECT_EQ(Table(GridRows(f)), kGoodsAll);

    // Group mode at once.
    f.CheckBox_Group->click();
    EXPECT_EQ(Table(GridRows(f)),
              "--- | 外構 | --- | 0 | 500 | 500 | 0 | -\n"
              "--- | 内装 | --- | 8 | 160000 | 20000 | 100000 | 160.00\n"
              "--- | 未設定 | --- | 1 | 2000 | 2000 | 3000 | 66.67\n"
              "--- | 未登録 | --- | 3 | 11000 | 3666 | 1000 | 1100.00\n"
              "--- | 　合　計 | --- | 12 | 173500 | 14458 | 104000 | 166.83\n");
    EXPECT_EQ(f.SStringGrid->Cells(kSumGoodsColPrev, 0), "売上金額\r\n（前年同期間）");
}

TEST_F(SumFramesTest, GoodsFrameKeepsItsGridForAnInvalidDateAndPicksNoJobWithoutItsPicker) {
    TFRM_WK_Sum_GoodsFrame f(SumGoodsKind::Sales);
    f.FormFieldClear();
    f.Date_MaskEdit1->setText("2024/03/01");
    f.Date_MaskEdit2->setText("2024/03/31");
    f.ReloadTimerTimer();
    f.Date_MaskEdit2->setText("2024/13/01");
    f.ReloadTimerTimer();
    EXPECT_EQ(Table(GridRows(f)), kGoodsAll);
    EXPECT_FALSE(f.Label_Period->text().isEmpty());
    EXPECT_EQ(f.Date_MaskEdit2->toolTip(), f.Label_Period->text());

    // The job picker is reached through the screen table; while no "Kouji"
    // picker is registered the button does nothing.
    ASSERT_EQ(Picker("Kouji"), nullptr);
    f.KensakuAdd_Btn->click();
    f.KensakuItem1_ComboBox->setCurrentIndex(1);
    const int loads = f.LoadCount;
    f.KM_plButton->click();
    EXPECT_EQ(f.LoadCount, loads);
    EXPECT_EQ(f.Filter.kmId, 0);
}

// "抽出" right after a period was typed, within the reload pause: the load of
// that period runs first, so the name proposed, the data flag and the rows
// written are all of it. A period without data offers no CSV (the reload
// used to run while the save dialog was open, and the no-data row went out
// under the new period's name); a load that comes while the dialog is open
// writes nothing. Through the real save dialog.
TEST_F(SumFramesTest, CsvRightAfterAPeriodIsTypedIsOfThatPeriod) {
    struct Case {
        const char* what;
        std::function<TSumFrame*()> make;
        SumMonthTexts data;         // goods: fromYear and toYear hold the dates
        SumMonthTexts none;         // a period without data (goods: none, it exports at any time)
        QString name;               // proposed for `data`
        QString line;               // a row written for `data`
    };
    const Case cases[] = {
        {"ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }, {"2024", "4", "2024", "6"},
         {"2030", "4", "2030", "6"}, "請求順位_202404～202406.csv", "1,株式会社山田建設,495000,52.94"},
        {"trend", [] { return new TFRM_WK_Sum_GRAPH01Frame; }, {"2024", "4", "2024", "6"},
         {"2030", "4", "2030", "6"}, "請求推移_202404～202406.csv", "2024/04,550000"},
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; }, {"2024", "4", "2024", "6"},
         {"2030", "4", "2030", "6"}, "期間売上集計_2024年04月～2024年06月.csv", "C001,株式会社山田建設,450000,,"},
        {"goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); }, {"2024/03/01", "", "2024/03/31", ""},
         {}, "売上金額集計_20240301～20240331.csv", "A01,内装,クロス張替,5,150000,30000,100000,150.00"},
    };
    const QString dir = QString::fromStdString(dir_.str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TSumFrame> f(c.make());
        f->resize(1100, 600);
        f->FormFieldClear();
        auto type = [&f](const SumMonthTexts& t) {
            if (f->Date_MaskEdit1) {
                f->Date_MaskEdit1->setText(t.fromYear);
                f->Date_MaskEdit2->setText(t.toYear);
            } else {
                f->SetMonthTexts(t);
            }
            ASSERT_TRUE(f->ReloadTimer->isActive());
        };
        auto csv = [&f](const QString& path, const std::function<void()>& meanwhile) {
            return CsvThroughDialog(*f, path, meanwhile);
        };
        // The period just typed, its reload still waiting.
        {
            RecordingMessages msgs;
            type(c.data);
            const QString path = dir + "/" + c.what + "-data.csv";
            EXPECT_EQ(csv(path, {}), c.name);
            EXPECT_FALSE(f->ReloadTimer->isActive());
            const QStringList lines = CsvLines(path);
            EXPECT_TRUE(lines.contains(c.line)) << lines.join('\n').toStdString();
            EXPECT_EQ(msgs.notices, QStringList({"作成しました。"}));
        }
        // A period without data typed over it: no dialog, no file, whenever
        // the reload would have come.
        if (!c.none.fromYear.isEmpty()) {
            RecordingMessages msgs;
            type(c.none);
            const QString path = dir + "/" + c.what + "-none.csv";
            EXPECT_EQ(csv(path, [&f] { test::RunUntil([&f] { return !f->ReloadTimer->isActive(); }); }), QString());
            EXPECT_FALSE(f->HasData);
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(msgs.notices.isEmpty());
            type(c.data);
            f->ReloadTimerTimer();
        }
        // A load while the dialog is open: what it shows is not what was
        // offered, so nothing is written.
        {
            RecordingMessages msgs;
            ASSERT_TRUE(f->HasData);
            const QString path = dir + "/" + c.what + "-meanwhile.csv";
            const SumMonthTexts other = c.none.fromYear.isEmpty() ? SumMonthTexts{"2024/04/01", "", "2024/04/30", ""}
                                                                   : c.none;
            EXPECT_EQ(csv(path,
                          [&] {
                              type(other);
                              test::RunUntil([&f] { return !f->ReloadTimer->isActive(); });
                          }),
                      c.name);
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(msgs.notices.isEmpty());
        }
    }
}

// Every summary heading is drawn in #605E7B (8085088) with white text, but
// the goods frames' two previous-year headings (売上金額（前年同期間）,
// 売上比率（％） and their payment twins), which stand on button face
// (#F0F0F0) with black text. A desktop whose palette gives the buttons a
// purple face changes none of it: the two headings came out in that purple
// with white text, like the headings beside them.
TEST_F(SumFramesTest, HeadingsAreDrawnInTheirOwnColours) {
    struct Case {
        const char* what;
        std::function<TSumFrame*()> make;
        const char* seen;
    };
    const char* const goods =
        "0 #605e7b white\n1 #605e7b white\n2 #605e7b white\n3 #605e7b white\n4 #605e7b white\n"
        "5 #605e7b white\n6 #f0f0f0 black\n7 #f0f0f0 black\n";
    const char* const ranking = "0 #605e7b white\n1 #605e7b white\n2 #605e7b white\n3 #605e7b white\n";
    const Case cases[] = {
        {"sales by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); }, goods},
        {"payments by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Payments); }, goods},
        {"invoice ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }, ranking},
        {"payment ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Shiharai); }, ranking},
        {"trend", [] { return new TFRM_WK_Sum_GRAPH01Frame; }, "0 #605e7b white\n1 #605e7b white\n"},
        // Column 0 (顧客ID) is hidden.
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; },
         "1 #605e7b white\n2 #605e7b white\n3 #605e7b white\n4 #605e7b white\n5 #605e7b white\n"},
    };
    const QPalette standard = QApplication::palette();
    QPalette purple = standard;
    purple.setColor(QPalette::Button, QColor(0x7C, 0x6E, 0xA8));
    struct Restore {
        QPalette p;
        ~Restore() { QApplication::setPalette(p); }
    } restore{standard};
    for (const bool themed : {false, true}) {
        QApplication::setPalette(themed ? purple : standard);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (themed ? ", purple button face" : ""));
            std::unique_ptr<TSumFrame> f(c.make());
            f->resize(1300, 400);
            f->FormFieldClear();
            f->show();
            test::RunFor(50);
            QHeaderView* h = f->SStringGrid->horizontalHeader();
            const QImage img = h->viewport()->grab().toImage();
            const qreal dpr = img.devicePixelRatio();
            QStringList seen;
            for (int col = 0; col < f->SStringGrid->ColCount(); ++col) {
                if (h->isSectionHidden(col)) continue;
                const int x0 = int((h->sectionViewportPosition(col) + 3) * dpr);
                const int x1 = int((h->sectionViewportPosition(col) + h->sectionSize(col) - 3) * dpr);
                const QColor face(img.pixel(x0, int(2 * dpr)));
                int dark = 0, light = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = x0; x < x1; ++x) {
                        const int g = qGray(img.pixel(x, y));
                        dark += g < 80;
                        light += g > 200;
                    }
                // The text: ink far darker or far lighter than the face.
                const bool onDark = qGray(face.rgb()) < 128;
                const int ink = onDark ? light : dark;
                seen << QStringLiteral("%1 %2 %3").arg(col).arg(face.name()).arg(ink > 10 ? (onDark ? "white" : "black")
                                                                                          : "no text");
            }
            EXPECT_EQ(Table(seen), c.seen);
        }
    }
}

// A date that is no date loads nothing and the grid keeps the figures of
// the period before: "抽出" writes them under that period's name, not under
// the dates now typed (it proposed 売上金額集計_20240201～20240230.csv for
// the figures of 2024/03/31～2024/03/01). A category picked meanwhile loaded
// nothing either: its name is left out until a load reads with it.
TEST_F(SumFramesTest, CsvOfGoodsKeptForAWrongDateIsNamedAfterTheirPeriod) {
    struct Case {
        const char* what;
        SumGoodsKind kind;
        const char* from;
        const char* to;
        const char* name;      // proposed for the figures of from～to
        const char* line;      // a row of those figures
        const char* filtered;  // proposed once they are read with 民間
    };
    const Case cases[] = {
        {"sales, from after to", SumGoodsKind::Sales, "2024/03/31", "2024/03/01",
         "売上金額集計_20240331～20240301.csv", "A01,内装,クロス張替,0,0,0,0,-",
         "売上金額集計_20240331～20240301_民間.csv"},
        {"sales", SumGoodsKind::Sales, "2024/03/01", "2024/03/31", "売上金額集計_20240301～20240331.csv",
         "A01,内装,クロス張替,5,150000,30000,100000,150.00", "売上金額集計_20240301～20240331_民間.csv"},
        {"payments", SumGoodsKind::Payments, "2024/03/01", "2024/03/31", "支払金額集計_20240301～20240331.csv",
         "A01,内装,クロス張替,3,50000,16666,40000,125.00", "支払金額集計_20240301～20240331_民間.csv"},
    };
    const QString dir = QString::fromStdString(dir_.str());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessages msgs;
        TFRM_WK_Sum_GoodsFrame f(c.kind);
        f.resize(1100, 600);
        f.FormFieldClear();
        f.Date_MaskEdit1->setText(c.from);
        f.Date_MaskEdit2->setText(c.to);
        f.ReloadTimerTimer();
        const std::string shown = Table(GridRows(f));

        // The to-date made wrong; "抽出" within the reload pause runs its load first.
        f.Date_MaskEdit2->setText("2024/02/30");
        ASSERT_TRUE(f.ReloadTimer->isActive());
        QString path = dir + QStringLiteral("/goods%1.csv").arg(++n);
        EXPECT_EQ(CsvThroughDialog(f, path).toStdString(), c.name);
        EXPECT_EQ(f.Label_Period->text(), "終了日は正しい日付で入力してください。");
        EXPECT_EQ(Table(GridRows(f)), shown);
        EXPECT_TRUE(CsvLines(path).contains(c.line)) << CsvLines(path).join('\n').toStdString();

        // A category picked while the date is wrong: the name box shows it,
        // the figures are still those read without it.
        f.KensakuAdd_Btn->click();
        f.KensakuItem1_ComboBox->setCurrentIndex(2);  // 工事の区分
        test::WhenModal([](QWidget* w) {
            auto* d = qobject_cast<TY_KoujiKbn_SelectForm*>(w);
            ASSERT_NE(d, nullptr);
            d->RadioButtons[4]->setChecked(true);  // 民間
            d->SpeedButton1->click();
        });
        f.KM_plButton->click();
        EXPECT_EQ(f.NAME_Edit->text(), "民間");
        EXPECT_EQ(Table(GridRows(f)), shown);
        path = dir + QStringLiteral("/goods%1.csv").arg(++n);
        EXPECT_EQ(CsvThroughDialog(f, path).toStdString(), c.name);

        // The date put right: read with the category, and named with it.
        f.Date_MaskEdit2->setText(c.to);
        f.ReloadTimerTimer();
        EXPECT_TRUE(f.Label_Period->text().isEmpty());
        path = dir + QStringLiteral("/goods%1.csv").arg(++n);
        EXPECT_EQ(CsvThroughDialog(f, path).toStdString(), c.filtered);
        EXPECT_TRUE(msgs.messages.isEmpty()) << msgs.messages.join(' ').toStdString();
    }
}

// A load that fails on the database (a damaged table) says so and leaves no
// figures: the grid, its total line and its chart are emptied, so that no
// figures stand under the period the boxes now show, and "抽出" offers no
// file. (The earlier figures stayed, under the new period; a period a goods
// frame refuses still keeps its grid, above.) The next load that reads
// shows figures again.
TEST_F(SumFramesTest, FailedLoadLeavesNoFiguresUnderTheNewPeriod) {
    struct Case {
        const char* what;
        std::function<TSumFrame*()> make;
        SumMonthTexts shown, next;  // goods: fromYear and toYear hold the dates
        const char* spoil;          // the statement that makes the read fail
        const char* mend;
        const char* total;          // the total line's object name ("" without one)
        const char* emptyTotal;     // its text after the failure
    };
    const Case cases[] = {
        {"invoice ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }, {"2024", "4", "2024", "6"},
         {"2024", "5", "2024", "6"}, "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM", "Label_TTLKIN", "請求金額合計："},
        {"payment ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Shiharai); },
         {"2024", "1", "2024", "12"}, {"2024", "5", "2024", "12"},
         "alter table SHIHARAI alter column SHR_SHIHARAIYM to SHR_SHIHARAIYM_GONE",
         "alter table SHIHARAI alter column SHR_SHIHARAIYM_GONE to SHR_SHIHARAIYM", "Label_TTLKIN", "支払金額合計："},
        {"trend", [] { return new TFRM_WK_Sum_GRAPH01Frame; }, {"2024", "4", "2024", "6"}, {"2024", "5", "2024", "6"},
         "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM", "Label_SEIKIN", "請求金額合計："},
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; }, {"2024", "4", "2024", "6"},
         {"2024", "5", "2024", "6"}, "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM", "", ""},
        {"sales by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); },
         {"2024/03/01", "", "2024/03/31", ""}, {"2007/01/01", "", "2024/03/31", ""},
         "alter table URIAGE alter column URI_GMCODE to URI_GMCODE_GONE",
         "alter table URIAGE alter column URI_GMCODE_GONE to URI_GMCODE", "", ""},
        {"payments by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Payments); },
         {"2024/03/01", "", "2024/03/31", ""}, {"2007/01/01", "", "2024/03/31", ""},
         "alter table MEISAI alter column MEI_GMCODE to MEI_GMCODE_GONE",
         "alter table MEISAI alter column MEI_GMCODE_GONE to MEI_GMCODE", "", ""},
    };
    const QString dir = QString::fromStdString(dir_.str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TSumFrame> f(c.make());
        f->resize(1100, 600);
        f->FormFieldClear();
        auto type = [&f](const SumMonthTexts& t) {
            if (f->Date_MaskEdit1) {
                f->Date_MaskEdit1->setText(t.fromYear);
                f->Date_MaskEdit2->setText(t.toYear);
            } else {
                f->SetMonthTexts(t);
            }
        };
        auto period = [&f] {
            return f->Date_MaskEdit1 ? f->Date_MaskEdit1->text() + "～" + f->Date_MaskEdit2->text()
                                     : f->MonthTexts().fromYear + "/" + f->MonthTexts().fromMonth + "～" +
                                           f->MonthTexts().toYear + "/" + f->MonthTexts().toMonth;
        };
        QLabel* total = *c.total ? f->findChild<QLabel*>(c.total) : nullptr;
        type(c.shown);
        f->ReloadTimerTimer();
        ASSERT_TRUE(f->HasData);
        ASSERT_NE(GridRows(*f).value(0).value(1), QString());
        if (total) ASSERT_NE(total->text(), QString::fromUtf8(c.emptyTotal));
        if (f->Chart1) ASSERT_FALSE(f->Chart1->TitleLines().isEmpty());

        // The next load fails: the table cannot be read.
        Exec(c.spoil);
        RecordingMessages msgs;
        type(c.next);
        const QString typed = period();
        f->ReloadTimerTimer();
        EXPECT_EQ(msgs.messages, QStringList({kMsgGeneralError}));
        EXPECT_EQ(period(), typed);
        EXPECT_EQ(GridRows(*f), QList<QStringList>({QStringList(f->SStringGrid->ColCount(), QString())}));
        EXPECT_FALSE(f->HasData);
        EXPECT_EQ(f->Label_Period->text(), QString());
        if (total) EXPECT_EQ(total->text(), QString::fromUtf8(c.emptyTotal));
        if (f->Chart1) {
            EXPECT_EQ(f->Chart1->TitleLines(), QStringList());
            EXPECT_EQ(PieSlices(f->Chart1), QStringList());
            EXPECT_EQ(f->Chart1->BarKeys(), QStringList());
        }
        // Nothing to write.
        const QString path = dir + "/" + c.what + ".csv";
        EXPECT_EQ(CsvThroughDialog(*f, path), QString());
        EXPECT_FALSE(QFile::exists(path));

        // Mended: the same period reads again.
        Exec(c.mend);
        f->ReloadTimerTimer();
        EXPECT_TRUE(f->HasData);
        EXPECT_NE(GridRows(*f).value(0).value(1), QString());
        EXPECT_EQ(msgs.messages, QStringList({kMsgGeneralError}));
    }
}

// A load runs under the wait cursor: years of sales lines by goods group
// took seconds with the arrow standing still. The grid is filled while the
// cursor waits; afterwards it is the program's own again, also when the
// load failed, and the error's message (or the trend's refusal of a range
// over three years) comes up under the normal cursor.
TEST_F(SumFramesTest, LoadsRunUnderTheWaitCursor) {
    struct Case {
        const char* what;
        std::function<TSumFrame*()> make;
        SumMonthTexts period;  // goods: fromYear and toYear hold the dates
        const char* spoil;     // the statement that makes the read fail
        const char* mend;
    };
    const Case cases[] = {
        {"invoice ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }, {"2024", "4", "2024", "6"},
         "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM"},
        {"payment ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Shiharai); },
         {"2024", "1", "2024", "12"}, "alter table SHIHARAI alter column SHR_SHIHARAIYM to SHR_SHIHARAIYM_GONE",
         "alter table SHIHARAI alter column SHR_SHIHARAIYM_GONE to SHR_SHIHARAIYM"},
        {"trend", [] { return new TFRM_WK_Sum_GRAPH01Frame; }, {"2024", "4", "2024", "6"},
         "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM"},
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; }, {"2024", "4", "2024", "6"},
         "alter table SEIKYU alter column SEI_SEIKYUYM to SEI_SEIKYUYM_GONE",
         "alter table SEIKYU alter column SEI_SEIKYUYM_GONE to SEI_SEIKYUYM"},
        {"sales by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); },
         {"2007/01/01", "", "2024/03/31", ""}, "alter table URIAGE alter column URI_GMCODE to URI_GMCODE_GONE",
         "alter table URIAGE alter column URI_GMCODE_GONE to URI_GMCODE"},
        {"payments by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Payments); },
         {"2007/01/01", "", "2024/03/31", ""}, "alter table MEISAI alter column MEI_GMCODE to MEI_GMCODE_GONE",
         "alter table MEISAI alter column MEI_GMCODE_GONE to MEI_GMCODE"},
    };
    auto shape = [] {
        const QCursor* c = QApplication::overrideCursor();
        return c ? QString::number(int(c->shape())) : QStringLiteral("none");
    };
    const QString wait = QString::number(int(Qt::WaitCursor));
    // Messages with the cursor that stood over them.
    struct CursorMessages : RecordingMessages {
        std::function<QString()> cursor;
        void message(const QString& text, const QString& caption) override {
            RecordingMessages::message(text, caption);
            underMessages << cursor();
        }
        QStringList underMessages;
    };
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TSumFrame> f(c.make());
        f->resize(1100, 600);
        f->FormFieldClear();
        EXPECT_EQ(shape(), "none");
        // The cursor whenever the load changes the grid's rows.
        QStringList during;
        QAbstractItemModel* m = f->SStringGrid->model();
        for (auto sig : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
            QObject::connect(m, sig, f.get(), [&] { during << shape(); });
        QObject::connect(m, &QAbstractItemModel::rowsInserted, f.get(), [&] { during << shape(); });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, f.get(), [&] { during << shape(); });
        auto type = [&f](const SumMonthTexts& t) {
            if (f->Date_MaskEdit1) {
                f->Date_MaskEdit1->setText(t.fromYear);
                f->Date_MaskEdit2->setText(t.toYear);
            } else {
                f->SetMonthTexts(t);
            }
        };
        CursorMessages msgs;
        msgs.cursor = shape;
        type(c.period);
        f->ReloadTimerTimer();
        ASSERT_TRUE(f->HasData);
        EXPECT_FALSE(during.isEmpty());
        EXPECT_EQ(during.filter(wait).size(), during.size()) << during.join(' ').toStdString();
        EXPECT_EQ(shape(), "none");

        // A load that fails: the cursor is restored before the error shows.
        Exec(c.spoil);
        during.clear();
        f->ReloadTimerTimer();
        Exec(c.mend);
        EXPECT_FALSE(f->HasData);
        EXPECT_FALSE(during.isEmpty());
        EXPECT_EQ(during.filter(wait).size(), during.size()) << during.join(' ').toStdString();
        EXPECT_EQ(msgs.messages, QStringList({kMsgGeneralError}));
        EXPECT_EQ(msgs.underMessages, QStringList({"none"}));
        EXPECT_EQ(shape(), "none");

        // The next load reads again, under the wait cursor.
        during.clear();
        f->Reload_SpeedButtonClick();
        EXPECT_TRUE(f->HasData);
        EXPECT_FALSE(during.isEmpty());
        EXPECT_EQ(during.filter(wait).size(), during.size()) << during.join(' ').toStdString();
        EXPECT_EQ(shape(), "none");
    }

    // The trend's refusal of more than three years is a message box, shown
    // once the load is over, under the normal cursor.
    TFRM_WK_Sum_GRAPH01Frame trend;
    trend.FormFieldClear();
    CursorMessages msgs;
    msgs.cursor = shape;
    trend.SetMonthTexts({"2020", "4", "2024", "5"});
    trend.ReloadTimerTimer();
    EXPECT_EQ(msgs.messages, QStringList({QStringLiteral("期間は3年の範囲で指定してください。")}));
    EXPECT_EQ(msgs.underMessages, QStringList({"none"}));
    EXPECT_EQ(shape(), "none");
}

// Payments by goods: another search item drops the filter of the old one
// and reloads.
TEST_F(SumFramesTest, PaymentsByGoodsDropTheFilterWithANewSearchItem) {
    TFRM_WK_Sum_GoodsFrame f(SumGoodsKind::Payments);
    f.FormFieldClear();
    f.Date_MaskEdit1->setText("2024/03/01");
    f.Date_MaskEdit2->setText("2024/03/31");
    f.ReloadTimerTimer();
    f.KensakuAdd_Btn->click();
    f.KensakuItem1_ComboBox->setCurrentIndex(0);  // 支払先
    f.Filter = {2, 0, 0};
    f.NAME_Edit->setText("伊藤電気");
    const int loads = f.LoadCount;
    f.KensakuItem1_ComboBox->setCurrentIndex(1);  // 工 事
    EXPECT_EQ(f.Filter.partnerId, 0);
    EXPECT_TRUE(f.NAME_Edit->text().isEmpty());
    EXPECT_EQ(f.LoadCount, loads + 1);
}

// An office's 1366 x 768 screen at 125 % leaves a frame 1093 wide, in the
// program's font. The red note of a refused period is shown whole, whatever
// the conditions take: with the search of the goods frames open it was cut
// to "終了日は正しい日付で入力し…" at the end of their line. Its coming
// moves neither the conditions nor the grid, and it lies over none of them.
TEST_F(SumFramesTest, RefusedPeriodNoteIsWholeAt125Percent) {
    struct Case {
        const char* what;
        std::function<TSumFrame*()> make;
        bool search;  // the goods frames' search panel opened (＋条件)
        std::function<void(TSumFrame&)> refuse;
        const char* note;
    };
    auto wrongToDate = [](TSumFrame& f) { f.Date_MaskEdit2->setText("2024/02/30"); };
    const Case cases[] = {
        {"sales by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); }, true, wrongToDate,
         "終了日は正しい日付で入力してください。"},
        {"payments by goods", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Payments); }, true, wrongToDate,
         "終了日は正しい日付で入力してください。"},
        {"sales by goods, no search", [] { return new TFRM_WK_Sum_GoodsFrame(SumGoodsKind::Sales); }, false,
         wrongToDate, "終了日は正しい日付で入力してください。"},
        {"invoice ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Seikyu); }, false,
         [](TSumFrame& f) { f.SetMonthTexts({"2024", "4", "2024", "13"}); }, "終了月は1～12で入力してください。"},
        {"payment ranking", [] { return new TFRM_WK_Sum_RankFrame(SumRankKind::Shiharai); }, false,
         [](TSumFrame& f) { f.SetMonthTexts({"2024", "4", "2024", "13"}); }, "終了月は1～12で入力してください。"},
        {"trend", [] { return new TFRM_WK_Sum_GRAPH01Frame; }, false,
         [](TSumFrame& f) { f.SetMonthTexts({"2021", "4", "2024", "5"}); }, "期間は3年の範囲で指定してください。"},
        {"customers", [] { return new TFRM_WK_Sum_KikanSyukeiFrame; }, false,
         [](TSumFrame& f) { f.SetMonthTexts({"20x4", "4", "2024", "6"}); }, "開始年は西暦4桁で入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessages msgs;  // the trend's message box
        std::unique_ptr<TSumFrame> f(c.make());
        f->setFont(MappedFont("Meiryo UI", 9));
        f->resize(1093, 480);
        f->FormFieldClear();
        if (auto* goods = qobject_cast<TFRM_WK_Sum_GoodsFrame*>(f.get()); goods && c.search) {
            goods->KensakuAdd_Btn->click();
            goods->KensakuItem1_ComboBox->setCurrentIndex(0);
        }
        f->show();
        test::RunFor(50);
        // The fields and captions of the condition line and of the search panel.
        QWidget* line = f->ConditionLayout()->parentWidget();
        QList<QWidget*> conditions;
        for (QWidget* w : line->findChildren<QWidget*>())
            if (w->isVisible() && (w->parentWidget() == line || w->parentWidget()->objectName() == "Kensaku_Panel"))
                conditions << w;
        ASSERT_GE(conditions.size(), c.search ? 12 : 6);
        auto places = [&] {  // where each starts (the total line's text comes and goes)
            QStringList out;
            for (QWidget* w : conditions) {
                const QPoint at = w->mapTo(f.get(), QPoint());
                out << QStringLiteral("%1 %2,%3").arg(w->objectName()).arg(at.x()).arg(at.y());
            }
            return out;
        };
        const QStringList before = places();
        const QPoint gridAt = f->SStringGrid->mapTo(f.get(), QPoint());

        c.refuse(*f);
        f->ReloadTimerTimer();
        test::RunFor(50);
        QLabel* note = f->Label_Period;
        ASSERT_EQ(note->text(), c.note);
        note->grab();  // painted: whole or cut short
        EXPECT_TRUE(note->isVisible());
        EXPECT_GE(note->width(), note->sizeHint().width());
        EXPECT_EQ(note->toolTip(), QString()) << "cut short";
        const QRect noteAt(note->mapTo(f.get(), QPoint()), note->size());
        EXPECT_LE(noteAt.right(), f->width());
        EXPECT_EQ(places().join(" | ").toStdString(), before.join(" | ").toStdString());
        EXPECT_EQ(f->SStringGrid->mapTo(f.get(), QPoint()), gridAt);
        for (QWidget* w : conditions) {
            const QRect at(w->mapTo(f.get(), QPoint()), w->size());
            EXPECT_LE(at.right(), f->width()) << w->objectName().toStdString();
            EXPECT_FALSE(at.intersects(noteAt)) << w->objectName().toStdString();
        }
    }
}

// The trend's legend ("請求金" beside its bar) stays at the top right: it
// stood after the total line and moved with its text, from 0 円 to a total
// of millions and to the caption alone beside a refused period.
TEST_F(SumFramesTest, TrendLegendStaysAtTheTopRightWhateverTheTotal) {
    RecordingMessages msgs;
    TFRM_WK_Sum_GRAPH01Frame f;
    f.setFont(MappedFont("Meiryo UI", 9));
    f.resize(1093, 480);
    f.FormFieldClear();
    f.show();
    auto* bar = f.findChild<QLabel*>("Legend_Bar");
    auto* caption = f.findChild<QLabel*>("Legend_Label");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "請求金");
    const struct {
        SumMonthTexts period;
        const char* total;
    } cases[] = {
        {{"2024", "6", "2024", "4"}, "請求金額合計：  0 円"},
        {{"2023", "4", "2024", "5"}, "請求金額合計：  1,279,000 円"},
        {{"2021", "4", "2024", "5"}, "請求金額合計："},  // over three years
    };
    QStringList at;
    for (const auto& c : cases) {
        f.SetMonthTexts(c.period);
        f.ReloadTimerTimer();
        test::RunFor(50);
        EXPECT_EQ(f.Label_SEIKIN->text(), c.total);
        // The caption ends at the frame's right edge, less the heading's margin of 8.
        EXPECT_EQ(caption->mapTo(&f, QPoint(caption->width(), 0)).x(), 1093 - 8);
        at << QStringLiteral("%1,%2 %3,%4")
                  .arg(bar->mapTo(&f, QPoint()).x())
                  .arg(bar->mapTo(&f, QPoint()).y())
                  .arg(caption->mapTo(&f, QPoint()).x())
                  .arg(caption->mapTo(&f, QPoint()).y());
        // Above the chart's right part, clear of the total.
        EXPECT_GE(bar->mapTo(&f, QPoint()).x(), f.Chart1->mapTo(&f, QPoint()).x());
        EXPECT_LT(bar->mapTo(&f, QPoint(0, bar->height())).y(), f.Chart1->mapTo(&f, QPoint()).y());
    }
    EXPECT_EQ(at.size(), 3);
    EXPECT_EQ(at.value(0), at.value(1));
    EXPECT_EQ(at.value(0), at.value(2));
}

// Pictures of the trend and the ranking: DOVRA_FORM_SHOT=/tmp/sum.png (the
// ranking goes to the same name with "-rank" before the suffix).
TEST_F(SumFramesTest, DISABLED_Screenshot) {
    const QString out = qEnvironmentVariable("DOVRA_FORM_SHOT");
    if (out.isEmpty()) GTEST_SKIP();
    TFRM_WK_Sum_GRAPH01Frame trend;
    trend.resize(1200, 640);
    trend.FormFieldClear();
    trend.SetMonthTexts({"2023", "4", "2024", "7"});
    trend.ReloadTimerTimer();
    trend.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(trend.grab().save(out));
    TFRM_WK_Sum_RankFrame rank(SumRankKind::Seikyu);
    rank.resize(1200, 640);
    rank.FormFieldClear();
    rank.SetMonthTexts({"2024", "04", "2024", "06"});
    rank.ReloadTimerTimer();
    rank.show();
    QCoreApplication::processEvents();
    QString rankOut = out;
    rankOut.insert(rankOut.lastIndexOf('.'), "-rank");
    EXPECT_TRUE(rank.grab().save(rankOut));
}

TEST(SumFrames, PaymentFramesAreBuiltButTheirButtonsHidden) {
    TFRM_Menu_SUMFrame menu;
    EXPECT_TRUE(menu.plButton_SUM_ShiharaiRank->isHidden());
    EXPECT_FALSE(menu.plButton_SUM_ShiharaiRank->isEnabled());
    EXPECT_TRUE(menu.plButton_SUM_MeisaiSyukei->isHidden());
    EXPECT_FALSE(menu.plButton_SUM_MeisaiSyukei->isEnabled());
    EXPECT_FALSE(menu.plButton_SUM_SeikyuRank->isHidden());
    RegisterProgramScreens();
    for (const char* id : {"FRM_WK_Sum_SeikyuRankFrame", "FRM_WK_Sum_GoodsRankFrame", "FRM_WK_Sum_GRAPH01Frame",
                           "FRM_WK_Sum_ShiharaiRankFrame", "FRM_WK_Sum_MeisaiSyukeiFrame",
                           "FRM_WK_Sum_KikanSyukeiFrame"}) {
        const WorkFrameEntry* e = FindWorkFrame(id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(e->create && e->start) << id;
        EXPECT_STREQ(e->tab, "SUM");
    }
}

TEST(SumFrames, ColumnZoomCutsTheFraction) {
    TFRM_WK_Sum_RankFrame f(SumRankKind::Shiharai);  // not scaled by the screen zoom
    f.SStringGrid->SetColCount(4);
    for (const auto& [factor, width] : {std::pair{0.5, 17}, std::pair{1.5, 52}, std::pair{2.0, 70}}) {
        f.SStringGrid->SetColWidths(0, 35);
        f.MouseCol = 0;
        f.GridWidthMenu(factor);
        EXPECT_EQ(f.SStringGrid->ColWidths(0), width) << factor;
    }
}

TEST(SumFrames, CategoryDialogOffersPrivateAndPublicOnly) {
    QStringList shown;
    test::WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<TY_KoujiKbn_SelectForm*>(w);
        ASSERT_NE(dlg, nullptr);
        for (QRadioButton* rb : dlg->RadioButtons)
            if (!rb->isHidden()) shown << rb->objectName() + " " + rb->text();
        dlg->RadioButtons[5]->setChecked(true);
        dlg->SpeedButton1->click();
    });
    QString caption;
    EXPECT_EQ((new TY_KoujiKbn_SelectForm)->KoujiKbnGet(caption), 6);
    EXPECT_EQ(shown, QStringList({"RadioButton5 民間", "RadioButton6 官庁"}));
    EXPECT_EQ(caption, "官庁");
    test::WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ((new TY_KoujiKbn_SelectForm)->KoujiKbnGet(caption), 0);
    EXPECT_TRUE(caption.isEmpty());
}

TEST(SumChartView, CategoriesStayUniqueAndShowTheirLabels) {
    const QStringList cats = TSumChartView::UniqueCategories({"04月", "05月", "04月", "04月"});
    EXPECT_EQ(QSet<QString>(cats.begin(), cats.end()).size(), 4);
    QStringList shown;
    for (const QString& c : cats) shown << TSumChartView::CategoryLabel(c);
    EXPECT_EQ(shown, QStringList({"04月", "05月", "04月", "04月"}));
}

}  // namespace
}  // namespace dovra
