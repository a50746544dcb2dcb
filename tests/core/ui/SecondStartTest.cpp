// A second start of the program shows "すでに起動されています。"; a termination
// signal ends it at once, as it ends the main program.
#include "platform/ui/SingleInstance.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace dovra {
namespace {

// Whether `p` has a signalfd open (it watches its termination signals).
bool WatchesSignals(const QProcess& p) {
    const QString dir = QStringLiteral("/proc/%1/fd").arg(p.processId());
    for (const QString& fd : QDir(dir).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[256] = {};
        const QByteArray link = (dir + u'/' + fd).toLocal8Bit();
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, int(n)).contains("signalfd")) return true;
    }
    return false;
}

// Waits (at most 30 s) until the running process `p` watches its signals.
bool WaitUntilSignalsAreWatched(QProcess& p) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        if (p.state() != QProcess::Running) return false;
        if (WatchesSignals(p)) return true;
        p.waitForFinished(20);
    }
    return false;
}

TEST(SecondStart, EndsOnSigterm) {
    test::TempDir dir;
    const QString runtime = QString::fromStdString(dir.str());
    chmod(dir.str().c_str(), 0700);
    const QByteArray oldXdg = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    {
        // This process is the running program.
        SingleInstance first(QStringLiteral("QXR01_Mutex"));
        ASSERT_TRUE(first.tryAcquire());

        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DOVRA_DATA_ROOT", runtime + "/data");
        second.setProcessEnvironment(env);
        second.start(test::MainExe(), {});
        ASSERT_TRUE(second.waitForStarted(5000));
        // The box is up once the process reads its termination signals from
        // a descriptor (opened right before the box shows); on a loaded
        // machine that may take seconds. It then waits for the box's OK.
        ASSERT_TRUE(WaitUntilSignalsAreWatched(second)) << "the second start never showed its box";
        EXPECT_FALSE(second.waitForFinished(100));
        ASSERT_EQ(::kill(static_cast<pid_t>(second.processId()), SIGTERM), 0);
        const bool ended = second.waitForFinished(5000);
        if (!ended) {
            second.kill();
            second.waitForFinished();
        }
        EXPECT_TRUE(ended) << "the second start ignored SIGTERM";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
    }
    if (oldXdg.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", oldXdg);
}


// Two sessions of one user (two runtime folders) on one data folder: the
// second is refused, as both would be the same machine to the database and
// clear each other's edit locks; on another data folder it starts.
TEST(SecondStart, OneProgramOnADataFolderWhateverTheSession) {
    test::TempDir dir;
    const QString base = QString::fromStdString(dir.str());
    for (const char* sub : {"/runA", "/runB", "/data/QXR_EX_WORK", "/other/QXR_EX_WORK"})
        ASSERT_TRUE(QDir().mkpath(base + sub));
    chmod((base + "/runA").toLocal8Bit().constData(), 0700);
    chmod((base + "/runB").toLocal8Bit().constData(), 0700);
    const QByteArray oldXdg = qgetenv("XDG_RUNTIME_DIR");
    auto startIn = [&](const char* runtime, const char* data) {
        qputenv("XDG_RUNTIME_DIR", (base + runtime).toLocal8Bit());
        auto g = std::make_unique<SingleInstance>(QStringLiteral("QXR01_Mutex"));
        g->guardFolder(base + data);
        const bool started = g->tryAcquire();
        return std::make_pair(started, std::move(g));
    };
    {
        auto first = startIn("/runA", "/data/QXR_EX_WORK");
        ASSERT_TRUE(first.first);
        EXPECT_FALSE(startIn("/runB", "/data/QXR_EX_WORK").first);   // another session, same data
        EXPECT_FALSE(startIn("/runA", "/other/QXR_EX_WORK").first);  // same session, other data
        // The refused start above let go of the other data folder again.
        auto other = startIn("/runB", "/other/QXR_EX_WORK");
        EXPECT_TRUE(other.first);
        EXPECT_FALSE(startIn("/runA", "/other/QXR_EX_WORK").first);
    }
    // Both ended: the data folder is free again.
    EXPECT_TRUE(startIn("/runB", "/data/QXR_EX_WORK").first);
    if (oldXdg.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", oldXdg);
}

}  // namespace
}  // namespace dovra
