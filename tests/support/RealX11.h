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

class RealX11Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the child helper `test` ("Suite.Name") under the display with
    // the further environment variables `env` (QT_SCALE_FACTOR, say) and
    // expects it to pass; its output is shown when it does not.
    void RunChild(const QString& test, const QList<QPair<QString, QString>>& env = {});

private:
    QTemporaryDir dir_;
    QProcess xvfb_, wm_;
    QProcessEnvironment env_;
};

// Whether this process is a child helper run by RealX11Test::RunChild.
bool InRealX11Child();

}  // namespace dovra::test
