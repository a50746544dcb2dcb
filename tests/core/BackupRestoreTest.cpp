#include "core/BackupRestore.h"
#include "core/ExitBackup.h"
#include "core/FirebirdTools.h"
#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"
#include "tests/support/DataRootFixture.h"
#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <functional>

using namespace dovra;

namespace {

class BackupRestoreTest : public test::DataRootFixture {
protected:
    QString Names() { return Scalar("select list(CM_NAME, '|') from (select CM_NAME from MASTER_CUST order by CM_ID)"); }
    // gfix's full validation reports nothing for a sound file.
    void ExpectValid(const QString& file) {
        QString err;
        EXPECT_TRUE(RunFirebirdTool("gfix", {"-v", "-full", file}, err)) << err.toStdString();
        EXPECT_EQ(err, "");
    }
    QString live() { return LiveDatabaseFile(); }
    // 3000 customers, the 1500th named "CUT-HERE": a backup stream cut at
    // that name ends inside the customers' rows.
    void FillCustomersAroundTheCut() {
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL("insert into MASTER_CUST (CM_ID, CM_NAME) values (:ID, :NAME)");
        for (int i = 1; i <= 3000; ++i) {
            q.param("ID").setInt(i);
            q.param("NAME").setString(i == 1500 ? QStringLiteral("CUT-HERE") : "row-" + QString::number(i));
            q.execute();
        }
        q.close();
        t.commit();
    }
    // What gbak leaves of a backup whose making was cut short inside the
    // customers' rows (the program killed, the power lost): the file it was
    // restoring the stream into, as far as it got.
    void MakeCutShortBackup(const QString& file) {
        test::TempDir work;
        const QString whole = QString::fromStdString(work.str()) + "/whole.fbk";
        const QString cut = QString::fromStdString(work.str()) + "/cut.fbk";
        QString err;
        ASSERT_TRUE(RunFirebirdTool("gbak", {"-b", "-g", live(), whole}, err)) << err.toStdString();
        const QByteArray stream = test::ReadFile(whole);
        const qsizetype at = stream.indexOf("CUT-HERE");
        ASSERT_GT(at, 0);
        test::WriteFile(cut, stream.left(at));
        EXPECT_FALSE(RunFirebirdTool("gbak", {"-c", "-page_size", "16384", cut, file}, err));
        ASSERT_TRUE(QFileInfo(file).isFile());
    }
    QString CustomerCheck() { return Scalar("select count(*) || '|' || min(CM_NAME) from MASTER_CUST where CM_ID in (1, 2)"); }
};

TEST_F(BackupRestoreTest, SettingsRowIsInsertedOnceThenUpdated) {
    BackupInfoRow r = BackupInfoRead();
    EXPECT_FALSE(r.exists);
    BackupInfoSave(false, 1, DateTime(), "/媒体/BK", "Backup");
    r = BackupInfoRead();
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.finishKbn, 1);
    EXPECT_TRUE(r.backupTime.isEmpty());
    EXPECT_EQ(r.path, "/媒体/BK");
    BackupInfoSave(true, 0, *DateTime::fromYMDHMS(2024, 3, 1, 9, 30, 0), "/B2", "Daily");
    r = BackupInfoRead();
    EXPECT_EQ(Scalar("select count(*) from BACKUP_INFO"), "1");
    EXPECT_EQ(r.finishKbn, 0);
    EXPECT_EQ(r.fileName, "Daily");
    EXPECT_EQ(r.backupTime.toDateTimeString(), std::string("2024/03/01 09:30:00"));
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
}

TEST_F(BackupRestoreTest, BackupAndRestoreRoundTrip) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '髙橋建設')");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    test::WriteFile(target, "an older backup");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(target, err)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(target + ".old"));
    ExpectValid(target);

    Exec("delete from MASTER_CUST");
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (2, 'after the backup')");
    ASSERT_EQ(RestoreDatabaseFrom(target, err), RestoreResult::Done) << err.toStdString();
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_EQ(Names(), "髙橋建設");
    EXPECT_FALSE(QFile::exists(live() + ".old"));
    EXPECT_FALSE(QFile::exists(live() + ".new"));
    // The restored database takes new work.
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (3, 'new')");
    UBRAData->UbraIBDatabase.close();
    ExpectValid(live());
}

