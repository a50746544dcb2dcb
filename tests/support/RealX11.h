// Tests on a real X server with a window manager (Xvfb and openbox) of what
// only a window manager shows (where it frames and places a window, how it
// stacks windows); the offscreen tests cannot show it. The screen is an
// office's 1366 x 768. Each test runs a child helper of the test program
// (a test named DISABLED_..., which skips itself elsewhere) with the
// display and Qt's xcb platform; skipped where Xvfb or openbox is missing.
#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dovra::test {

// A program on the PATH; empty when it is missing.
QString X11Tool(const char* name);

// Ends a process: asks it to, then kills it.
void StopProcess(QProcess& p);

// An X server of its own (Xvfb, on a free display) with the openbox window
// manager; both end with the object.
class VirtualDisplay {
public:
    ~VirtualDisplay();
    // Starts the server with a screen of `width` x `height` and the window
    // manager on it; false, with what failed in `error`, when one of them
    // does not start.
    bool Start(int width, int height, QString& error);
    // ":N"
    QString Display() const { return display_; }
    // The environment of a program on the display: the caller's with
    // DISPLAY and an XDG_RUNTIME_DIR of the display's own.
    QProcessEnvironment Env() const { return env_; }

private:
    QTemporaryDir dir_;
    QProcess xvfb_, wm_;
    QString display_;
    QProcessEnvironment env_;
};

class RealX11Test : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the child helper `test` ("Suite.Name") under the display with
    // the further environment variables `env` (QT_SCALE_FACTOR, say) and
    // expects it to pass; its output is shown when it does not.
    void RunChild(const QString& test, const QList<QPair<QString, QString>>& env = {});

private:
    VirtualDisplay display_;
};

// Whether this process is a child helper run by RealX11Test::RunChild.
bool InRealX11Child();

}  // namespace dovra::test
