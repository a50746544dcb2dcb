#include "tests/support/RealX11.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace dovra::test {

namespace {

QString X11Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

void X11Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

}  // namespace

void RealX11Test::SetUp() {
    for (const char* t : {"Xvfb", "openbox"})
        if (X11Tool(t).isEmpty()) GTEST_SKIP() << t << " is not installed";
    // Xvfb picks a free display and names it on its standard output.
    xvfb_.start(X11Tool("Xvfb"), {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb_.waitForStarted(5000));
    QDeadlineTimer deadline(10000);
    while (!xvfb_.canReadLine() && !deadline.hasExpired()) xvfb_.waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
    ASSERT_FALSE(number.isEmpty()) << "Xvfb named no display";
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", ":" + number);
    env_.insert("XDG_RUNTIME_DIR", dir_.path());
    wm_.setProcessEnvironment(env_);
    wm_.start(X11Tool("openbox"), {});
    ASSERT_TRUE(wm_.waitForStarted(5000));
    QThread::msleep(500);
}

void RealX11Test::TearDown() {
    X11Stop(wm_);
    X11Stop(xvfb_);
}

void RealX11Test::RunChild(const QString& test, const QList<QPair<QString, QString>>& env) {
    QProcess child;
    QProcessEnvironment childEnv = env_;
    childEnv.insert("DOVRA_X11_CHILD", "1");
    childEnv.insert("QT_QPA_PLATFORM", "xcb");
    for (const auto& [name, value] : env) childEnv.insert(name, value);
    child.setProcessEnvironment(childEnv);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test, "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(5000));
    const bool finished = child.waitForFinished(120000);
    const QString out = QString::fromUtf8(child.readAll());
    if (!finished) X11Stop(child);
    ASSERT_TRUE(finished) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

bool InRealX11Child() { return !qEnvironmentVariableIsEmpty("DOVRA_X11_CHILD"); }

}  // namespace dovra::test
