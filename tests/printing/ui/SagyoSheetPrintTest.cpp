// The work-request screen's call for the work sheets: the sheets it returns
// are those drawn and shown; vanished slips are told and skipped; a failure
// says so and returns nothing to mark.
#include "core/Messages.h"
#include "printing/ui/ListPrints.h"
#include "printing/ui/TplPrevForm1.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/PrintPageTexts.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;
using test::WhenModal;
using test::WorkerRow;

namespace {

class SagyoSheetPrint : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        Exec("INSERT INTO MASTER_SUPPLIER (SM_ID, SM_CODE, SM_NAME, SM_FAX) VALUES (1, '1', '山田太郎', '011-1')");
        Exec("INSERT INTO SAGYO (SGY_ID, SGY_DENPYO_CODE, SGY_SAGYO_YMD, SGY_KMID) VALUES (10, '10', '2025-04-14', 0)");
    }
};

}  // namespace

TEST_F(SagyoSheetPrint, ReturnsTheShownSheetsAndTellsTheVanishedSlips) {
    RecordingMessages msgs;
    QWidget owner;
    int pages = -1;
    WhenModal([&](QWidget* w) {
        if (auto* f = qobject_cast<TplPrevForm1*>(w)) pages = f->plPrev1.pageCount();
        w->close();
    });
    const QList<TSagyoSheetKey> printed =
        PrintSagyoSheets(&owner, {WorkerRow(10, 1, "社員"), WorkerRow(11, 1, "社員")}, "2025/04/14");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(printed, (QList<TSagyoSheetKey>{{10, 1}}));
    EXPECT_EQ(msgs.messages, QStringList{SagyoSheetSkippedMessage(1)});
}

TEST_F(SagyoSheetPrint, NoSlipLeftOpensNoPreview) {
    RecordingMessages msgs;
    QWidget owner;
    const QList<TSagyoSheetKey> printed = PrintSagyoSheets(&owner, {WorkerRow(11, 1, "社員")}, "2025/04/14");
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(msgs.messages, QStringList{SagyoSheetSkippedMessage(1)});
    EXPECT_TRUE(PrintSagyoSheets(&owner, {}, "2025/04/14").isEmpty());
}

TEST_F(SagyoSheetPrint, AReadFailureSaysSoAndMarksNothing) {
    RecordingMessages msgs;
    QWidget owner;
    UBRAData->UbraIBDatabase.close();
    const QList<TSagyoSheetKey> printed = PrintSagyoSheets(&owner, {WorkerRow(10, 1, "社員")}, "2025/04/14");
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(msgs.messages.size(), 1);
    EXPECT_TRUE(msgs.messages[0].startsWith(QStringLiteral("作業シートを作成できませんでした。"))) << msgs.messages[0].toStdString();
}
