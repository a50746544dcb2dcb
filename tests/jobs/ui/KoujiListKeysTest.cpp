// The construction records list and the work-history statement list as
// they are run (exec()): Space ticks the current row, the arrow keys move
// the cell the line under the list shows, Escape with the correction panel
// open closes only the panel, and the statement's CSV writes nothing when
// no row is ticked.
#include "core/PickList.h"
#include "jobs/ui/Master_Kouji_Jitsuseki.h"
#include "jobs/ui/Master_Kouji_Keireki.h"
#include "platform/TextCodec.h"
#include "platform/ui/StringGrid.h"
#include "tests/jobs/KoujiFixture.h"
#include "tests/support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <iterator>

namespace dovra::test {
namespace {

class KoujiListKeysTest : public KoujiFixture {
protected:
    void SetUp() override {
        KoujiFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ListSave(kList_BuildingWork.id, {"建築一式"}));
    }
    // A job of the kind 建築一式, 税抜, with its work-history columns.
    void ListsJob(int id, const char* orderer, const char* name, const char* sub, const char* chakou,
                  const char* kansei, qint64 yen) {
        Exec(QStringLiteral("insert into MASTER_KOUJI(KM_ID, KM_CODE, KM_CMID, KM_NAME, KM_KANA, KM_H_NAME,"
                            " KM_H_ORDER_NAME, KM_H_SUB_SKBN, KM_KANMIN_SKBN, KM_H_KENCHIKU, KM_H_ZEI_SKBN,"
                            " KM_H_CHAKOU_YM, KM_H_KANSEI_YM, KM_H_SUM_KEIYAKU_KINGAKU) values (%1, '%1', 1, 'x%1',"
                            " 'x', '%2', '%3', '%4', '民間', '建築一式', '税抜', '%5', '%6', %7)")
                 .arg(id)
                 .arg(QString::fromUtf8(name), QString::fromUtf8(orderer), QString::fromUtf8(sub),
                      QString::fromUtf8(chakou), QString::fromUtf8(kansei))
                 .arg(yen));
    }
    // Three completed jobs: 工事3 (元請, 5,000 千円), 工事4 (元請, 3,000), 工事5 (下請, 1,000).
    void ThreeCompletedJobs() {
        ListsJob(3, "東西商事", "工事3", "元請", "202401", "202403", 5000000);
        ListsJob(4, "南北物産", "工事4", "元請", "202402", "202404", 3000000);
        ListsJob(5, "中央建設", "工事5", "下請", "202403", "202405", 1000000);
    }
    RecordingMessages msgs_;
};

// The records list without a construction period (the defaults list only
// the last three years), and the statement without any period condition.
void ListAllRecords(TMaster_Kouji_JitsusekiForm* j) {
    j->KM_H_CHAKOU_YM_ComboBox1->setEditText(QString());
    j->KM_H_KANSEI_YM_ComboBox1->setEditText(QString());
}
void ListAllStatementJobs(TMaster_Kouji_KeirekiForm* k) {
    for (QCheckBox* c : k->CheckBox)
        if (c->isChecked()) c->click();
    k->Reload();
}

// Data cell (col, row) clicked as the user does.
void ClickListCell(TStringGrid* g, int col, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->CellRect(col, row).center());
}

QStringList ColumnTexts(TStringGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(col, r);
    return out;
}

