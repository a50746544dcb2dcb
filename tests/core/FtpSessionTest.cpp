#include "core/TVTFTPClass.h"
#include "core/UBRA_DataControl.h"
#include "core/X_Internet.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/LoopbackLineServer.h"

#include <gtest/gtest.h>

#include <QFile>


#include <cstring>
#include <string>
#include <vector>

namespace dovra {
namespace {

using test::ClosedPort;
using test::FtpTestServer;
using test::SilentServer;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr char kBinaryBytes[] = "line1\r\nline2\n\0\x01\xff end";
const QByteArray kBinary(kBinaryBytes, sizeof kBinaryBytes - 1);  // the NUL inside included

// Short enough for quick failures, long enough for a loaded test machine
// (the connect timeout also covers the data connection of a transfer).
FtpTimeouts ShortTimeouts(int connectMs = 4000) {
    FtpTimeouts t;
    t.connectMs = connectMs;
    t.responseSec = 2;
    t.lowSpeedSec = 2;
    t.totalSec = 10;
    return t;
}

class FtpSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FtpClient::defaultTimeouts();
        FtpClient::setDefaultTimeouts(ShortTimeouts());
        root_ = QString::fromStdString(serverDir_.str());
        WriteFile(root_ + "/hello.bin", kBinary);
        WriteFile(root_ + "/sub/inner/a.txt", "A");
        WriteFile(root_ + "/sub/b.txt", "B");
        server_ = std::make_unique<FtpTestServer>(serverDir_.str(), "tester", "s3cret");
        ASSERT_TRUE(server_->ok()) << "loopback FTP server did not start";
        host_ = QString::fromStdString(server_->host());
        local_ = QString::fromStdString(localDir_.str());
    }
    void TearDown() override { FtpClient::setDefaultTimeouts(saved_); }

    FtpTimeouts saved_;
    TempDir serverDir_, localDir_;
    QString root_, host_, local_;
    std::unique_ptr<FtpTestServer> server_;
};

TEST_F(FtpSessionTest, ClientChangesFolderListsAndDownloadsBinaryExactly) {
    FtpClient c;
    ASSERT_TRUE(c.connect(host_, "tester", "s3cret")) << c.lastError().toStdString();

    ASSERT_TRUE(c.download("hello.bin", local_ + "/hello.bin")) << c.lastError().toStdString();
    EXPECT_EQ(ReadFile(local_ + "/hello.bin"), kBinary);

    EXPECT_FALSE(c.changeDir("/missing"));
    EXPECT_TRUE(c.changeDir("/sub"));
    EXPECT_TRUE(c.changeDir("inner"));
    EXPECT_EQ(c.currentDir(), "/sub/inner");
    ASSERT_TRUE(c.download("a.txt", local_ + "/a.txt"));
    EXPECT_EQ(ReadFile(local_ + "/a.txt"), "A");

    ASSERT_TRUE(c.changeDir("/sub"));
    QStringList names;
    ASSERT_TRUE(c.listNames(names)) << c.lastError().toStdString();
    names.sort();
    EXPECT_EQ(names, QStringList({"b.txt", "inner"}));

    EXPECT_FALSE(c.download("nothere.bin", local_ + "/x.bin"));
    EXPECT_FALSE(c.download("bad\r\nDELE b.txt", local_ + "/y.bin"));
    EXPECT_TRUE(QFile::exists(root_ + "/sub/b.txt"));
}

TEST_F(FtpSessionTest, RefusedLoginFailsWithoutShowingThePassword) {
    FtpClient c;
    EXPECT_FALSE(c.connect(host_, "tester", "wrong-pass-123"));
    EXPECT_FALSE(c.isConnected());
    EXPECT_FALSE(c.lastError().contains("wrong-pass-123"));
    EXPECT_FALSE(c.changeDir("/sub"));
}

TEST_F(FtpSessionTest, HostTextThatIsNotAPlainHostIsRefused) {
    for (const char* h : {"evil.example/x", "user@127.0.0.1", "a b", "127.0.0.1:0", "127.0.0.1:99999", ""}) {
        FtpClient c;
        EXPECT_FALSE(c.connect(QString::fromLatin1(h), "tester", "s3cret")) << h;
    }
}

