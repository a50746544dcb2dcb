// A customer invoice with job totals (pattern 4) with a slip saved without a
// job (job 0) beside two jobs: the slip list, the job order dialog, the
// stored order, the CSV of the lines and the printed invoice. Lines without
// a job never have a job heading or a job total of their own: before the
// first job they count into its total, after a job into that job's.
#include "billing/ui/SEIKYU_Input.h"
#include "billing/ui/SeikyuDialogs.h"
#include "core/Messages.h"
#include "platform/print/PrintTypes.h"
#include "platform/ui/StringGrid.h"
#include "printing/Print_Seikyu.h"
#include "tests/billing/BillingFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace dovra;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

class JoblessLinesTest : public test::BillingFixture {
protected:
    void SetUp() override {
        BillingFixture::SetUp();
        MyPCName = "PC-A";
        AddCustomer(1, "山田建設", "ヤマダ");
        AddJob(7, 1, "駅前ビル改修", "エキマエ");
        AddJob(9, 1, "市民会館", "シミン");
        inv = NewInvoice(1, 0, 4, "202405");
        // Saved in this order: U1 without a job, U2 of job 7, U3 of job 9;
        // every line starts at place 999 of the job order.
        AddSlip(inv, 4, "2024/05/20", {Row("諸経費", "1", "2508")});
        AddSlip(inv, 4, "2024/05/10", {Row("足場", "2", "500")}, 7);
        AddSlip(inv, 4, "2024/05/03", {Row("清掃", "1", "300")}, 9);
    }
    // Runs `scenario` in the invoice form opened for editing (its real exec()).
    void InForm(const std::function<void(TSEIKYU_InputForm*)>& scenario) {
        test::WhenModalIs<TSEIKYU_InputForm>([&](TSEIKYU_InputForm* f) {
            QCoreApplication::processEvents();
            scenario(f);
            f->ForceClose = true;
            f->close();
        });
        auto* f = new TSEIKYU_InputForm;
        SEIKYU_InputForm = f;
        f->Main("U", inv, 4);
    }
    // The list's rows below the title: kind (column 4) and column 5.
    static QStringList ListRows(TStringGrid* g) {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r) out << g->Cells(4, r) + " " + g->Cells(5, r);
        return out;
    }
    // 抽出 with the file typed into the save dialog; the file's lines.
    QStringList CsvOf(TSEIKYU_InputForm* f) {
        const QString path = QString::fromStdString((dir.path() / "lines.csv").string());
        QFile::remove(path);
        test::WhenModalIs<QFileDialog>([path](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        f->Slip_CSV_SpeedButton->click();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {"(no file)"};
        QStringDecoder dec("Shift_JIS");
        QString text = dec(file.readAll());
        if (text.endsWith("\r\n")) text.chop(2);
        return text.split("\r\n");
    }
    // The table rows of the printed invoice (style 1, page 1): the texts of
    // each row joined by "|", empty texts and empty rows left out.
    QStringList PrintRows() {
        PrintCanvas prev(&test::fixed);
        EXPECT_TRUE(PrintSeikyuFormat01(
            prev, InvoicePrintRequest({inv}, 0, DocKindInvoice, QStringLiteral("請　求　書"), false)));
        if (prev.pageCount() < 1) return {"(no page)"};
        std::map<int, QStringList> rows;
        for (const test::TextAt& t : test::Texts(prev.document().pages[0]))
            if (t.y >= 1020 && t.y < 2720 && !t.text.isEmpty()) rows[(t.y - 1005) / 50] << t.text;
        QStringList out;
        for (const auto& [row, texts] : rows) out << texts.join("|");
        return out;
    }
    QString SortKm() {
        return Scalar(QString("select list(URI_KMID || '=' || URI_SORT_KM, ',') from (select * from URIAGE "
                              "where URI_SEIID = %1 order by URI_ID)")
                          .arg(inv));
    }
    int inv = 0;
    test::TempDir dir;
};

}  // namespace