// Runs `steps` inside a new list of kind Form run with exec(); false when the
// list never came up.
template <class Form>
bool RunListForm(std::function<void(Form*)> steps) {
    bool ran = false;
    WhenModalIs<Form>([&](Form* f) {
        ran = true;
        f->activateWindow();
        steps(f);
        if (f->isVisible()) f->close();
    });
    (new Form)->Main();  // freed on close
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

// Space on the current row ticks or unticks it as a click on its tick does;
// the statement's totals follow, and its heading row and total rows keep
// their ticks.
TEST_F(KoujiListKeysTest, SpaceTicksTheCurrentRowOfBothLists) {
    ThreeCompletedJobs();
    ListsJob(6, "西日本開発", "工事6", "元請", "202404", "", 2000000);  // not completed

    QList<QStringList> recordsTicks;
    ASSERT_TRUE(RunListForm<TMaster_Kouji_JitsusekiForm>([&](TMaster_Kouji_JitsusekiForm* j) {
        ListAllRecords(j);
        ASSERT_EQ(ColumnTexts(j->StringGrid1, 5), (QStringList{"工事6", "工事5", "工事4", "工事3"}));
        j->StringGrid1->setFocus();
        for (int row : {2, 3, 2}) {
            j->StringGrid1->SetRow(row);
            QTest::keyClick(j->StringGrid1, Qt::Key_Space);
            recordsTicks << ColumnTexts(j->StringGrid1, 1);
        }
        recordsTicks << QStringList{QString::number(j->TickedRows().size())};
    }));
    const QList<QStringList> recordsExpected{
        {"☑", "☐", "☑", "☑"},
        {"☑", "☐", "☐", "☑"},
        {"☑", "☑", "☐", "☑"},
        {"3"},
    };
    EXPECT_EQ(recordsTicks, recordsExpected);

    // Statement rows: 工事3, 工事4, 工事5, (主な未成工事), 工事6, the three
    // totals. The keys stay on the current cell (column 7, 工事名), which
    // the line under the list shows.
    struct Step {
        int row;
        QStringList ticks;  // column 2 of every row
        const char* motouke;
        const char* total;
        const char* shown;
    };
    const Step steps[] = {
        {1, {"☐", "☑", "☑", "☑", "☑", "", "", ""}, "完成工事（元請）：1件", "完成工事（合計）：2件", "工事3"},
        {3, {"☐", "☑", "☐", "☑", "☑", "", "", ""}, "完成工事（元請）：1件", "完成工事（合計）：1件", "工事5"},
        {4, {"☐", "☑", "☐", "☑", "☑", "", "", ""}, "完成工事（元請）：1件", "完成工事（合計）：1件", ""},  // heading
        {7, {"☐", "☑", "☐", "☑", "☑", "", "", ""}, "完成工事（元請）：1件", "完成工事（合計）：1件",
         "完成工事（下請）：0件"},  // a total
        {1, {"☑", "☑", "☐", "☑", "☑", "", "", ""}, "完成工事（元請）：2件", "完成工事（合計）：2件", "工事3"},
    };
    struct Seen {
        QStringList ticks;
        QString motouke, total;
        int row = 0, col = 0;
        QString shown;
    };
    QList<Seen> seen;
    QStringList loaded;
    ASSERT_TRUE(RunListForm<TMaster_Kouji_KeirekiForm>([&](TMaster_Kouji_KeirekiForm* k) {
        ListAllStatementJobs(k);
        loaded = ColumnTexts(k->StringGrid1, 7);
        ClickListCell(k->StringGrid1, 7, 2);
        for (const Step& s : steps) {
            k->StringGrid1->SetRow(s.row);
            QTest::keyClick(k->StringGrid1, Qt::Key_Space);
            seen << Seen{ColumnTexts(k->StringGrid1, 2), k->StringGrid1->Cells(7, 6), k->StringGrid1->Cells(7, 8),
                         k->StringGrid1->Row(), k->StringGrid1->Col(), k->Edit_GridItem->text()};
        }
    }));
    EXPECT_EQ(loaded, (QStringList{"工事3", "工事4", "工事5", "", "工事6", "完成工事（元請）：2件",
                                   "完成工事（下請）：1件", "完成工事（合計）：3件"}));
    ASSERT_EQ(size_t(seen.size()), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(seen[i].ticks, steps[i].ticks) << "step " << i;
        EXPECT_EQ(seen[i].motouke, QString::fromUtf8(steps[i].motouke)) << "step " << i;
        EXPECT_EQ(seen[i].total, QString::fromUtf8(steps[i].total)) << "step " << i;
        EXPECT_EQ(seen[i].row, steps[i].row) << "step " << i;  // the current cell stays
        EXPECT_EQ(seen[i].col, 7) << "step " << i;
        EXPECT_EQ(seen[i].shown, QString::fromUtf8(steps[i].shown)) << "step " << i;
    }
    EXPECT_TRUE(msgs_.all.isEmpty()) << msgs_.all.join(" / ").toStdString();
}

// The line under the list shows the cell last selected, whether the mouse
// or the arrow keys selected it.
TEST_F(KoujiListKeysTest, ArrowKeysMoveTheCellTheLineUnderTheListShows) {
    ThreeCompletedJobs();
    struct Key {
        Qt::Key key;
        const char* shown;
    };
    // Records rows: 工事5, 工事4, 工事3 (column 7 発注者, 8 元請会社 empty, 5 工事名).
    const Key recordsKeys[] = {{Qt::Key_Down, "南北物産"}, {Qt::Key_Down, "東西商事"}, {Qt::Key_Up, "南北物産"},
                               {Qt::Key_Left, ""}, {Qt::Key_Left, "工事4"}};
    // Statement rows: 工事3, 工事4, 工事5 (column 4 注文者, 7 工事名).
    const Key statementKeys[] = {{Qt::Key_Down, "南北物産"}, {Qt::Key_Down, "中央建設"}, {Qt::Key_Up, "南北物産"},
                                 {Qt::Key_Right, "元請"}, {Qt::Key_Right, ""}, {Qt::Key_Right, "工事4"}};
    QStringList recordsShown, statementShown;
    ASSERT_TRUE(RunListForm<TMaster_Kouji_JitsusekiForm>([&](TMaster_Kouji_JitsusekiForm* j) {
        ListAllRecords(j);
        ClickListCell(j->StringGrid1, 7, 1);
        recordsShown << j->Edit_GridItem->text();
        for (const Key& k : recordsKeys) {
            QTest::keyClick(j->StringGrid1, k.key);
            recordsShown << j->Edit_GridItem->text();
        }
    }));
    EXPECT_EQ(recordsShown, (QStringList{"中央建設", "南北物産", "東西商事", "南北物産", "", "工事4"}));
    ASSERT_TRUE(RunListForm<TMaster_Kouji_KeirekiForm>([&](TMaster_Kouji_KeirekiForm* k) {
        ListAllStatementJobs(k);
        ClickListCell(k->StringGrid1, 4, 1);
        statementShown << k->Edit_GridItem->text();
        for (const Key& key : statementKeys) {
            QTest::keyClick(k->StringGrid1, key.key);
            statementShown << k->Edit_GridItem->text();
        }
    }));
    EXPECT_EQ(statementShown, (QStringList{"東西商事", "南北物産", "中央建設", "南北物産", "元請", "", "工事4"}));
}

// Escape with the correction panel open closes the panel as "Ｘ" does: the
// list stays open with its ticks, its order and the corrections made
// before; the next Escape leaves the list.
TEST_F(KoujiListKeysTest, EscapeClosesOnlyTheCorrectionPanel) {
    ThreeCompletedJobs();
    struct Case {
        const char* list;
        std::function<TKoujiListDialog*()> make;
        int tickCol, nameCol;
        const char* button;       // the correction of column nameCol
        QStringList namesAfter;   // column nameCol once 工事4 went to the top and was corrected
        QStringList ticksAfter;   // the tick column once the third row was unticked
    };
    const Case cases[] = {
        {"records", [] { return new TMaster_Kouji_JitsusekiForm; }, 1, 5, "SpeedButton5",
         {"本社改修", "工事5", "工事3"}, {"☑", "☑", "☐"}},
        {"statement", [] { return new TMaster_Kouji_KeirekiForm; }, 2, 7, "SpeedButton4",
         {"本社改修", "工事3", "工事5", "完成工事（元請）：2件", "完成工事（下請）：0件", "完成工事（合計）：2件"},
         {"☑", "☑", "☐", "", "", ""}},
    };
    for (const Case& c : cases) {
        struct Seen {
            bool listShown = false, panelShown = true, gridEnabled = false, gridFocused = false;
            QStringList names, ticks;
            bool closedBySecondEscape = false;
        } seen;
        bool ran = false;
        WhenModalIs<TKoujiListDialog>([&](TKoujiListDialog* f) {
            ran = true;
            f->activateWindow();
            if (auto* j = qobject_cast<TMaster_Kouji_JitsusekiForm*>(f)) ListAllRecords(j);
            if (auto* k = qobject_cast<TMaster_Kouji_KeirekiForm*>(f)) ListAllStatementJobs(k);
            TStringGrid* g = f->StringGrid1;
            // 工事4 to the top, corrected; the third row unticked.
            g->SetRow(2);
            f->BitBtn2->click();
            auto* correct = f->findChild<QToolButton*>(QString::fromLatin1(c.button));
            correct->click();
            f->Edit1->setText(QStringLiteral("本社改修"));
            QTest::keyClick(f->Edit1, Qt::Key_Return);
            ClickListCell(g, c.tickCol, 3);
            // The panel opened again and left with Escape.
            g->SetRow(1);
            correct->click();
            f->Edit1->setText(QStringLiteral("捨てる名前"));
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
            seen.listShown = f->isVisible();
            seen.panelShown = f->Panel_ED->isVisible();
            seen.gridEnabled = g->isEnabled();
            seen.gridFocused = f->focusWidget() == g;
            seen.names = ColumnTexts(g, c.nameCol).mid(0, int(c.namesAfter.size()));
            seen.ticks = ColumnTexts(g, c.tickCol).mid(0, int(c.ticksAfter.size()));
            QPointer<TKoujiListDialog> alive(f);
            QTest::keyClick(g, Qt::Key_Escape);
            QApplication::processEvents();
            seen.closedBySecondEscape = !alive || !alive->isVisible();
            if (alive && alive->isVisible()) alive->close();
        });
        c.make()->Main();  // freed on close
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ran) << c.list;
        EXPECT_TRUE(seen.listShown) << c.list;
        EXPECT_FALSE(seen.panelShown) << c.list;
        EXPECT_TRUE(seen.gridEnabled) << c.list;
        EXPECT_TRUE(seen.gridFocused) << c.list;
        EXPECT_EQ(seen.names, c.namesAfter) << c.list;
        EXPECT_EQ(seen.ticks, c.ticksAfter) << c.list;
        EXPECT_TRUE(seen.closedBySecondEscape) << c.list;
    }
    EXPECT_TRUE(msgs_.all.isEmpty()) << msgs_.all.join(" / ").toStdString();
}

