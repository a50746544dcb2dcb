// The update question left open longer than the update server keeps an idle
// session: the answer Yes still updates (the session is opened again with the
// same settings); a server that is really gone meanwhile still ends in the
// failure message. Both through the program's own question box.
#include "core/ProgramUpdate.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/ModalHelpers.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UpdateArchives.h"
#include "tests/support/UpdateFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace dovra {
namespace {

// The server drops a session idle for this long; the question stays open
// well past it.
constexpr int kIdleDropSec = 1;
constexpr int kQuestionOpenMs = 2500;

const QByteArray kIdleTestNewProgram = "#!NEW-PROGRAM-AFTER-A-LONG-QUESTION";

class UpdateQuestionIdleTest : public test::UpdateFixtureBase {
protected:
    void SetUp() override {
        SetUpUpdate("pw-idle", kIdleDropSec);
        ServerOffersProgram("2024/06/01 12:34:56", kIdleTestNewProgram);
        // The database login is there: the start's connection step has nothing to say.
        IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
        ini.writeString(kDBLoginSection, "user", "SYSDBA");
        ini.writeString(kDBLoginSection, "pass", "db-pw");
    }
};

TEST_F(UpdateQuestionIdleTest, YesAfterTheServerDroppedTheIdleSession) {
    struct Case {
        const char* label;
        bool serverGone;         // the server stops while the question is open
        QStringList messages;    // the boxes after the question
        bool installed;
    } cases[] = {
        {"session dropped for idleness", false, {}, true},
        {"server gone meanwhile", true, {kUpdateFailed}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.serverGone) {
            QDir(AppPath + kLocalUpdateDir + "/" + kUpdateRestoreDir).removeRecursively();
            launched_.clear();
        }
        UpdateExitSW = false;
        test::ProgramMessageBoxes boxes;
        QString asked;
        QStringList told;
        // Every box is answered: the question once the server has dropped
        // the session the check used, any other box (a failure) at once.
        test::AnswerModals answer([&](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(m, nullptr);
            if (!m->button(QMessageBox::Yes)) {
                told << m->text();
                m->button(QMessageBox::Ok)->click();
                return;
            }
            asked = m->text();
            QPointer<QMessageBox> box(m);
            QTimer::singleShot(kQuestionOpenMs, [&, box] {
                if (c.serverGone) server_.reset();
                if (box) box->button(QMessageBox::Yes)->click();
            });
        });

        EXPECT_TRUE(UpdateCheckAndRun());
        EXPECT_TRUE(UpdateExitSW);
        EXPECT_EQ(asked, kUpdateQuestion);
        EXPECT_EQ(told, c.messages);
        EXPECT_EQ(QFileInfo::exists(RestoredProgram()), c.installed);
        if (c.installed) {
            EXPECT_EQ(test::ReadFile(RestoredProgram()), kIdleTestNewProgram);
            ASSERT_EQ(launched_.size(), 5);
            EXPECT_EQ(launched_[4], RestoredProgram());
        } else {
            EXPECT_TRUE(launched_.isEmpty());
        }
        EXPECT_TRUE(QDir(AppPath + kLocalUpdateDir + "/" + kUpdateDownloadDir).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(test::ReadFile(MyAPP_Name), "#!OLD-PROGRAM");
    }
}

}  // namespace
}  // namespace dovra