// Before the order is saved the job-less slip (place 999, job 0) comes
// first: no job heading, the first slip heading at row 1, its 2,508 in the
// first job's total. The job order dialog lists the two jobs only; sorted by
// their first sales date and saved, it gives job 9 place 1 and job 7 place
// 2, and the job-less line keeps 999, so it follows job 7 and counts into
// its total, still without a heading of its own.
TEST_F(JoblessLinesTest, NoJobHeadingNoJobTotalNoPlaceInTheJobOrder) {
    RecordingMessages msgs;
    const struct Stage {
        const char* name;
        QStringList list;
        int selected;
        QStringList csv, print;
    } before{"before the order is saved",
             {"H 【   2024 / 05 / 20   】　　U1　　　　　　　　　　/　 合計金額：    2,508",
              "D 諸経費",
              "H_km 【駅前ビル改修】 合計金額：    3,508",
              "H 【   2024 / 05 / 10   】　　U2　　　　　　　　　　/　 合計金額：    1,000",
              "D 足場",
              "H_km 【市民会館】 合計金額：      300",
              "H 【   2024 / 05 / 03   】　　U3　　　　　　　　　　/　 合計金額：      300",
              "D 清掃"},
             1,
             {R"(売上日,品名,摘要,数量,単位,単価,金額,メモ,)",
              R"("2024/05/20","諸経費","","1","","2508","2508","",)",
              R"("【駅前ビル改修】","","","","","","","",)",
              R"("2024/05/10","足場","","2","","500","1000","",)",
              R"("","工事計","","","","","3508","",)",
              R"("【市民会館】","","","","","","","",)",
              R"("2024/05/03","清掃","","1","","300","300","",)",
              R"("","工事計","","","","","300","",)",
              R"("税抜金額合計：3808","消費税額：380","請求金合計：4188",)"},
             {"5/20|諸経費　　|1|2,508|2,508",
              "【工事名：駅前ビル改修】",
              "5/10|足場　　|2|500|1,000",
              "工事計|3,508",
              "【工事名：市民会館】",
              "5/3|清掃　　|1|300|300",
              "工事計|300",
              "小　　　　計　|3,808",
              "消費税( 10% )　|380",
              "合　　　　計　|4,188"}},
      after{"after the order is saved",
            {"H_km 【市民会館】 合計金額：      300",
             "H 【   2024 / 05 / 03   】　　U3　　　　　　　　　　/　 合計金額：      300",
             "D 清掃",
             "H_km 【駅前ビル改修】 合計金額：    3,508",
             "H 【   2024 / 05 / 10   】　　U2　　　　　　　　　　/　 合計金額：    1,000",
             "D 足場",
             "H 【   2024 / 05 / 20   】　　U1　　　　　　　　　　/　 合計金額：    2,508",
             "D 諸経費"},
            2,
            {R"(売上日,品名,摘要,数量,単位,単価,金額,メモ,)",
             R"("【市民会館】","","","","","","","",)",
             R"("2024/05/03","清掃","","1","","300","300","",)",
             R"("","工事計","","","","","300","",)",
             R"("【駅前ビル改修】","","","","","","","",)",
             R"("2024/05/10","足場","","2","","500","1000","",)",
             R"("2024/05/20","諸経費","","1","","2508","2508","",)",
             R"("","工事計","","","","","3508","",)",
             R"("税抜金額合計：3808","消費税額：380","請求金合計：4188",)"},
            {"【工事名：市民会館】",
             "5/3|清掃　　|1|300|300",
             "工事計|300",
             "【工事名：駅前ビル改修】",
             "5/10|足場　　|2|500|1,000",
             "5/20|諸経費　　|1|2,508|2,508",
             "工事計|3,508",
             "小　　　　計　|3,808",
             "消費税( 10% )　|380",
             "合　　　　計　|4,188"}};
    auto check = [&](TSEIKYU_InputForm* f, const Stage& s) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(ListRows(f->ZColorStringGrid1), s.list);
        EXPECT_EQ(f->ZColorStringGrid1->Row(), s.selected);
        EXPECT_EQ(CsvOf(f), s.csv);
        EXPECT_EQ(PrintRows(), s.print);
    };

    QStringList dialogRows, sortedRows;
    InForm([&](TSEIKYU_InputForm* f) {
        test::ScreenShot("jobless_list_before");
        check(f, before);
        test::WhenModalIs<TSEIKYU_SORT_PTN4Form>([&](TSEIKYU_SORT_PTN4Form* d) {
            auto rowsOf = [d] {
                QStringList out;
                for (int r = 1; r < d->Gr1->RowCount(); ++r)
                    out << d->Gr1->Cells(0, r) + " " + d->Gr1->Cells(1, r) + " " + d->Gr1->Cells(2, r);
                return out;
            };
            dialogRows = rowsOf();
            d->SortBitBtn->click();
            test::ScreenShot("jobless_job_order");
            sortedRows = rowsOf();
            d->Save_SpeedButton->click();
        });
        f->BitBtn_Sort->click();
        test::ScreenShot("jobless_list_after");
        check(f, after);
    });
    EXPECT_EQ(dialogRows, (QStringList{"7 【駅前ビル改修】 合計金額：    3,508 2024/05/10",
                                       "9 【市民会館】 合計金額：      300 2024/05/03"}));
    EXPECT_EQ(sortedRows, (QStringList{"9 【市民会館】 合計金額：      300 2024/05/03",
                                       "7 【駅前ビル改修】 合計金額：    3,508 2024/05/10"}));
    EXPECT_EQ(SortKm(), "0=999,7=2,9=1");
    EXPECT_EQ(msgs.messages, QStringList());
}
