#include "tests/support/RealX11.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace dovra::test {

QString X11Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

void StopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

VirtualDisplay::~VirtualDisplay() {
    StopProcess(wm_);
    StopProcess(xvfb_);
}

bool VirtualDisplay::Start(int width, int height, QString& error) {
    // Xvfb picks a free display and names it on its standard output.
    xvfb_.start(X11Tool("Xvfb"), {"-displayfd", "1", "-screen", "0", QStringLiteral("%1x%2x24").arg(width).arg(height),
                                  "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(5000)) {
        error = "Xvfb did not start";
        return false;
    }
    QDeadlineTimer deadline(10000);
    while (!xvfb_.canReadLine() && !deadline.hasExpired()) xvfb_.waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
    if (number.isEmpty()) {
        error = "Xvfb named no display";
        return false;
    }
    display_ = ":" + number;
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("DISPLAY", display_);
    env_.insert("XDG_RUNTIME_DIR", dir_.path());
    wm_.setProcessEnvironment(env_);
    wm_.start(X11Tool("openbox"), {});
    if (!wm_.waitForStarted(5000)) {
        error = "openbox did not start";
        return false;
    }
    QThread::msleep(500);
    return true;
}

void RealX11Test::SetUp() {
    for (const char* t : {"Xvfb", "openbox"})
        if (X11Tool(t).isEmpty()) GTEST_SKIP() << t << " is not installed";
    QString error;
    ASSERT_TRUE(display_.Start(1366, 768, error)) << error.toStdString();
}

void RealX11Test::RunChild(const QString& test, const QList<QPair<QString, QString>>& env) {
    QProcess child;
    QProcessEnvironment childEnv = display_.Env();
    childEnv.insert("DOVRA_X11_CHILD", "1");
    childEnv.insert("QT_QPA_PLATFORM", "xcb");
    for (const auto& [name, value] : env) childEnv.insert(name, value);
    child.setProcessEnvironment(childEnv);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test, "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(5000));
    const bool finished = child.waitForFinished(120000);
    const QString out = QString::fromUtf8(child.readAll());
    if (!finished) StopProcess(child);
    ASSERT_TRUE(finished) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

bool InRealX11Child() { return !qEnvironmentVariableIsEmpty("DOVRA_X11_CHILD"); }

}  // namespace dovra::test
