#include "core/Messages.h"
#include "core/ProgramUpdate.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UpdateArchives.h"
#include "tests/support/UpdateFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <utility>
#include <vector>

namespace dovra {
namespace {

using test::FtpTestServer;
using test::MakerKey;
using test::MakeZip;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

DateTime DT(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) {
    return *DateTime::fromYMDHMS(y, m, d, hh, mi, ss);
}

const QByteArray kNewProgram = "#!NEW-PROGRAM-BYTES-0123456789";

// ---- the decision -----------------------------------------------------------

TEST(UpdateDecideTest, VersionFileAgainstProgramTime) {
    const DateTime program = DT(2024, 5, 1, 10, 0, 0);
    struct Case {
        const char* file;
        UpdateVerdict verdict;
        DateTime server;
    } cases[] = {
        {"2024/05/01 10:00:01\r\nnotes", UpdateVerdict::Newer, DT(2024, 5, 1, 10, 0, 1)},
        {"2024/05/01 10:00:00\r\n", UpdateVerdict::NotNewer, DT(2024, 5, 1, 10, 0, 0)},
        {"2024/04/30 23:59:59", UpdateVerdict::NotNewer, DT(2024, 4, 30, 23, 59, 59)},
        {"2024/05/02", UpdateVerdict::Newer, DT(2024, 5, 2)},
        {"\xEF\xBB\xBF" "2025/01/01 00:00:00\n", UpdateVerdict::Newer, DT(2025, 1, 1)},
        {"  2025/01/01 00:00:00  \n", UpdateVerdict::Newer, DT(2025, 1, 1)},
        {"not a date\n2030/01/01 00:00:00", UpdateVerdict::BadFile, DateTime()},
        {"2024/02/30 00:00:00", UpdateVerdict::BadFile, DateTime()},
        {"", UpdateVerdict::BadFile, DateTime()},
        {"<html>", UpdateVerdict::BadFile, DateTime()},
    };
    for (const Case& c : cases) {
        DateTime server = DT(2000, 1, 1);
        EXPECT_EQ(UpdateDecide(QByteArray(c.file), program, &server), c.verdict) << c.file;
        EXPECT_EQ(server, c.server) << c.file;
    }
}

TEST(UpdateDecideTest, ServerFileNamesFollowTheProgramName) {
    EXPECT_EQ(UpdateVersionFileName("/opt/Dovra/DovraMain.exe"), "dovramain.cgi");
    EXPECT_EQ(UpdateArchiveName("/opt/Dovra/DovraMain.exe"), "dovramain.zip");
    EXPECT_EQ(UpdateVersionFileName("/opt/Dovra/DovraMain"), "dovramain.cgi");
    EXPECT_EQ(UpdateArchiveName("/opt/Dovra/DovraMain"), "dovramain.zip");
}

// ---- unpacking --------------------------------------------------------------

TEST(UnzipSingleFileTest, OnlyTheExpectedEntryIsWritten) {
    struct Case {
        const char* label;
        std::vector<std::pair<QByteArray, QByteArray>> entries;
        bool ok;
    } cases[] = {
        {"expected file", {{"DovraMain", kNewProgram}}, true},
        {"path traversal", {{"../DovraMain", kNewProgram}}, false},
        {"absolute path", {{"/tmp/DovraMain", kNewProgram}}, false},
        {"in a folder", {{"bin/DovraMain", kNewProgram}}, false},
        {"wrong name", {{"Other", kNewProgram}}, false},
        {"other case", {{"dovramain", kNewProgram}}, false},
        {"extra entry", {{"DovraMain", kNewProgram}, {"readme.txt", "x"}}, false},
        {"traversal beside", {{"DovraMain", kNewProgram}, {"../evil", "x"}}, false},
        {"twice", {{"DovraMain", kNewProgram}, {"DovraMain", "second"}}, false},
        {"empty archive", {}, false},
        {"name of 1024 bytes", {{QByteArray(1024, 'D'), kNewProgram}}, false},
        {"long name beside", {{"DovraMain", kNewProgram}, {QByteArray(4000, 'x'), "x"}}, false},
    };
    for (const Case& c : cases) {
        TempDir d;
        const QString base = QString::fromStdString(d.str());
        const QString zip = base + "/a.zip";
        const QString out = base + "/Restore/DovraMain";
        QDir().mkpath(base + "/Restore");
        MakeZip(zip, c.entries);
        EXPECT_EQ(UnzipSingleFile(zip, "DovraMain", out), c.ok) << c.label;
        EXPECT_EQ(QFileInfo::exists(out), c.ok) << c.label;
        if (c.ok) {
            EXPECT_EQ(ReadFile(out), kNewProgram);
            EXPECT_TRUE(QFileInfo(out).isExecutable());
        }
        EXPECT_FALSE(QFileInfo::exists(base + "/DovraMain")) << c.label;
        EXPECT_FALSE(QFileInfo::exists(base + "/evil")) << c.label;
        EXPECT_EQ(QDir(base + "/Restore").entryList(QDir::Files).size(), c.ok ? 1 : 0) << c.label;
    }
}

TEST(UnzipSingleFileTest, DamagedArchivesLeaveNothing) {
    TempDir d;
    const QString base = QString::fromStdString(d.str());
    const QString out = base + "/DovraMain";

    // Data changed after the CRC was written: the CRC check at the end fails.
    const QString zip = base + "/crc.zip";
    MakeZip(zip, {{"DovraMain", kNewProgram}});
    QByteArray bytes = ReadFile(zip);
    int at = bytes.indexOf("NEW-PROGRAM");
    ASSERT_GE(at, 0);
    bytes[at] = 'X';
    WriteFile(zip, bytes);
    EXPECT_FALSE(UnzipSingleFile(zip, "DovraMain", out));
    EXPECT_FALSE(QFileInfo::exists(out));

    // Cut short and plain garbage.
    MakeZip(base + "/cut.zip", {{"DovraMain", kNewProgram}});
    WriteFile(base + "/cut.zip", ReadFile(base + "/cut.zip").left(40));
    EXPECT_FALSE(UnzipSingleFile(base + "/cut.zip", "DovraMain", out));
    WriteFile(base + "/junk.zip", "this is not a zip archive at all");
    EXPECT_FALSE(UnzipSingleFile(base + "/junk.zip", "DovraMain", out));
    EXPECT_FALSE(UnzipSingleFile(base + "/missing.zip", "DovraMain", out));
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(out + ".part"));
}

// ---- the whole check against a loopback server ----------------------------------

class UpdateFlowTest : public test::UpdateFixtureBase {
protected:
    void SetUp() override { SetUpUpdate("pw-test"); }
    void ServerOffers(const QByteArray& versionLine) { ServerOffersProgram(versionLine, kNewProgram); }
    QStringList LeftInDownload() const {
        return QDir(AppPath + kLocalUpdateDir + "/" + kUpdateDownloadDir).entryList(QDir::Files);
    }
};

TEST_F(UpdateFlowTest, AcceptedUpdateIsUnpackedStampedAndHandedToTheScript) {
    ServerOffers("2024/06/01 12:34:56");
    RecordingMessages rec;
    rec.answers = {true};

    EXPECT_TRUE(UpdateCheckAndRun());
    EXPECT_TRUE(UpdateExitSW);
    EXPECT_EQ(rec.questions, QStringList{kUpdateQuestion});
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_EQ(ReadFile(RestoredProgram()), kNewProgram);
    EXPECT_EQ(FileWriteTimeGet(RestoredProgram()), DT(2024, 6, 1, 12, 34, 56));
    EXPECT_TRUE(LeftInDownload().isEmpty());
    ASSERT_EQ(launched_.size(), 5);
    EXPECT_EQ(launched_[0], "/bin/sh");
    EXPECT_EQ(launched_[1], AppPath + kLocalUpdateDir + "/" + kUpdateScript);
    EXPECT_GT(launched_[2].toLongLong(), 0);
    EXPECT_EQ(launched_[3], MyAPP_Name);
    EXPECT_EQ(launched_[4], RestoredProgram());
    EXPECT_EQ(ReadFile(MyAPP_Name), "#!OLD-PROGRAM");  // replaced only by the script
}

TEST_F(UpdateFlowTest, DeclinedOrNoNewerVersionGoesOnWithNothingLeftBehind) {
    struct Case {
        const char* label;
        QByteArray version;
        bool answer;
        int questions;
    } cases[] = {
        {"declined", "2024/06/01 12:34:56", false, 1},
        {"same time", "2024/05/01 10:00:00", true, 0},
        {"older", "2023/01/01 00:00:00", true, 0},
        {"bad version file", "version 2", true, 0},
    };
    for (const Case& c : cases) {
        ServerOffers(c.version);
        WriteFile(MyAPP_Name + ".old", "previous");
        RecordingMessages rec;
        rec.answers = {c.answer};
        EXPECT_FALSE(UpdateCheckAndRun()) << c.label;
        EXPECT_FALSE(UpdateExitSW) << c.label;
        EXPECT_EQ(rec.questions.size(), c.questions) << c.label;
        EXPECT_TRUE(LeftInDownload().isEmpty()) << c.label;
        EXPECT_FALSE(QFileInfo::exists(RestoredProgram())) << c.label;
        EXPECT_FALSE(QFileInfo::exists(MyAPP_Name + ".old")) << c.label;
        EXPECT_TRUE(launched_.isEmpty()) << c.label;
    }
}

TEST_F(UpdateFlowTest, UnreachableServerOrMissingFilesOfferNothing) {
    RecordingMessages rec;
    // No version file on the server.
    EXPECT_FALSE(UpdateCheckAndRun());
    // Refused login.
    ServerOffers("2030/01/01 00:00:00");
    IniFile(DataRootPath + kConfigDir + "/" + kPathIni).writeString(kFtpSection, "pass", "wrong");
    EXPECT_FALSE(UpdateCheckAndRun());
    EXPECT_TRUE(rec.all.isEmpty());
    EXPECT_TRUE(LeftInDownload().isEmpty());
}

// Without a usable key in the settings (the installation's file has none)
// nothing could be installed: no update is offered and the start goes on.
// It was offered, downloaded, refused and the program ended, at every start.
TEST_F(UpdateFlowTest, WithoutAKeyNoUpdateIsOffered) {
    for (const char* key : {"", "not base64 at all!"}) {
        ServerOffers("2030/01/01 00:00:00");
        IniFile(DataRootPath + kConfigDir + "/" + kPathIni).writeString(kUpdateSection, kUpdatePublicKeyKey, key);
        WriteFile(MyAPP_Name + ".old", "previous");
        RecordingMessages rec;
        rec.answers = {true};
        EXPECT_FALSE(UpdateCheckAndRun()) << key;
        EXPECT_FALSE(UpdateExitSW) << key;
        EXPECT_TRUE(rec.all.isEmpty()) << key;
        EXPECT_TRUE(LeftInDownload().isEmpty()) << key;
        EXPECT_FALSE(QFileInfo::exists(MyAPP_Name + ".old")) << key;
        EXPECT_TRUE(launched_.isEmpty()) << key;
    }
}

TEST_F(UpdateFlowTest, FailedUpdateAfterYesIsReportedAndTheProgramStillEnds) {
    struct Case {
        const char* label;
        std::vector<std::pair<QByteArray, QByteArray>> zip;  // empty: no archive on the server
        bool script;
    } cases[] = {
        {"no archive", {}, true},
        {"archive with a traversal entry", {{"../DovraMain", kNewProgram}}, true},
        {"no update script", {{"DovraMain", kNewProgram}}, false},
    };
    for (const Case& c : cases) {
        WriteFile(updDir_ + "/dovramain.cgi", "2030/01/01 00:00:00\r\n");
        QFile::remove(updDir_ + "/dovramain.zip");
        QFile::remove(updDir_ + "/dovramain.zip.sig");
        if (!c.zip.empty()) {
            MakeZip(updDir_ + "/dovramain.zip", c.zip);
            SignArchive();  // signed by the maker, yet unusable
        }
        const QString script = AppPath + kLocalUpdateDir + "/" + kUpdateScript;
        if (!c.script) QFile::remove(script);
        UpdateExitSW = false;
        RecordingMessages rec;
        rec.answers = {true};
        EXPECT_TRUE(UpdateCheckAndRun()) << c.label;
        EXPECT_TRUE(UpdateExitSW) << c.label;
        EXPECT_EQ(rec.messages, QStringList{kUpdateFailed}) << c.label;
        EXPECT_TRUE(launched_.isEmpty()) << c.label;
        EXPECT_TRUE(LeftInDownload().isEmpty()) << c.label;
        EXPECT_FALSE(QFileInfo::exists(AppPath + kLocalUpdateDir + "/DovraMain")) << c.label;
        EXPECT_EQ(ReadFile(MyAPP_Name), "#!OLD-PROGRAM") << c.label;
    }
}

// An archive is installed only with a valid signature by the key of the
// settings file: a changed byte, a missing or damaged signature, another
// key, or no key at all each delete the download, install nothing, say why
// and leave the program as it was.
TEST_F(UpdateFlowTest, ArchiveWithoutAValidSignatureIsRefusedAndDeleted) {
    struct Case {
        const char* label;
        std::function<void(const QString& updDir)> spoil;
    } cases[] = {
        {"a byte of the archive changed",
         [](const QString& dir) {
             QByteArray b = ReadFile(dir + "/dovramain.zip");
             const int at = b.indexOf("NEW-PROGRAM");
             b[at] = 'X';  // stored entry: the data itself changes
             WriteFile(dir + "/dovramain.zip", b);
         }},
        {"archive replaced and its old signature kept",
         [](const QString& dir) { MakeZip(dir + "/dovramain.zip", {{"DovraMain", "#!OTHER-PROGRAM"}}); }},
        {"no signature on the server", [](const QString& dir) { QFile::remove(dir + "/dovramain.zip.sig"); }},
        {"empty signature", [](const QString& dir) { WriteFile(dir + "/dovramain.zip.sig", ""); }},
        {"signature cut short",
         [](const QString& dir) {
             WriteFile(dir + "/dovramain.zip.sig", ReadFile(dir + "/dovramain.zip.sig").left(63));
         }},
        {"signature by another key",
         [](const QString& dir) {
             MakerKey other;
             WriteFile(dir + "/dovramain.zip.sig", other.Sign(ReadFile(dir + "/dovramain.zip")));
         }},
        {"another key in the settings",
         [](const QString& dir) {
             MakerKey other;
             IniFile(DataRootPath + kConfigDir + "/" + kPathIni)
                 .writeString(kUpdateSection, kUpdatePublicKeyKey, other.PublicKeyText());
         }},
    };
    for (const Case& c : cases) {
        ServerOffers("2024/06/01 12:34:56");
        IniFile(DataRootPath + kConfigDir + "/" + kPathIni)
            .writeString(kUpdateSection, kUpdatePublicKeyKey, maker_.PublicKeyText());
        c.spoil(updDir_);
        UpdateExitSW = false;
        RecordingMessages rec;
        rec.answers = {true};
        EXPECT_TRUE(UpdateCheckAndRun()) << c.label;
        EXPECT_EQ(rec.questions, QStringList{kUpdateQuestion}) << c.label;
        EXPECT_EQ(rec.messages, QStringList{kUpdateSignatureRefused}) << c.label;
        EXPECT_TRUE(launched_.isEmpty()) << c.label;
        EXPECT_TRUE(LeftInDownload().isEmpty()) << c.label;
        EXPECT_FALSE(QFileInfo::exists(RestoredProgram())) << c.label;
        EXPECT_EQ(ReadFile(MyAPP_Name), "#!OLD-PROGRAM") << c.label;
        EXPECT_EQ(FileWriteTimeGet(MyAPP_Name), DT(2024, 5, 1, 10, 0, 0)) << c.label;
    }
}

// A data folder whose settings lack the maker's FTP account is told which
// file and keys; start-up goes on without asking the server.
TEST_F(UpdateFlowTest, MissingAccountIsNamedAndStartUpGoesOn) {
    ServerOffers("2030/01/01 00:00:00");
    QFile::remove(DataRootPath + kConfigDir + "/" + kPathIni);
    IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
    ini.writeString(kFtpSection, "host", QString::fromStdString(server_->host()));
    {
        // Without the database login as well, the connection step alone speaks.
        RecordingMessages rec;
        EXPECT_FALSE(UpdateCheckAndRun());
        EXPECT_TRUE(rec.all.isEmpty());
    }
    ini.writeString("UBRA_SERVER_LOGIN", "user", "DBA");
    ini.writeString("UBRA_SERVER_LOGIN", "pass", "db-pw");
    RecordingMessages rec;
    EXPECT_FALSE(UpdateCheckAndRun());
    EXPECT_FALSE(UpdateExitSW);
    EXPECT_TRUE(rec.questions.isEmpty());
    ASSERT_EQ(rec.messages.size(), 1);
    const QString& m = rec.messages[0];
    EXPECT_TRUE(m.contains(DataRootPath + "QXR_EX_CONFIG/UBRA_Path.ini")) << m.toStdString();
    EXPECT_TRUE(m.contains("[UBRA_FTP]")) << m.toStdString();
    EXPECT_TRUE(m.contains("user, pass")) << m.toStdString();
    EXPECT_FALSE(m.contains(QString::fromStdString(server_->host()))) << m.toStdString();
    EXPECT_TRUE(LeftInDownload().isEmpty());
}

// What the program says and keeps while it talks to the server holds no
// password: the messages of a refused login and of a refused archive.
TEST_F(UpdateFlowTest, PasswordStaysOutOfMessages) {
    ServerOffers("2030/01/01 00:00:00");
    QFile::remove(updDir_ + "/dovramain.zip.sig");
    RecordingMessages rec;
    rec.answers = {true};
    EXPECT_TRUE(UpdateCheckAndRun());
    IniFile(DataRootPath + kConfigDir + "/" + kPathIni).writeString(kFtpSection, "pass", "wrong-pw-42");
    EXPECT_FALSE(UpdateCheckAndRun());
    for (const QString& m : rec.all) {
        EXPECT_FALSE(m.contains("pw-test")) << m.toStdString();
        EXPECT_FALSE(m.contains("wrong-pw-42")) << m.toStdString();
    }
    TVTFTPInfo s;
    EXPECT_FALSE(s.VT_Connect(QString::fromStdString(server_->host()), "maker", "wrong-pw-42"));
    ASSERT_NE(s.pVTFTP, nullptr);
    EXPECT_FALSE(s.pVTFTP->lastError().contains("wrong-pw-42"));
}

// The maker signs with the OpenSSL command of docs/update.md; the program
// takes the key in either form the documented commands print.
TEST(UpdateSignatureTest, DocumentedOpenSslCommandsMakeWhatTheProgramChecks) {
    const QString openssl = QStandardPaths::findExecutable("openssl");
    if (openssl.isEmpty()) GTEST_SKIP() << "no openssl command";
    TempDir d;
    const QString dir = QString::fromStdString(d.str());
    auto run = [&](const QString& shell) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start("/bin/sh", {"-c", shell});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << shell.toStdString() << p.readAllStandardError().toStdString();
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    };
    run("openssl genpkey -algorithm ed25519 -out maker.pem");
    const QString spki = run("openssl pkey -in maker.pem -pubout -outform DER | base64 -w0");
    const QString raw = run("openssl pkey -in maker.pem -pubout -outform DER | tail -c 32 | base64 -w0");
    MakeZip(dir + "/dovramain.zip", {{"DovraMain", kNewProgram}});
    run("openssl pkeyutl -sign -inkey maker.pem -rawin -in dovramain.zip -out dovramain.zip.sig");
    const QByteArray sig = ReadFile(dir + "/dovramain.zip.sig");
    EXPECT_EQ(sig.size(), 64);
    EXPECT_TRUE(UpdateSignatureValid(dir + "/dovramain.zip", sig, spki));
    EXPECT_TRUE(UpdateSignatureValid(dir + "/dovramain.zip", sig, raw));
    EXPECT_TRUE(UpdateSignatureValid(dir + "/dovramain.zip", sig.toBase64() + "\n", raw));
    EXPECT_FALSE(UpdateSignatureValid(dir + "/dovramain.zip", sig, MakerKey().PublicKeyText()));
    EXPECT_FALSE(UpdateSignatureValid(dir + "/missing.zip", sig, raw));
    EXPECT_FALSE(UpdateSignatureValid(dir + "/dovramain.zip", sig, raw.left(20)));
    EXPECT_FALSE(UpdateSignatureValid(dir + "/dovramain.zip", QByteArray(64, '\0'), raw));
}

}  // namespace
}  // namespace dovra