TEST_F(FtpSessionTest, SessionOperations) {
    TVTFTPInfo s;
    EXPECT_FALSE(s.VT_Connect(host_, "tester", ""));
    EXPECT_EQ(s.pVTFTP, nullptr);  // no attempt, no client
    EXPECT_FALSE(s.VT_ChangeDir("/sub"));

    // A refused login leaves the client for VT_DisConnect, which frees it.
    EXPECT_FALSE(s.VT_Connect(host_, "tester", "nope"));
    EXPECT_NE(s.pVTFTP, nullptr);
    s.VT_DisConnect();
    EXPECT_EQ(s.pVTFTP, nullptr);

    ASSERT_TRUE(s.VT_Connect(host_, "tester", "s3cret"));
    EXPECT_EQ(s.pVTTransferType, TFtpTransferType::Binary);
    EXPECT_FALSE(s.VT_ChangeDir(""));
    ASSERT_TRUE(s.VT_ChangeDir("/sub"));
    EXPECT_FALSE(s.VT_Get("", local_ + "/b.txt"));
    EXPECT_FALSE(s.VT_Get("b.txt", ""));
    EXPECT_FALSE(s.VT_Get("missing.txt", local_ + "/m.txt"));
    ASSERT_TRUE(s.VT_Get("b.txt", local_ + "/b.txt"));
    EXPECT_EQ(ReadFile(local_ + "/b.txt"), "B");
    s.VT_DisConnect();
    EXPECT_EQ(s.pVTFTP, nullptr);
}

TEST(FtpUnreachable, SilentOrClosedServerFailsWithinTheTimeouts) {
    FtpTimeouts saved = FtpClient::defaultTimeouts();
    FtpClient::setDefaultTimeouts(ShortTimeouts(1000));
    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    {
        TVTFTPInfo s;
        EXPECT_FALSE(s.VT_Connect(QString::fromStdString(silent.host()), "tester", "s3cret"));
        s.VT_DisConnect();
    }
    ClosedPort closed;
    ASSERT_GT(closed.port(), 0);
    FtpClient c;
    EXPECT_FALSE(c.connect(QString::fromStdString(closed.host()), "tester", "s3cret"));
    FtpClient::setDefaultTimeouts(saved);
}

// A plain FTP server on loopback that refuses TLS ("AUTH" answered 502) and
// records every command it is sent, one connection after the other.
class PlainFtpRecorder : public test::LoopbackLineServer {
public:
    PlainFtpRecorder() : LoopbackLineServer("220 plain test server\r\n", &Reply) {}
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

private:
    static LoopbackLineServer::Reply Reply(const std::string& cmd) {
        if (cmd.rfind("AUTH", 0) == 0) return {"502 no TLS here\r\n"};
        if (cmd.rfind("USER", 0) == 0) return {"331 password please\r\n"};
        if (cmd.rfind("PASS", 0) == 0) return {"230 logged in\r\n"};
        if (cmd.rfind("PWD", 0) == 0) return {"257 \"/\"\r\n"};
        if (cmd.rfind("QUIT", 0) == 0) return {"221 bye\r\n", true};
        return {"200 ok\r\n"};
    }
};

