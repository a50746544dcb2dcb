// The message boxes the program opens over its main window when a start
// fails are painted on a real X server: the program runs under Xvfb with the
// openbox window manager, the box is grabbed from the screen and must show
// its text, not one flat colour. Skipped where Xvfb, openbox, xdotool or
// ImageMagick's import is missing.
#include "tests/support/RealX11.h"
#include "tests/support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace dovra {
namespace {

class StartBoxPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* t : {"Xvfb", "openbox", "xdotool", "import"})
            if (test::X11Tool(t).isEmpty()) GTEST_SKIP() << t << " is not installed";
        QString error;
        ASSERT_TRUE(x11_.Start(1400, 900, error)) << error.toStdString();
        display_ = x11_.Display();
        env_ = x11_.Env();
        env_.insert("QT_QPA_PLATFORM", "xcb");
        env_.insert("LANG", "C.UTF-8");
    }
    void TearDown() override { test::StopProcess(program_); }
    // A new data folder made by the admin tool beside the program.
    QString NewDataRoot(const QString& name) {
        const QString root = dir_.path() + "/" + name;
        const QString admin = dovra::test::AdminExe();
        EXPECT_TRUE(QFileInfo::exists(admin)) << admin.toStdString();
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(admin, {"init-data", root});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return root;
    }
    QString Run(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(test::X11Tool(args.first().toLatin1().constData()), args.mid(1));
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The program's windows (X window id and width) titled like the program.
    QList<std::pair<QString, int>> ProgramWindows() {
        QList<std::pair<QString, int>> out;
        for (const QString& id : Run({"xdotool", "search", "--onlyvisible", "--name", "Dovra"}).split('\n')) {
            if (id.isEmpty()) continue;
            const QString g = Run({"xdotool", "getwindowgeometry", "--shell", id});
            for (const QString& line : g.split('\n'))
                if (line.startsWith("WIDTH=")) out.append({id, line.mid(6).toInt()});
        }
        return out;
    }
    // Starts the program on `dataRoot`, waits for its box over the main
    // window and returns the box grabbed from the screen.
    QImage StartAndGrabBox(const QString& dataRoot) {
        QProcessEnvironment env = env_;
        env.insert("DOVRA_DATA_ROOT", dataRoot);
        program_.setProcessEnvironment(env);
        program_.start(dovra::test::MainExe(), {});
        EXPECT_TRUE(program_.waitForStarted(5000));
        QString box;
        QDeadlineTimer deadline(30000);
        while (box.isEmpty() && !deadline.hasExpired()) {
            const auto windows = ProgramWindows();
            bool mainUp = false;
            QString small;
            for (const auto& [id, width] : windows) {
                if (width >= 1000) mainUp = true;
                else small = id;
            }
            if (mainUp && !small.isEmpty()) box = small;
            else QThread::msleep(200);
        }
        if (box.isEmpty()) {
            ADD_FAILURE() << "no box over the main window";
            return {};
        }
        QThread::msleep(1500);  // a box that would stay black stays black
        const QString file = dir_.path() + "/box.png";
        Run({"import", "-display", display_, "-window", box, file});
        if (const QByteArray keep = qgetenv("DOVRA_PRINT_PNG"); !keep.isEmpty())
            QFile::copy(file, QString::fromLocal8Bit(keep) + "/start_box_" + QFileInfo(dataRoot).fileName() + ".png");
        test::StopProcess(program_);
        return QImage(file);
    }
    // Distinct colours, and whether there are dark (text) and light pixels.
    static void Look(const QImage& img, int& colours, bool& dark, bool& light) {
        QSet<QRgb> seen;
        dark = light = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                seen.insert(c);
                const int g = qGray(c);
                dark |= g < 80;
                light |= g > 200;
            }
        colours = int(seen.size());
    }

    QTemporaryDir dir_;
    test::VirtualDisplay x11_;
    QProcess program_;
    QString display_;
    QProcessEnvironment env_;
};

TEST_F(StartBoxPaintTest, BoxesOverTheMainWindowAtStartShowTheirText) {
    struct Case {
        const char* name;
        std::function<void(const QString& root)> spoil;
    };
    const Case cases[] = {
        {"damaged", [](const QString& root) {
             QFile f(root + "/QXR_EX_DB/QXR.FDB");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(200000, '\x5a'));
         }},
        {"missing", [](const QString& root) { ASSERT_TRUE(QFile::remove(root + "/QXR_EX_DB/QXR.FDB")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = NewDataRoot(c.name);
        c.spoil(root);
        const QImage box = StartAndGrabBox(root);
        ASSERT_FALSE(box.isNull());
        int colours = 0;
        bool dark = false, light = false;
        Look(box, colours, dark, light);
        EXPECT_GT(colours, 20);
        EXPECT_TRUE(dark && light) << "text on a light face";
    }
}

}  // namespace
}  // namespace dovra