// A name typed with a character outside what the text columns keep (𠮷 of
// 𠮷野) is saved with "〓" in its place: stored as it was, the backup of the
// file would not restore ("Malformed string").
TEST_F(BackupRestoreTest, ANameWithACharacterTheColumnsCannotKeepStillRestores) {
    {
        db::Transaction t(&UBRAData->UbraIBDatabase);
        t.start();
        db::Query q(&UBRAData->UbraIBDatabase, &t);
        q.setSQL("insert into MASTER_CUST (CM_ID, CM_NAME, CM_MEMO) values (1, :N, :M)");
        q.param("N").setString(QStringLiteral("\U00020BB7野建設"));
        q.param("M").setText(QStringLiteral("担当 \U00020BB7野さん 😀"));
        q.execute();
        q.close();
        t.commit();
    }
    EXPECT_EQ(Names(), "〓野建設");
    EXPECT_EQ(Scalar("select CM_MEMO from MASTER_CUST"), "担当 〓野さん 〓");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(target, err)) << err.toStdString();
    Exec("delete from MASTER_CUST");
    ASSERT_EQ(RestoreDatabaseFrom(target, err), RestoreResult::Done) << err.toStdString();
    EXPECT_EQ(Names(), "〓野建設");
}

TEST_F(BackupRestoreTest, RestoreIsRefusedWhileAnotherConnectionIsAttached) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'live')");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(target, err)) << err.toStdString();
    Exec("update MASTER_CUST set CM_NAME = 'changed'");

    auto other = OpenSecondConnection();
    EXPECT_EQ(OtherAttachmentCount() , 2);  // the main connection and the other machine
    EXPECT_EQ(RestoreDatabaseFrom(target, err), RestoreResult::OthersAttached);
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_EQ(Names(), "changed");
    EXPECT_FALSE(QFile::exists(live() + ".new"));
    // The other machine still works on the same database.
    other->executeImmediate("update MASTER_CUST set CM_NAME = 'other'");
    other.reset();
    EXPECT_EQ(Names(), "other");
}

// Reading a backup file for a restore leaves it as it was, its contents and
// its last-write time (the restore point the dialog shows), whether the
// restore is refused or done.
TEST_F(BackupRestoreTest, RestoreLeavesTheBackupFileUntouched) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'backed up')");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(target, err)) << err.toStdString();
    const QDateTime made(QDate(2024, 3, 1), QTime(9, 30, 0));
    struct Case {
        const char* label;
        bool otherAttached;
        RestoreResult result;
    };
    for (const Case& c : {Case{"refused", true, RestoreResult::OthersAttached}, Case{"done", false, RestoreResult::Done}}) {
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(made, QFileDevice::FileModificationTime));
        }
        const QByteArray before = test::ReadFile(target);
        auto other = c.otherAttached ? OpenSecondConnection() : nullptr;
        EXPECT_EQ(RestoreDatabaseFrom(target, err), c.result) << c.label << " " << err.toStdString();
        other.reset();
        EXPECT_EQ(QFileInfo(target).lastModified().toString(Qt::ISODate), "2024-03-01T09:30:00") << c.label;
        EXPECT_TRUE(test::ReadFile(target) == before) << c.label;
        EXPECT_TRUE(QDir(root() + kWorkDir).entryList(QDir::Files).isEmpty()) << c.label;
    }
    EXPECT_EQ(Names(), "backed up");
}

