// The program update against a loopback FTP server, set up for a test: the
// maker's key, the server's update folder, a data folder whose settings name
// the server, and an installed old program whose update script is recorded
// instead of run. The program-wide paths, timeouts and the launcher are put
// back afterwards.
#pragma once

#include "core/ProgramUpdate.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/DateTime.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UpdateArchives.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace dovra::test {

class UpdateFixtureBase : public ::testing::Test {
protected:
    // Starts the server with the maker's login `pass` (a session idle for
    // `idleSec` seconds is dropped when it is above 0) and points the
    // settings and the program at it.
    void SetUpUpdate(const QString& pass, int idleSec = 0) {
        savedTimeouts_ = FtpClient::defaultTimeouts();
        FtpTimeouts t;
        t.connectMs = 4000;
        t.responseSec = 3;
        t.lowSpeedSec = 3;
        t.totalSec = 15;
        FtpClient::setDefaultTimeouts(t);
        saved_ = {DataRootPath, AppPath, MyAPP_Name};
        UpdateExitSW = false;

        serverRoot_ = QString::fromStdString(serverDir_.str());
        updDir_ = serverRoot_ + kUpdateServerDir;
        QDir().mkpath(updDir_);
        server_ = std::make_unique<FtpTestServer>(serverDir_.str(), "maker", pass.toStdString(), idleSec);
        ASSERT_TRUE(server_->ok());

        DataRootPath = QString::fromStdString(dataDir_.str()) + "/";
        IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
        ini.writeString(kFtpSection, "host", QString::fromStdString(server_->host()));
        ini.writeString(kFtpSection, "user", "maker");
        ini.writeString(kFtpSection, "pass", pass);
        ini.writeString(kUpdateSection, kUpdatePublicKeyKey, maker_.PublicKeyText());

        AppPath = QString::fromStdString(appDir_.str()) + "/";
        MyAPP_Name = AppPath + "DovraMain";
        WriteFile(MyAPP_Name, "#!OLD-PROGRAM");
        ASSERT_TRUE(FileWriteTimeSet(MyAPP_Name, *DateTime::fromYMDHMS(2024, 5, 1, 10, 0, 0)));
        WriteFile(AppPath + kLocalUpdateDir + "/" + kUpdateScript, "#!/bin/sh\n");
        SetUpdateLauncher([this](const QString& program, const QStringList& args) {
            launched_ << program;
            launched_ += args;
            return true;
        });
    }
    void TearDown() override {
        SetUpdateLauncher({});
        if (saved_.size() == 3) {
            DataRootPath = saved_[0];
            AppPath = saved_[1];
            MyAPP_Name = saved_[2];
            FtpClient::setDefaultTimeouts(savedTimeouts_);
        }
        UpdateExitSW = false;
    }
    // The server offers an update stamped `versionLine` holding `program`,
    // signed by the maker.
    void ServerOffersProgram(const QByteArray& versionLine, const QByteArray& program) {
        WriteFile(updDir_ + "/dovramain.cgi", versionLine + "\r\n");
        MakeZip(updDir_ + "/dovramain.zip", {{"DovraMain", program}});
        SignArchive();
    }
    // The maker's signature beside the archive on the server.
    void SignArchive() {
        const QByteArray sig = maker_.Sign(ReadFile(updDir_ + "/dovramain.zip"));
        ASSERT_EQ(sig.size(), 64);
        WriteFile(updDir_ + "/dovramain.zip.sig", sig);
    }
    QString RestoredProgram() const { return AppPath + kLocalUpdateDir + "/" + kUpdateRestoreDir + "/DovraMain"; }

    MakerKey maker_;
    TempDir serverDir_, dataDir_, appDir_;
    QString serverRoot_, updDir_;
    std::unique_ptr<FtpTestServer> server_;
    QStringList saved_, launched_;
    FtpTimeouts savedTimeouts_;
};

}  // namespace dovra::test
