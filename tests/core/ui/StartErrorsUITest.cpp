// The start-up chain on a damaged database file: one message that names the
// file as damaged, no upgrade box, no network question, no system error.
#include "core/Messages.h"
#include "core/StartProblem.h"
#include "core/StartupChain.h"
#include "core/UBRA_DataControl.h"
#include "shell/A_QXR_MAIN.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace dovra {
namespace {

class StartErrorsUITest : public test::DataRootFixture {
protected:
    void SetUp() override {
        DataRootFixture::SetUp();
        IniFile(root() + "QXR_EX_CONFIG/UBRA_Path.ini").writeString("UBRA_FTP", "host", "127.0.0.1:1");
        UBRAData->UbraIBDatabase.close();
        w_ = new TA_QXR_MAINForm();
        w_->FormActivate();
        w_->FormActiveTimer->stop();
    }
    void TearDown() override {
        StartErrorSW = false;
        delete w_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataRootFixture::TearDown();
    }
    RecordingMessages msgs_;
    TA_QXR_MAINForm* w_ = nullptr;
};

TEST_F(StartErrorsUITest, DamagedDatabaseGivesOneMessageNamingTheFile) {
    const QString db = root() + "QXR_EX_DB/QXR.FDB";
    const qint64 size = QFileInfo(db).size();
    for (qint64 cut : {size / 2 + 77, size / db::kNewDatabasePageSize / 2 * db::kNewDatabasePageSize}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(QFile::resize(db, cut));
        msgs_.all.clear();
        msgs_.messages.clear();
        msgs_.questions.clear();
        StartErrorSW = false;
        w_->MainActiveTimerTimer();
        EXPECT_TRUE(StartErrorSW);
        EXPECT_EQ(MainExitCode(0), 1);
        EXPECT_TRUE(msgs_.questions.isEmpty());
        ASSERT_EQ(msgs_.messages.size(), 1) << msgs_.messages.join("|").toStdString();
        EXPECT_EQ(msgs_.messages[0], DamagedDatabaseMessage(db));
        EXPECT_TRUE(msgs_.messages[0].startsWith(QStringLiteral("データベースファイルが破損しています。")));
        EXPECT_FALSE(w_->Panel2->isEnabled());
    }
}

}  // namespace
}  // namespace dovra
