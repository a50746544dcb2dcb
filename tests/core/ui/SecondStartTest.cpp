// A second start of the program shows "すでに起動されています。"; a termination
// signal ends it at once, as it ends the main program.
#include "platform/ui/SingleInstance.h"
#include "tests/support/TempDir.h"

#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace dovra {
namespace {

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
        second.start(QStringLiteral(DOVRA_MAIN_EXE), {});
        ASSERT_TRUE(second.waitForStarted(5000));
        // The box is up: the process waits for its OK.
        EXPECT_FALSE(second.waitForFinished(800));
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

}  // namespace
}  // namespace dovra