// Another machine at work refuses the restore before the chosen file is
// read and rebuilt, which takes long for a large file.
TEST_F(BackupRestoreTest, OtherMachineRefusesTheRestoreBeforeTheFileIsRead) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'live')");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(target, err)) << err.toStdString();
    // A gbak that notes each call and fails.
    test::TempDir bin;
    const QString dir = QString::fromStdString(bin.str());
    const QString calls = dir + "/calls.txt";
    test::WriteFile(dir + "/gbak", ("#!/bin/sh\necho \"$@\" >> '" + calls + "'\nexit 1\n").toUtf8());
    QFile::setPermissions(dir + "/gbak", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", dir.toLocal8Bit() + ":" + savedPath);
    auto other = OpenSecondConnection();
    const RestoreResult r = RestoreDatabaseFrom(target, err);
    other.reset();
    qputenv("PATH", savedPath);
    EXPECT_EQ(r, RestoreResult::OthersAttached);
    EXPECT_FALSE(QFile::exists(calls)) << test::ReadFile(calls).toStdString();
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_EQ(Names(), "live");
}

// The backup writes nothing beside the database (no work file), so that a
// data disk without room left still backs up to another disk. A file in the
// way of the work folder stands for that disk.
TEST_F(BackupRestoreTest, BackupNeedsNoRoomBesideTheDatabase) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, '髙橋建設')");
    QDir(root() + kWorkDir).removeRecursively();
    test::WriteFile(root() + kWorkDir, "no room here");
    const QString target = BackupFileOf(root() + "BK", "Backup");
    QDir().mkpath(root() + "BK");
    QString err;
    const bool copied = BackupDatabaseTo(target, err);
    QFile::remove(root() + kWorkDir);
    ASSERT_TRUE(copied) << err.toStdString();
    ExpectValid(target);
    EXPECT_EQ(test::ScalarIn(target, "select list(CM_NAME, '|') from MASTER_CUST"), "髙橋建設");
}

// A gbak that asks for an answer (the backup side on a full disk: "Done
// with volume #1 ... Name:") gets none and fails at once; a gbak whose
// disk fills while it writes the new file fails too. Either way the backup
// fails with gbak's own words and the older backup is back in its place.
// The stand-in takes an answer or a silent, still open input (10 s without
// a word) as leave to go on, which succeeds.
TEST_F(BackupRestoreTest, GbakThatAsksOrRunsOutOfRoomFailsTheBackup) {
    struct Case {
        const char* label;
        const char* backupSide;   // gbak -b
        const char* restoreSide;  // gbak -c
        const char* message;
    };
    const char* asks =
        "echo 'Done with volume #1, \"x.fbk\"\tPress return to reopen that file, or type a new' >&2\n"
        "echo '\tname followed by return to open a different file.  Name:' >&2\n"
        "read -r -t 10 answer; rc=$?\n"
        "[ $rc -eq 0 ] || [ $rc -gt 128 ] && exit 0\n"
        "echo 'ERROR: Backup incomplete' >&2\nexit 1\n";
    const char* reads = "[ \"$4\" = stdin ] && cat > /dev/null\n"
                        "echo 'gbak: ERROR:expected backup description record' >&2\nexit 1\n";
    const char* fills = "[ \"$4\" = stdin ] && cat > /dev/null\nprintf 'part of a database' > \"${@: -1}\"\n"
                        "echo 'gbak: ERROR:    No space left on device' >&2\nexit 1\n";
    const Case cases[] = {
        {"asks", asks, reads, "ERROR: Backup incomplete"},
        {"fills", "printf 'backup data'\nexit 0\n", fills, "No space left on device"},
    };
    const QString target = BackupFileOf(root() + "BK", "Backup");
    for (const Case& c : cases) {
        test::TempDir bin;
        const QString dir = QString::fromStdString(bin.str());
        test::WriteFile(dir + "/gbak", QByteArray("#!/bin/bash\nif [ \"$1\" = -b ]; then\n") + c.backupSide +
                                           "fi\n" + c.restoreSide);
        QFile::setPermissions(dir + "/gbak", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::WriteFile(target, "an older backup");
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", dir.toLocal8Bit() + ":" + savedPath);
        QString err, toolErr;
        const bool copied = BackupDatabaseTo(target, err);
        const bool ran = c.backupSide == asks && RunFirebirdTool("gbak", {"-b", "-g", live(), dir + "/x.fbk"}, toolErr);
        qputenv("PATH", savedPath);
        EXPECT_FALSE(copied) << c.label;
        EXPECT_TRUE(err.contains(c.message)) << c.label << " " << err.toStdString();
        EXPECT_EQ(test::ReadFile(target), "an older backup") << c.label;
        EXPECT_FALSE(QFile::exists(target + ".old")) << c.label;
        if (c.backupSide == asks) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(toolErr.contains("Done with volume #1")) << toolErr.toStdString();
            EXPECT_TRUE(toolErr.endsWith("ERROR: Backup incomplete")) << toolErr.toStdString();
        }
    }
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
}

