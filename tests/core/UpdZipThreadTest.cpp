#include "core/UpdZipThread.h"

#include "platform/TextCodec.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/FtpTestServer.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>


namespace dovra::test {
namespace {

const QString kUser = "zipuser";
const QString kPass = "zippass";
const QString kServerDir = "/data/zip/zip_files";

// A zip archive with the given entries (name -> bytes), written with minizip.
void WriteZip(const QString& path, const std::map<QString, QByteArray>& entries) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo zi{};
        ASSERT_EQ(zipOpenNewFileInZip64(zf, name.toUtf8().constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zf, bytes.constData(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

QByteArray Cp932Lines(const QStringList& lines) { return ToCp932(lines.join("\r\n") + "\r\n"); }

// A line of an area file as the postal service publishes it.
QString AreaLine(const QString& govCode, const QString& zip, const QString& pref, const QString& city,
                 const QString& town) {
    return QString("%1,\"%2\",\"%3\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"%4\",\"%5\",\"%6\",0,0,0,0,0,0")
        .arg(govCode, zip.left(3) + "  ", zip, pref, city, town);
}

// A line of the large-volume office file (change code in field 13).
QString OfficeLine(const QString& govCode, const QString& name, const QString& pref, const QString& city,
                   const QString& town, const QString& block, const QString& zip, const QString& change) {
    return QString("%1,\"ｶﾅ\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",\"%7\",\"%8\",\"局\",0,0,%9")
        .arg(govCode, name, pref, city, town, block, zip, zip.left(3) + "  ", change);
}

// pyftpdlib serving one temporary folder on a loopback port that the server
// itself chose (no port is freed and then taken again).
class LoopbackFtp {
public:
    bool ready() const { return server_.ok(); }
    QString host() const { return QString::fromStdString(server_.host()); }
    QString root() const { return root_; }

private:
    TempDir dir_;
    QString root_ = QString::fromStdString(dir_.str());
    FtpTestServer server_{dir_.str(), kUser.toStdString(), kPass.toStdString()};
};

// Everything the update saw and said.
struct Observed {
    QStringList status;
    int progressMax = -1, progressPos = -1, deleted = -1, inserted = -1;
    bool finished = false;
};

QStringList ZipKenNamesInServerOrder() {
    QStringList names;
    for (int i = 1; i <= 49; ++i) names << ZipKenNames().at(i == 48 ? 0 : i == 49 ? 48 : i);
    return names;
}

class UpdZipThreadTest : public DataRootFixture {
public:
    static void SetUpTestSuite() { ftp_ = new LoopbackFtp; }
    static void TearDownTestSuite() {
        delete ftp_;
        ftp_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(ftp_->ready()) << "no loopback FTP server";
        DataRootFixture::SetUp();
        SetUpServerAgain();

        // What the table held before: two prefectures and one office.
        Exec("insert into ZIP values (13,'東京都','1000009','東京都千代田区旧町','')");
        Exec("insert into ZIP values (13,'東京都','1000008','東京都千代田区古町','')");
        Exec("insert into ZIP values (1,'北海道','0600000','北海道札幌市中央区','')");
        Exec("insert into ZIP values (13,'東京都','1006090','東京都千代田区大手町１丁目','株式会社大手')");
    }

    // The server's folder as a healthy update finds it.
    void SetUpServerAgain() {
        serverDir_ = ftp_->root() + kServerDir;
        QDir(serverDir_).removeRecursively();
        QDir().mkpath(serverDir_);

        // Server lists: 47 prefectures, then the nationwide and office files.
        QStringList names = ZipKenNamesInServerOrder(), files;
        for (int i = 1; i <= 49; ++i) {
            files << (i == 48 ? QString("ken_all.zip") : i == 49 ? QString("jigyosyo.zip")
                                                                  : QString("%1ken.zip").arg(i, 2, 10, QChar('0')));
        }
        fileList_ = files;
        WriteLists(names, files);

        WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                  AreaLine("13101", "1000002", "東京都", "千代田区", "皇居外苑"),
                                  AreaLine("13102", "1030001", "東京都", "中央区", "日本橋小伝馬町")});
        WriteCsvZip("ken_all.zip", {AreaLine("01101", "0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"),
                                    AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                    AreaLine("47201", "9000001", "沖縄県", "那覇市", "港町")});
        WriteCsvZip("jigyosyo.zip",
                    {OfficeLine("13101", "株式会社新大手", "東京都", "千代田区", "大手町", "１丁目１", "1006091", "0"),
                     OfficeLine("13101", "廃止商事", "東京都", "千代田区", "大手町", "２丁目２", "1006092", "5"),
                     OfficeLine("27128", "大阪物産", "大阪府", "大阪市中央区", "本町", "３－３", "5418799", "0")});
    }

    void WriteLists(const QStringList& names, const QStringList& files) {
        WriteFile(serverDir_ + "/name_list.cgi", Cp932Lines(names));
        WriteFile(serverDir_ + "/file_list.cgi", Cp932Lines(files));
    }
    void WriteCsvZip(const QString& zipName, const QStringList& lines) {
        QString csv = zipName.left(zipName.size() - 4) + ".csv";
        WriteZip(serverDir_ + "/" + zipName, {{csv.toUpper(), Cp932Lines(lines)}});
    }

    QStringList Table() {
        QStringList rows;
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL("select ZIP_KEN_ID,ZIP_KENMEI,ZIP_CODE,ZIP_ADDRESS,ZIP_OFFICE_NAME from ZIP "
                 "order by ZIP_CODE, ZIP_OFFICE_NAME");
        q.open();
        while (!q.eof()) {
            QStringList r;
            for (int i = 0; i < 5; ++i) r << q.field(i).asQString();
            rows << r.join("|");
            q.next();
        }
        q.close();
        t.rollback();
        return rows;
    }

    // Runs an update of the chosen names synchronously; `onInsert` may cancel.
    Observed Run(const QStringList& chosen, std::unique_ptr<TUpdZipThread>& th,
                 std::function<void(TUpdZipThread&, int)> onInsert = {}) {
        th = std::make_unique<TUpdZipThread>(
            QStringList{DataRootPath, DBConnectString, ftp_->host(), kUser, kPass, kServerDir}, chosen);
        Observed o;
        TUpdZipThread* t = th.get();
        QObject::connect(t, &TUpdZipThread::statusText, [&](const QString& s) { o.status << s; });
        QObject::connect(t, &TUpdZipThread::progressMax, [&](int m) { o.progressMax = m; o.progressPos = 0; });
        QObject::connect(t, &TUpdZipThread::progressPos, [&](int p) { o.progressPos = p; });
        QObject::connect(t, &TUpdZipThread::deletedCount, [&](int n) { o.deleted = n; });
        QObject::connect(t, &TUpdZipThread::insertedCount, [&](int n) {
            o.inserted = n;
            if (onInsert) onInsert(*t, n);
        });
        QObject::connect(t, &TUpdZipThread::finishMark, [&] { o.finished = true; });
        t->Execute();
        return o;
    }

    QStringList WorkFiles() { return QDir(DataRootPath + "QXR_EX_WORK").entryList(QDir::Files); }

    static LoopbackFtp* ftp_;
    QString serverDir_;
    QStringList fileList_;
};

LoopbackFtp* UpdZipThreadTest::ftp_ = nullptr;

// The postal data's quoting: a field in double quotes runs to its closing
// quote, commas inside it included; "" stands for one quote. A line that
// cannot be read that way is no postal-code record.
TEST(PostalCsvLine, QuotedFieldsAreReadAsThePostalDataDefinesThem) {
    struct Case {
        const char* line;
        bool office;
        ZipRowKind kind;
        const char* address;
        const char* officeName;
    } cases[] = {
        {R"(13101,"100  ","1000004","ﾄｳｷｮｳﾄ","ﾁﾖﾀﾞｸ","ｵｵﾃﾏﾁ","東京都","千代田区","大手町（１,２丁目）",0,0,0,0,0,0)", false,
         ZipRowKind::Row, "東京都千代田区大手町（１,２丁目）", ""},
        {R"(13101,"100  ","1000004","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区","a,b,c,d",0,0,0,0,0,0)", false, ZipRowKind::Row,
         "東京都千代田区a,b,c,d", ""},
        {R"(13101,"100  ","1000005","ｶﾅ","ｶﾅ","","東京都","千代田区","""丸の内""",0,0,0,0,0,0)", false,
         ZipRowKind::Row, "東京都千代田区\"丸の内\"", ""},
        {R"(13101,"100  ","1000006","","","","東京都","千代田区","",0,0,0,0,0,0)", false, ZipRowKind::Row,
         "東京都千代田区", ""},
        {R"(13101,"ｶﾅ","株式会社　大手,本社","東京都","千代田区","大手町","１丁目１,２","1006091","100  ","局",0,0,0)",
         true, ZipRowKind::Row, "東京都千代田区大手町１丁目１,２", "株式会社　大手,本社"},
        {R"(13101,"ｶﾅ","閉鎖,商事","東京都","千代田区","大手町","２","1006092","100  ","局",0,0,5)", true,
         ZipRowKind::Skip, "", ""},
        // cannot be read
        {R"(13101,"100  ","1000004","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区","大手町（１,２丁目）,0,0,0,0,0,0)", false,
         ZipRowKind::Bad, "", ""},
        {R"(13101,"100  ","1000004","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区","大手町"x,0,0,0,0,0,0)", false, ZipRowKind::Bad,
         "", ""},
        {R"(13101,"100  ","1000004","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区",大手"町,0,0,0,0,0,0)", false, ZipRowKind::Bad,
         "", ""},
        {R"(13101,"100  ","1000004","ｶﾅ","ｶﾅ","ｶﾅ","東京都","千代田区", "大手町",0,0,0,0,0,0)", false, ZipRowKind::Bad,
         "", ""},
        {R"(13101,"100  ",")", false, ZipRowKind::Bad, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ZipCsvRow row;
        EXPECT_EQ(ParseZipCsvRow(QString::fromUtf8(c.line), c.office, row), c.kind);
        if (c.kind != ZipRowKind::Row) continue;
        EXPECT_EQ(row.kenId, 13);
        EXPECT_EQ(row.address, QString::fromUtf8(c.address));
        EXPECT_EQ(row.officeName, QString::fromUtf8(c.officeName));
    }
    QStringList f;
    EXPECT_TRUE(SplitPostalCsvLine(R"(a,"b,c",,"")", f));
    EXPECT_EQ(f, QStringList({"a", "b,c", "", ""}));
    EXPECT_TRUE(SplitPostalCsvLine("", f));
    EXPECT_EQ(f, QStringList{""});
    EXPECT_TRUE(SplitPostalCsvLine("a,", f));
    EXPECT_EQ(f, QStringList({"a", ""}));
}

// A refused login fails the update; what it leaves for the log holds no password.
TEST_F(UpdZipThreadTest, RefusedLoginLeavesNoPasswordBehind) {
    const QStringList before = Table();
    TUpdZipThread th(QStringList{DataRootPath, DBConnectString, ftp_->host(), kUser, "wrong-zip-pw-9", kServerDir},
                     {"東京都"});
    th.Execute();
    EXPECT_FALSE(th.FinishOK());
    EXPECT_FALSE(th.LastError().isEmpty());
    EXPECT_FALSE(th.LastError().contains("wrong-zip-pw-9"));
    EXPECT_FALSE(th.LastError().contains(kPass));
    EXPECT_EQ(Table(), before);
}

// A quoted comma is stored as part of the address; a row whose quoting
// cannot be read refuses the whole update (BadServerDataIsRefused...).
TEST_F(UpdZipThreadTest, QuotedCommaStaysInTheAddress) {
    WriteCsvZip("13ken.zip", {AreaLine("13101", "1000004", "東京都", "千代田区", "大手町（１,２丁目）"),
                              AreaLine("13101", "1000005", "東京都", "千代田区", "丸の内")});
    std::unique_ptr<TUpdZipThread> th;
    Observed o = Run({"東京都"}, th);
    ASSERT_TRUE(th->FinishOK()) << th->LastError().toStdString();
    EXPECT_EQ(o.inserted, 2);
    EXPECT_EQ(Scalar("select ZIP_ADDRESS from ZIP where ZIP_CODE = '1000004'"), "東京都千代田区大手町（１,２丁目）");
    EXPECT_EQ(Scalar("select ZIP_ADDRESS from ZIP where ZIP_CODE = '1000005'"), "東京都千代田区丸の内");
}

TEST_F(UpdZipThreadTest, PrefectureReplacesOnlyItsAreaRows) {
    std::unique_ptr<TUpdZipThread> th;
    Observed o = Run({"東京都"}, th);
    ASSERT_TRUE(th->FinishOK()) << th->LastError().toStdString();
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.status, QStringList({"郵便ファイルをダウンロードしています ・・・", "郵便データを保存しています ・・・"}));
    EXPECT_EQ(o.deleted, 2);
    EXPECT_EQ(o.inserted, 3);
    EXPECT_EQ(o.progressMax, 3);
    EXPECT_EQ(o.progressPos, 3);
    EXPECT_EQ(Table(), QStringList({
                           "1|北海道|0600000|北海道札幌市中央区|",
                           "13|東京都|1000001|東京都千代田区千代田|",
                           "13|東京都|1000002|東京都千代田区皇居外苑|",
                           "13|東京都|1006090|東京都千代田区大手町１丁目|株式会社大手",
                           "13|東京都|1030001|東京都中央区日本橋小伝馬町|",
                       }));
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(",").toStdString();
}

TEST_F(UpdZipThreadTest, NationwideReplacesAllAreaRowsAndKeepsOffices) {
    std::unique_ptr<TUpdZipThread> th;
    Observed o = Run({"全国一括"}, th);
    ASSERT_TRUE(th->FinishOK()) << th->LastError().toStdString();
    EXPECT_EQ(o.deleted, 3);
    EXPECT_EQ(Table(), QStringList({
                           "1|北海道|0600000|北海道札幌市中央区以下に掲載がない場合|",
                           "13|東京都|1000001|東京都千代田区千代田|",
                           "13|東京都|1006090|東京都千代田区大手町１丁目|株式会社大手",
                           "47|沖縄県|9000001|沖縄県那覇市港町|",
                       }));
}

TEST_F(UpdZipThreadTest, OfficeFileSkipsAbolishedNumbersButAdvancesProgress) {
    std::unique_ptr<TUpdZipThread> th;
    Observed o = Run({"大口事業所個別番号"}, th);
    ASSERT_TRUE(th->FinishOK()) << th->LastError().toStdString();
    EXPECT_EQ(o.deleted, 1);
    EXPECT_EQ(o.inserted, 2);
    EXPECT_EQ(o.progressMax, 3);
    EXPECT_EQ(Scalar("select count(*) from ZIP where ZIP_OFFICE_NAME <> ''"), "2");
    EXPECT_EQ(Scalar("select ZIP_ADDRESS || '/' || ZIP_OFFICE_NAME || '/' || ZIP_KEN_ID from ZIP where ZIP_CODE = '5418799'"),
              "大阪府大阪市中央区本町３－３/大阪物産/27");
    EXPECT_EQ(Scalar("select count(*) from ZIP where ZIP_CODE = '1006092'"), "0");
    EXPECT_EQ(Scalar("select count(*) from ZIP where ZIP_OFFICE_NAME = ''"), "3");  // area rows stay
}

TEST_F(UpdZipThreadTest, CancelDuringStoreChangesNothing) {
    const QStringList before = Table();
    std::unique_ptr<TUpdZipThread> th;
    Run({"大口事業所個別番号", "東京都"}, th, [](TUpdZipThread& t, int n) {
        if (n == 2) t.RequestCancel();
    });
    EXPECT_FALSE(th->FinishOK());
    EXPECT_TRUE(th->CanRet());
    EXPECT_EQ(Table(), before);
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(",").toStdString();
}

// Every way the download or the data can be wrong leaves the table as it was.
TEST_F(UpdZipThreadTest, BadServerDataIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(UpdZipThreadTest&)> spoil;
        QStringList chosen;
    };
    const std::vector<Case> cases = {
        {"broken archive",
         [](UpdZipThreadTest& t) { WriteFile(t.serverDir_ + "/13ken.zip", "PK\x03\x04 this is not a zip"); },
         {"東京都"}},
        {"list names a path",
         [](UpdZipThreadTest& t) {
             QStringList f = t.fileList_;
             f[12] = "../x.zip";
             t.WriteCsvZip("x.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田")});
             QFile::copy(t.serverDir_ + "/x.zip", t.serverDir_ + "/../x.zip");
             t.WriteLists(ZipKenNamesInServerOrder(), f);
         },
         {"東京都"}},
        {"archive entry with a folder",
         [](UpdZipThreadTest& t) {
             WriteZip(t.serverDir_ + "/13ken.zip",
                      {{"../13ken.csv", Cp932Lines({AreaLine("13101", "1000001", "東京都", "千代田区", "x")})}});
         },
         {"東京都"}},
        {"row with a bad postal code",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                         AreaLine("13101", "100-01", "東京都", "千代田区", "皇居外苑")});
         },
         {"東京都"}},
        {"row with a six-digit postal code",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                         AreaLine("13101", "100001", "東京都", "千代田区", "皇居外苑")});
         },
         {"東京都"}},
        {"row with an eight-digit postal code",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "10000011", "東京都", "千代田区", "千代田")});
         },
         {"東京都"}},
        {"row with a bad prefecture",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("99101", "1000001", "東京都", "千代田区", "千代田")});
         },
         {"東京都"}},
        {"row of prefecture 48",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                         AreaLine("48101", "1000002", "東京都", "千代田区", "皇居外苑")});
         },
         {"東京都"}},
        {"row of prefecture 0",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("00101", "1000001", "東京都", "千代田区", "千代田")});
         },
         {"東京都"}},
        {"row with a quote left open",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                         AreaLine("13101", "1000002", "東京都", "千代田区", "大手町（１,２丁目）")
                                             .replace("丁目）\"", "丁目）")});
         },
         {"東京都"}},
        {"row with text after a closing quote",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("13ken.zip", {AreaLine("13101", "1000001", "東京都", "千代田区", "千代田"),
                                         AreaLine("13101", "1000002", "東京都", "千代田区", "皇居外苑")
                                             .replace("\"皇居外苑\"", "\"皇居\"外苑")});
         },
         {"東京都"}},
        {"office row without a name",
         [](UpdZipThreadTest& t) {
             t.WriteCsvZip("jigyosyo.zip",
                           {OfficeLine("13101", "株式会社新大手", "東京都", "千代田区", "大手町", "１丁目１", "1006091", "0"),
                            OfficeLine("27128", "", "大阪府", "大阪市中央区", "本町", "３－３", "5418799", "0")});
         },
         {"大口事業所個別番号"}},
        {"name missing from the server's list",
         [](UpdZipThreadTest& t) {
             QStringList n = ZipKenNamesInServerOrder();
             n[12] = "東京";
             t.WriteLists(n, t.fileList_);
         },
         {"東京都"}},
        {"file missing on the server", [](UpdZipThreadTest&) {}, {"北海道"}},
        {"empty file", [](UpdZipThreadTest& t) { WriteZip(t.serverDir_ + "/13ken.zip", {{"13KEN.CSV", ""}}); },
         {"東京都"}},
        {"blank file",
         [](UpdZipThreadTest& t) { WriteZip(t.serverDir_ + "/13ken.zip", {{"13KEN.CSV", " \r\n\r\n\t\r\n"}}); },
         {"東京都"}},
        {"row with a NUL",
         [](UpdZipThreadTest& t) {
             QByteArray b = Cp932Lines({AreaLine("13101", "1000001", "東京都", "千代田区", "千代田")});
             b.insert(10, '\0');
             WriteZip(t.serverDir_ + "/13ken.zip", {{"13KEN.CSV", b}});
         },
         {"東京都"}},
        {"row with bytes that are not CP932",
         [](UpdZipThreadTest& t) {
             QByteArray b = Cp932Lines({AreaLine("13101", "1000001", "東京都", "千代田区", "千代田")});
             b.append("13101,\"100  \",\"1000002\",\"\x81\x20\",\"\",\"\",\"\xe6\x9d\xb1\",\"x\",\"y\"\r\n");
             WriteZip(t.serverDir_ + "/13ken.zip", {{"13KEN.CSV", b}});
         },
         {"東京都"}},
        {"archive entry name of 1024 bytes",
         [](UpdZipThreadTest& t) {
             WriteZip(t.serverDir_ + "/13ken.zip",
                      {{QString(1024, QChar('a')),
                        Cp932Lines({AreaLine("13101", "1000001", "東京都", "千代田区", "x")})}});
         },
         {"東京都"}},
        {"empty file among good ones",
         [](UpdZipThreadTest& t) { WriteZip(t.serverDir_ + "/47ken.zip", {{"47KEN.CSV", "\r\n"}}); },
         {"東京都", "沖縄県"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpServerAgain();
        c.spoil(*this);
        const QStringList before = Table();
        std::unique_ptr<TUpdZipThread> th;
        Observed o = Run(c.chosen, th);
        EXPECT_FALSE(th->FinishOK());
        EXPECT_FALSE(o.finished);
        EXPECT_FALSE(th->CanRet());
        EXPECT_FALSE(th->LastError().isEmpty());
        EXPECT_EQ(Table(), before);
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(",").toStdString();
        EXPECT_FALSE(QFileInfo::exists(DataRootPath + "x.zip"));
        EXPECT_FALSE(QFileInfo::exists(DataRootPath + "13ken.csv"));
    }
}

}  // namespace
}  // namespace dovra::test
