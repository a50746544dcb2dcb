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

}  // namespace

bool RunFirebirdTool(const QString& tool, const QStringList& args, QString& error) {
    const QString exe = findTool(tool);
    if (exe.isEmpty()) {
        error = tool + " not found";
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", QString::fromStdString(db::initFirebirdEnvironment()));
    env.insert("ISC_USER", DBUserName);
    env.insert("ISC_PASSWORD", DBPassword);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForStarted(10000)) {
        error = p.errorString();
        return false;
    }
    const bool pump = onGuiThread();
    QDeadlineTimer deadline(30 * 60 * 1000);
    while (!p.waitForFinished(pump ? 50 : 1000)) {
        if (p.state() == QProcess::NotRunning) break;
        if (deadline.hasExpired()) {
            p.kill();
            p.waitForFinished(5000);
            error = tool + " did not finish";
            return false;
        }
        // Windows are repainted meanwhile, but keys and clicks wait: the
        // program must not be used while its database is being copied (at
        // exit, a form opened then held the exit until it was closed).
        if (pump) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (error.isEmpty()) error = tool + " failed";
        return false;
    }
    return true;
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
    const QString work = DataRootPath + kWorkDir;
    QDir().mkpath(work);
    const QString fbk = work + "/copy-" + QString::number(QCoreApplication::applicationPid()) + ".fbk";
    QFile::remove(fbk);
    const bool ok = RunFirebirdTool("gbak", {"-b", "-g", ToolTargetOf(connectString), fbk}, error) &&
                    RunFirebirdTool("gbak", {"-c", "-page_size", QString::number(db::kNewDatabasePageSize), fbk, QFileInfo(target).absoluteFilePath()}, error);
    QFile::remove(fbk);
    return ok;
}

}  // namespace dovra