// TLS is always asked for. A server without it is used in plain only while
// the setting allows it; with TLS required the user name and password are
// never sent to it.
TEST(FtpTls, PlainServerIsUsedOnlyWhenTlsIsNotRequired) {
    FtpTimeouts saved = FtpClient::defaultTimeouts();
    FtpClient::setDefaultTimeouts(ShortTimeouts());
    {
        PlainFtpRecorder server;
        FtpClient c;
        EXPECT_EQ(c.tls(), FtpTls::Try);
        EXPECT_TRUE(c.connect(server.host(), "tester", "s3cret-try")) << c.lastError().toStdString();
        c.disconnect();
        EXPECT_TRUE(server.received("AUTH"));
        EXPECT_TRUE(server.received("USER tester"));
        EXPECT_TRUE(server.received("PASS s3cret-try"));
    }
    {
        PlainFtpRecorder server;
        TVTFTPInfo s;
        s.VT_TlsRequired = true;
        EXPECT_FALSE(s.VT_Connect(server.host(), "tester", "s3cret-required"));
        ASSERT_NE(s.pVTFTP, nullptr);
        EXPECT_EQ(s.pVTFTP->tls(), FtpTls::Required);
        EXPECT_FALSE(s.pVTFTP->lastError().isEmpty());
        EXPECT_FALSE(s.pVTFTP->lastError().contains("s3cret-required"));
        s.VT_DisConnect();
        EXPECT_TRUE(server.received("AUTH"));
        EXPECT_FALSE(server.received("USER"));
        EXPECT_FALSE(server.received("PASS"));
    }
    FtpClient::setDefaultTimeouts(saved);
}

// InternetCheck reads the account from the installation's settings file.
class InternetCheckTest : public FtpSessionTest {
protected:
    void SetUp() override {
        FtpSessionTest::SetUp();
        savedRoot_ = DataRootPath;
        DataRootPath = QString::fromStdString(dataRoot_.str()) + "/";
    }
    void TearDown() override {
        DataRootPath = savedRoot_;
        FtpSessionTest::TearDown();
    }
    void SetAccount(const QString& host, const QString& user, const QString& pass) {
        IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
        ini.writeString(kFtpSection, "host", host);
        ini.writeString(kFtpSection, "user", user);
        ini.writeString(kFtpSection, "pass", pass);
    }
    TempDir dataRoot_;
    QString savedRoot_;
};

// The program holds no account: a settings file without one gives none, and
// the message names the file and the missing keys, never a value.
TEST_F(InternetCheckTest, NoAccountWithoutTheSettingsFile) {
    FtpAccount a = MakerFtpAccount();
    EXPECT_TRUE(a.host.isEmpty());
    EXPECT_TRUE(a.user.isEmpty());
    EXPECT_TRUE(a.pass.isEmpty());
    EXPECT_EQ(a.missing, QStringList({"host", "user", "pass"}));
    EXPECT_FALSE(InternetCheck());

    IniFile ini(DataRootPath + kConfigDir + "/" + kPathIni);
    ini.writeString(kFtpSection, "host", host_);
    ini.writeString(kFtpSection, "user", "tester");
    a = MakerFtpAccount();
    EXPECT_EQ(a.missing, QStringList{"pass"});
    const QString msg = FtpAccountProblem(a);
    EXPECT_TRUE(msg.contains(DataRootPath + "QXR_EX_CONFIG/UBRA_Path.ini")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("[UBRA_FTP]")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("pass")) << msg.toStdString();
    EXPECT_FALSE(msg.contains("tester")) << msg.toStdString();
    EXPECT_FALSE(InternetCheck());

    ini.writeString(kFtpSection, "pass", "s3cret");
    a = MakerFtpAccount();
    EXPECT_TRUE(a.complete());
    EXPECT_TRUE(FtpAccountProblem(a).isEmpty());
    EXPECT_FALSE(a.tlsRequired);
    for (const auto& [value, required] : std::vector<std::pair<QString, bool>>{
             {"try", false}, {"TRY", false}, {"", false}, {"required", true}, {"requierd", true}, {"yes", true}}) {
        ini.writeString(kFtpSection, "tls", value);
        EXPECT_EQ(MakerFtpAccount().tlsRequired, required) << value.toStdString();
    }
}

TEST_F(InternetCheckTest, TrueOnlyWhenTheLoginSucceeds) {
    SetAccount(host_, "tester", "s3cret");
    EXPECT_TRUE(InternetCheck());

    SetAccount(host_, "tester", "bad");
    EXPECT_FALSE(InternetCheck());

    SilentServer silent;
    FtpClient::setDefaultTimeouts(ShortTimeouts(1000));
    SetAccount(QString::fromStdString(silent.host()), "tester", "s3cret");
    EXPECT_FALSE(InternetCheck());
}

}  // namespace
}  // namespace dovra