TEST_F(BackupRestoreTest, FileThatIsNoBackupChangesNothing) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'live')");
    QDir().mkpath(root() + "BK");
    // A text file, an empty file, and a database of some other program.
    const QString text = root() + "BK/text.FDB";
    test::WriteFile(text, "not a database at all");
    const QString empty = root() + "BK/empty.FDB";
    test::WriteFile(empty, "");
    const QString foreign = root() + "BK/foreign.FDB";
    {
        db::Database d;
        d.setUserName(DBUserName.toStdString());
        d.createDatabase(foreign.toStdString(), false);
        d.executeImmediate("create table OTHER (X integer)");
    }
    QString err;
    for (const QString& f : {text, empty, foreign, root() + "BK/missing.FDB"}) {
        EXPECT_EQ(RestoreDatabaseFrom(f, err), RestoreResult::NotABackup) << f.toStdString();
        EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
        EXPECT_EQ(Names(), "live");
        EXPECT_FALSE(QFile::exists(live() + ".new"));
        EXPECT_FALSE(QFile::exists(live() + ".old"));
    }
}

// A file whose making was cut short holds every table this program checks
// for and gbak reads it back, but most of its rows are missing: restored,
// it emptied the office's database and said the restore was done. Such a
// file, and a whole one left shut down, are no backup; the live data stays.
TEST_F(BackupRestoreTest, BackupWhoseMakingWasCutShortIsNoBackup) {
    FillCustomersAroundTheCut();
    const QString bk = root() + "BK/";
    QDir().mkpath(bk);
    MakeCutShortBackup(bk + "Backup.FDB");
    EXPECT_EQ(test::ScalarIn(bk + "Backup.FDB", "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                                "('MASTER_CUST', 'BACKUP_INFO', 'HAITA')"),
              "3");
    EXPECT_EQ(test::ScalarIn(bk + "Backup.FDB", "select MON$SHUTDOWN_MODE from MON$DATABASE"), "2");
    QString err;
    ASSERT_TRUE(BackupDatabaseTo(bk + "Whole.FDB", err)) << err.toStdString();
    for (const char* mode : {"single", "multi"}) {
        const QString file = bk + mode + ".FDB";
        ASSERT_TRUE(QFile::copy(bk + "Whole.FDB", file));
        ASSERT_TRUE(RunFirebirdTool("gfix", {"-shut", mode, "-force", "0", file}, err)) << err.toStdString();
    }
    Exec("update MASTER_CUST set CM_NAME = 'live' where CM_ID in (1, 2)");
    for (const char* name : {"Backup.FDB", "single.FDB", "multi.FDB"}) {
        SCOPED_TRACE(name);
        const QByteArray before = test::ReadFile(bk + name);
        err.clear();
        EXPECT_EQ(RestoreDatabaseFrom(bk + name, err), RestoreResult::NotABackup);
        EXPECT_TRUE(err.contains("shut down")) << err.toStdString();
        EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
        EXPECT_EQ(Scalar("select count(*) from MASTER_CUST"), "3000");
        EXPECT_EQ(CustomerCheck(), "2|live");
        EXPECT_FALSE(QFile::exists(live() + ".new"));
        EXPECT_FALSE(QFile::exists(live() + ".old"));
        EXPECT_TRUE(QDir(root() + kWorkDir).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(test::ReadFile(bk + name) == before);
    }
    // The whole backup restores.
    ASSERT_EQ(RestoreDatabaseFrom(bk + "Whole.FDB", err), RestoreResult::Done) << err.toStdString();
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST"), "3000");
    EXPECT_EQ(CustomerCheck(), "2|row-1");
}

// A backup cut short (the power lost, the program killed while it writes
// the copy) leaves the backup folder as it is at that moment: the previous
// backup must then be under the backup's own name, and what was being
// written under a name the restore dialog does not list and the restore
// refuses. A stand-in gbak writes half a database where it is told to,
// keeps a picture of the folder at that moment, and fails. Both the backup
// of the dialog and the backup at exit.
TEST_F(BackupRestoreTest, BackupCutShortLeavesThePreviousBackupUnderItsName) {
    FillCustomersAroundTheCut();
    const QString bk = root() + "BK/";
    const QString target = bk + "Backup.FDB";
    QString realGbak = QStandardPaths::findExecutable("gbak");
    if (realGbak.isEmpty()) realGbak = QStandardPaths::findExecutable("gbak", {"/usr/bin", "/usr/sbin"});
    ASSERT_FALSE(realGbak.isEmpty());
    struct Case {
        const char* label;
        std::function<bool(QString&)> backup;
    };
    const Case cases[] = {
        {"今すぐバックアップを実行", [&](QString& e) { return BackupDatabaseTo(target, e); }},
        {"at exit",
         [&](QString& e) {
             BackupPath = bk;
             BackupFileName = "Backup";
             return ExitBackup(e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QDir(bk).removeRecursively();
        QDir().mkpath(bk);
        Exec("update MASTER_CUST set CM_NAME = 'previous' where CM_ID in (1, 2)");
        QString err;
        ASSERT_TRUE(c.backup(err)) << err.toStdString();
        const QByteArray previous = test::ReadFile(target);
        Exec("update MASTER_CUST set CM_NAME = 'newer' where CM_ID in (1, 2)");

        test::TempDir bin;
        const QString dir = QString::fromStdString(bin.str());
        const QString atCut = dir + "/at-cut";
        // The stand-in runs with the folder of its own files as BIN and the real gbak as GBAK.
        const QString script = QString::fromUtf8(R"sh(#!/bin/bash
BIN='%1'; GBAK='%2'
[ "$1" = -b ] && exec "$GBAK" "$@"
target="${@: -1}"
cat > "$BIN/all.fbk"
at=$(grep -a -b -o CUT-HERE "$BIN/all.fbk" | head -n 1 | cut -d: -f1)
head -c "$at" "$BIN/all.fbk" > "$BIN/cut.fbk"
"$GBAK" "${@:1:3}" "$BIN/cut.fbk" "$target" < /dev/null > /dev/null 2>&1
mkdir "$BIN/at-cut" && cp -p "$(dirname "$target")"/* "$BIN/at-cut/"
echo 'gbak: ERROR: the power went' >&2
exit 1
)sh");
        test::WriteFile(dir + "/gbak", script.arg(dir, realGbak).toUtf8());
        QFile::setPermissions(dir + "/gbak", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", dir.toLocal8Bit() + ":" + savedPath);
        const bool copied = c.backup(err);
        qputenv("PATH", savedPath);
        EXPECT_FALSE(copied);

        // At the cut: the previous backup under its name, beside the part.
        EXPECT_EQ(QDir(atCut).entryList(QDir::Files), QStringList({"Backup.FDB", "Backup.FDB.part"}));
        EXPECT_TRUE(test::ReadFile(atCut + "/Backup.FDB") == previous);
        EXPECT_GT(QFileInfo(atCut + "/Backup.FDB.part").size(), 0);
        // After the failure: the previous backup alone.
        EXPECT_EQ(QDir(bk).entryList(QDir::Files), QStringList({"Backup.FDB"}));
        EXPECT_TRUE(test::ReadFile(target) == previous);
        EXPECT_EQ(test::ScalarIn(target, "select min(CM_NAME) from MASTER_CUST where CM_ID in (1, 2)"), "previous");
        // What the cut left being written is no backup.
        EXPECT_EQ(RestoreDatabaseFrom(atCut + "/Backup.FDB.part", err), RestoreResult::NotABackup);
        EXPECT_EQ(CustomerCheck(), "2|newer");

        // The next backup clears the part a cut left and puts a whole copy in place.
        ASSERT_TRUE(QFile::copy(atCut + "/Backup.FDB.part", target + ".part"));
        ASSERT_TRUE(c.backup(err)) << err.toStdString();
        EXPECT_EQ(QDir(bk).entryList(QDir::Files), QStringList({"Backup.FDB"}));
        EXPECT_EQ(test::ScalarIn(target, "select count(*) || '|' || min(CM_NAME) from MASTER_CUST where CM_ID in (1, 2)"),
                  "2|newer");
        EXPECT_EQ(test::ScalarIn(target, "select count(*) from MASTER_CUST"), "3000");
    }
}

// An old copy an earlier version left beside the backup (its backup cut
// short after the previous backup was renamed) goes once a new copy is in
// place, as it did after every copy.
TEST_F(BackupRestoreTest, OldCopyAnEarlierRunLeftGoesAfterTheNextBackup) {
    Exec("insert into MASTER_CUST (CM_ID, CM_NAME) values (1, 'now')");
    const QString bk = root() + "BK/";
    QDir().mkpath(bk);
    test::WriteFile(bk + "Backup.FDB", "half of a copy");
    test::WriteFile(bk + "BackupFDB.old", "the backup before");
    BackupPath = bk;
    BackupFileName = "Backup";
    QString msg;
    ASSERT_TRUE(ExitBackup(msg)) << msg.toStdString();
    EXPECT_EQ(QDir(bk).entryList(QDir::Files), QStringList({"Backup.FDB"}));
    EXPECT_EQ(test::ScalarIn(bk + "Backup.FDB", "select list(CM_NAME) from MASTER_CUST"), "now");
}

TEST_F(BackupRestoreTest, TheLiveFileIsNeitherBackupTargetNorRestoreSource) {
    const QString other = QFileInfo(live()).absolutePath() + "/../" + kDbDir + "/QXR.FDB";
    QString err;
    EXPECT_EQ(RestoreDatabaseFrom(live(), err), RestoreResult::LiveFile);
    EXPECT_EQ(RestoreDatabaseFrom(other, err), RestoreResult::LiveFile);
    EXPECT_FALSE(BackupDatabaseTo(other, err));
    EXPECT_TRUE(QFile::exists(live()));
    EXPECT_FALSE(QFile::exists(live() + ".old"));
    EXPECT_TRUE(UBRAData->UbraIBDatabase.connected());
    EXPECT_EQ(Scalar("select count(*) from MASTER_CUST"), "0");
}

}  // namespace

namespace {

// The database password reaches the Firebird tools through their environment
// (ISC_PASSWORD), never on their command line, where every user of the
// machine could read it; a tool's failure text does not show it either.
TEST_F(BackupRestoreTest, ToolsGetThePasswordOutsideTheirCommandLine) {
    test::TempDir bin;
    const QString dir = QString::fromStdString(bin.str());
    const QString argsFile = dir + "/args.txt", envFile = dir + "/env.txt";
    test::WriteFile(dir + "/gbak", ("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + argsFile +
                                    "'\nprintf '%s' \"$ISC_PASSWORD\" > '" + envFile + "'\necho \"gbak: refused\"\nexit 1\n")
                                       .toUtf8());
    QFile::setPermissions(dir + "/gbak", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", dir.toLocal8Bit() + ":" + savedPath);
    const QString savedPass = DBPassword;
    DBPassword = "db-secret-4711";
    QString error;
    EXPECT_FALSE(BackupDatabaseTo(QString::fromStdString(dir_.str()) + "/copy.FDB", error));
    DBPassword = savedPass;
    qputenv("PATH", savedPath);
    const QByteArray args = test::ReadFile(argsFile);
    EXPECT_TRUE(args.startsWith(dir.toUtf8() + "/gbak\n")) << args.toStdString();
    EXPECT_FALSE(args.contains("db-secret-4711")) << args.toStdString();
    EXPECT_FALSE(args.contains("-pas")) << args.toStdString();
    EXPECT_EQ(test::ReadFile(envFile), "db-secret-4711");
    EXPECT_FALSE(error.contains("db-secret-4711")) << error.toStdString();
}

}  // namespace