// The statement's CSV: with every job unticked and no heading row there is
// nothing to write (no dialog, no file); the heading row counts as ticked,
// so with it the file holds the heading and the totals.
TEST_F(KoujiListKeysTest, StatementCsvOnlyWithATickedRow) {
    struct Case {
        const char* what;
        bool unfinishedJob;    // a job without completion month, listed (the heading row)
        QStringList ticks;     // the tick column once the tick title unticked the jobs
        bool dialog;           // the save dialog opened
        QStringList lines;     // the file written (none: no file)
        QStringList notices;
    };
    const QString title = QStringLiteral(
        "No.,注文者,元請/下請,JV,工事名,工事現場(都道府県),工事現場(市区町村),配置技術者(氏名),配置技術者(主任),"
        "配置技術者(監理),請負代金(千円),請負代金/工事進行当期(千円),請負代金うち(千円),請負代金うち/工事進行当期(千円),"
        "受付年月,工期(着工),工期(完成予定),工期(完成)");
    const Case cases[] = {
        // 完成年月 alone: no heading row.
        {"every job completed, none ticked", false, {"☐", "☐", "☐", "", "", ""}, false, {}, {}},
        {"none ticked but the heading row", true, {"☐", "☐", "☐", "☑", "☐", "", "", ""}, true,
         {title, ",(主な未成工事),,,,,,,,,,,,,,,,",
          ",,,,完成工事（元請）：0件,,,,,,0,0,0,0,,,,",
          ",,,,完成工事（下請）：0件,,,,,,0,0,0,0,,,,",
          ",,,,完成工事（合計）：0件,,,,,,0,0,0,0,,,,"},
         {"作成しました。"}},
    };
    for (const Case& c : cases) {
        Exec("delete from MASTER_KOUJI");
        ThreeCompletedJobs();
        if (c.unfinishedJob) ListsJob(6, "西日本開発", "工事6", "元請", "202404", "", 2000000);
        msgs_.notices.clear();
        QTemporaryDir dir;
        const QString path = dir.path() + "/statement.csv";
        bool dialog = false;
        QStringList ticks;
        ASSERT_TRUE(RunListForm<TMaster_Kouji_KeirekiForm>([&](TMaster_Kouji_KeirekiForm* k) {
            // 完成年月 over the jobs' months, and for the unfinished job no period at all.
            for (int i = 1; i < 4; ++i)
                if (k->CheckBox[i]->isChecked()) k->CheckBox[i]->click();
            if (c.unfinishedJob && k->CheckBox[0]->isChecked()) k->CheckBox[0]->click();
            k->Period[0][0]->setEditText("2024");
            k->Period[0][1]->setEditText("1");
            k->Period[0][2]->setEditText("2024");
            k->Period[0][3]->setEditText("12");
            k->Reload();
            QHeaderView* h = k->StringGrid1->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(h->sectionViewportPosition(2) + 5, 5));
            ticks = ColumnTexts(k->StringGrid1, 2);
            QPointer<QTimer> wait = WhenNewModal([&](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d) {
                    w->close();
                    return;
                }
                dialog = true;
                auto* name = d->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                name->setText(path);
                QTest::keyClick(name, Qt::Key_Return);
            });
            k->CSV_SpeedButton->click();
            delete wait.data();  // nothing opened: the wait is called off
        }));
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(dialog, c.dialog) << c.what;
        QStringList lines;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            for (const QString& line : FromCp932(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
                lines << QString(line).remove(u'"');
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(msgs_.notices, c.notices) << c.what;
    }
}

}  // namespace
}  // namespace dovra::test
