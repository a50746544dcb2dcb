#include "core/SampleMail.h"

#include "core/DataSetup.h"
#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/LoopbackLineServer.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


#include <cstring>
#include <string>

using namespace dovra;

namespace {

// A mail server on loopback that offers no STARTTLS and records what it is sent.
class PlainSmtpServer : public test::LoopbackLineServer {
public:
    PlainSmtpServer() : LoopbackLineServer("220 test ESMTP\r\n", &Reply) {}

private:
    static LoopbackLineServer::Reply Reply(const std::string& line) {
        if (line.rfind("EHLO", 0) == 0) return {"250-test\r\n250 AUTH PLAIN LOGIN\r\n"};
        if (line.rfind("QUIT", 0) == 0) return {"221 bye\r\n", true};
        return {"250 ok\r\n"};
    }
};

TEST(SampleMail, MessageIsBase64PlainTextWithEncodedSubject) {
    SampleMailAccount a;
    a.to = "support@example.jp";
    const QByteArray m = SampleMailMessage(a);
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + QStringLiteral("ヴェルモさんへ").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(m.contains("Content-Type: text/plain; charset=UTF-8\r\n"));
    EXPECT_TRUE(m.contains("Content-Transfer-Encoding: base64\r\n"));
    EXPECT_TRUE(m.contains(QStringLiteral("皆さんお元気ですか？").toUtf8().toBase64()));
    EXPECT_TRUE(m.contains("To: <support@example.jp>\r\n"));
}

TEST(SampleMail, NeverLogsInOrSendsWithoutTls) {
    PlainSmtpServer server;
    SampleMailAccount a;
    a.host = "127.0.0.1";
    a.port = server.port();
    a.user = "account";
    a.pass = "secret-password";
    a.to = "support@example.jp";
    QString error;
    EXPECT_FALSE(SendSampleMail(a, error, 5));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains("secret-password"));
    EXPECT_EQ(server.all().find("AUTH"), std::string::npos) << server.all();
    EXPECT_EQ(server.all().find("MAIL FROM"), std::string::npos) << server.all();
}

// An address with a line break or another control character would add
// header lines (or SMTP commands): it is refused before any connection.
TEST(SampleMail, AddressWithControlCharactersIsRefusedBeforeAnythingIsSent) {
    const QString refused[] = {
        "support@example.jp\r\nBcc: other@example.jp",
        "support@example.jp\nX-Extra: 1",
        "support@example.jp\r",
        QString("support@example.jp") + QChar(0) + "x",
        "support@example.jp\x1b[0m",
        "sup\tport@example.jp",
        "support@example.jp\x7f",
        QString("support@example.jp") + QChar(0x85),
        QString("support@example.jp") + QChar(0x2028) + "Bcc: x@y",
        "",
        "   ",
    };
    for (const QString& to : refused) {
        EXPECT_FALSE(SampleMailAddressAcceptable(to)) << to.toStdString();
        PlainSmtpServer server;
        SampleMailAccount a;
        a.host = "127.0.0.1";
        a.port = server.port();
        a.user = "account";
        a.pass = "secret-password";
        a.to = to;
        QString error;
        EXPECT_FALSE(SendSampleMail(a, error, 5));
        EXPECT_EQ(error, kSampleMailBadAddress);
        EXPECT_FALSE(error.contains("secret-password"));
        EXPECT_TRUE(server.all().empty()) << server.all();
    }
    for (const char* to : {"support@example.jp", "ヴェルモ@example.jp", "a+b@example.co.jp"})
        EXPECT_TRUE(SampleMailAddressAcceptable(QString::fromUtf8(to))) << to;
}

}  // namespace

namespace {

// The account is a setting the installation supplies with a new data folder:
// the program itself holds none of it.
TEST(SampleMail, AccountComesFromTheSuppliedSettingsFile) {
    dovra::test::TempDir dir;
    const QString supplied = QString::fromStdString(dir.str()) + "/supplied.ini";
    {
        QFile f(supplied);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[UBRA_SAMPLE_MAIL]\nhost=smtp.example.jp\nport=2525\nuser=tester@example.jp\npass=secret-1\n"
                "[UBRA_SERVER_LOGIN]\nuser=TESTDBA\npass=test-db-pw\n");
    }
    qputenv("DOVRA_INSTALL_PATH_INI", supplied.toLocal8Bit());
    const QString root = QString::fromStdString(dir.str()) + "/root/";
    // The database a new folder gets, from the tests' template (the settings
    // are what this test is about; making the database costs a fifth of a second).
    QDir().mkpath(root + kDbDir);
    test::MakeEmptyDatabase(root + kDbDir + "/QXR.FDB");
    PrepareDataRoot(root);
    qunsetenv("DOVRA_INSTALL_PATH_INI");
    const QString saved = DataRootPath;
    DataRootPath = root;
    const SampleMailAccount a = SampleMailSettings();
    EXPECT_EQ(a.host, "smtp.example.jp");
    EXPECT_EQ(a.port, 2525);
    EXPECT_EQ(a.user, "tester@example.jp");
    EXPECT_EQ(a.pass, "secret-1");
    // the database path of a new folder is still written beside it
    EXPECT_EQ(IniFile(root + "QXR_EX_CONFIG/UBRA_Path.ini").readString("UBRA_SERVER_DBPATH", "path"),
              "QXR_EX_DB/QXR.FDB");
    // without the file's section nothing is made up
    QFile::remove(root + "QXR_EX_CONFIG/UBRA_Path.ini");
    const SampleMailAccount none = SampleMailSettings();
    EXPECT_TRUE(none.host.isEmpty());
    EXPECT_TRUE(none.pass.isEmpty());
    DataRootPath = saved;
    DatabaseLoginLoad(InstallationPathIni());  // the login the next test expects
}

}  // namespace
