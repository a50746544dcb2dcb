#include "core/FirebirdTools.h"

#include "core/UBRA_DataControl.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace dovra {

namespace {

QString findTool(const QString& tool) {
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) path = QStandardPaths::findExecutable(tool, {"/usr/bin", "/usr/sbin"});
    return path;
}

bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

struct ToolCall {
    QString tool;
    QStringList args;
};

// Runs the calls at once, each one's output the next one's input (the last
// one's output, with every call's error output, is kept for its message).
// No call can be asked anything: the first reads an empty input and none
// has a terminal, so that a tool that would wait for an answer (gbak's
// "Done with volume #1 ... Name:" on a full disk) gives up at once and its
// failure is reported, instead of holding the program.
bool RunToolChain(const std::vector<ToolCall>& calls, QString& error) {
    const size_t n = calls.size();
    QStringList exes;
    for (const ToolCall& c : calls) {
        const QString exe = findTool(c.tool);
        if (exe.isEmpty()) {
            error = c.tool + " not found";
            return false;
        }
        exes << exe;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", QString::fromStdString(db::initFirebirdEnvironment()));
    env.insert("ISC_USER", DBUserName);
    env.insert("ISC_PASSWORD", DBPassword);
    std::vector<std::unique_ptr<QProcess>> procs;
    for (size_t i = 0; i < n; ++i) procs.push_back(std::make_unique<QProcess>());
    for (size_t i = 0; i < n; ++i) {
        QProcess& p = *procs[i];
        p.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
        p.setChildProcessModifier([] { ::setsid(); });  // no controlling terminal to ask on
#endif
        if (i == 0) p.setStandardInputFile(QProcess::nullDevice());
        if (i + 1 < n) {
            p.setProcessChannelMode(QProcess::SeparateChannels);
            p.setStandardOutputProcess(procs[i + 1].get());
        } else {
            p.setProcessChannelMode(QProcess::MergedChannels);
        }
    }
    auto stopAll = [&procs] {
        for (auto& p : procs)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    };
    for (size_t i = 0; i < n; ++i) {
        procs[i]->start(exes[int(i)], calls[i].args);
        if (!procs[i]->waitForStarted(10000)) {
            error = procs[i]->errorString();
            stopAll();
            return false;
        }
    }
    const bool pump = onGuiThread();
    QDeadlineTimer deadline(30 * 60 * 1000);
    for (;;) {
        bool running = false;
        for (auto& p : procs)
            if (p->state() != QProcess::NotRunning && !p->waitForFinished(pump ? 50 / int(n) : 1000 / int(n)) &&
                p->state() != QProcess::NotRunning)
                running = true;
        if (!running) break;
        if (deadline.hasExpired()) {
            stopAll();
            error = calls.front().tool + " did not finish";
            return false;
        }
        // Windows are repainted meanwhile, but keys and clicks wait: the
        // program must not be used while its database is being copied (at
        // exit, a form opened then held the exit until it was closed).
        if (pump) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QStringList failures;
    for (size_t i = 0; i < n; ++i) {
        QProcess& p = *procs[i];
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) continue;
        QString text = QString::fromLocal8Bit(i + 1 < n ? p.readAllStandardError() : p.readAll()).trimmed();
        if (text.isEmpty()) text = calls[i].tool + " failed";
        failures << text;
    }
    error = failures.join('\n');
    return failures.isEmpty();
}

}  // namespace

bool RunFirebirdTool(const QString& tool, const QStringList& args, QString& error) {
    return RunToolChain({{tool, args}}, error);
}

QString ToolTargetOf(const QString& connectString) {
    bool embedded = false;
    return QString::fromStdString(db::Database::resolveConnectString(connectString.toStdString(), embedded));
}

QString DatabaseFileOf(const QString& connectString) {
    bool embedded = false;
    const QString target = ToolTargetOf(connectString);
    db::Database::resolveConnectString(connectString.toStdString(), embedded);
    if (embedded) return target;
    return target.mid(target.indexOf(':') + 1);
}

QString ToolTargetLike(const QString& connectString, const QString& file) {
    bool embedded = false;
    const QString target = QString::fromStdString(db::Database::resolveConnectString(connectString.toStdString(), embedded));
    if (embedded) return file;
    return target.left(target.indexOf(':') + 1) + file;
}

bool DatabaseOnlineCopy(const QString& connectString, const QString& target, QString& error) {
    // The backup streams straight into the new file: no work file needs room
    // anywhere, so a full data disk still backs up to another one.
    return RunToolChain({{"gbak", {"-b", "-g", ToolTargetOf(connectString), "stdout"}},
                         {"gbak", {"-c", "-page_size", QString::number(db::kNewDatabasePageSize), "stdin",
                                   QFileInfo(target).absoluteFilePath()}}},
                        error);
}

}  // namespace dovra
