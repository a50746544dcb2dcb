#include "tests/support/FirebirdServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace dovra::test {

namespace {

const char* kServerProgram = "/usr/sbin/firebird";
const char* kInstalledRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";

int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        socklen_t len = sizeof a;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) port = ntohs(a.sin_port);
    }
    ::close(fd);
    return port;
}

bool PortAnswers(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer() {
    if (proc_ && proc_->state() != QProcess::NotRunning) {
        const qint64 pid = proc_->processId();
        if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!proc_->waitForFinished(10000) && pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            proc_->waitForFinished(5000);
        }
    }
    proc_.reset();
    if (!root_.isEmpty()) QDir(root_).removeRecursively();
}

QString FirebirdServer::Host() const { return "127.0.0.1/" + QString::number(port_); }
QString FirebirdServer::DataDir() const { return root_ + "/data"; }

void FirebirdServer::GiveToServer(const QString& path) const {
    auto give = [this](const QString& p) {
        if (::chown(QFile::encodeName(p).constData(), uid_, gid_) != 0) return;
    };
    give(path);
    if (QFileInfo(path).isDir()) {
        QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) give(it.next());
    }
}

bool FirebirdServer::Start(QString& why) {
    if (::geteuid() != 0) {
        why = "starting a Firebird server needs root (it runs as the firebird user)";
        return false;
    }
    if (!QFileInfo(kServerProgram).isExecutable() || !QFileInfo::exists(kSecurityDb)) {
        why = "the Firebird server is not installed (Debian package firebird3.0-server)";
        return false;
    }
    const QString isql = "/usr/bin/isql-fb";
    if (!QFileInfo(isql).isExecutable()) {
        why = "isql-fb is not installed (Debian package firebird3.0-utils)";
        return false;
    }
    passwd* pw = ::getpwnam("firebird");
    if (!pw) {
        why = "there is no firebird user";
        return false;
    }
    uid_ = pw->pw_uid;
    gid_ = pw->pw_gid;
    port_ = FreeLoopbackPort();
    if (port_ == 0) {
        why = "no free loopback port";
        return false;
    }
    QByteArray tmpl = QFile::encodeName(QDir::tempPath() + "/dovra-fbserver-XXXXXX");
    if (!::mkdtemp(tmpl.data())) {
        why = "cannot make a folder for the server";
        return false;
    }
    root_ = QFile::decodeName(tmpl);
    QDir().mkpath(root_ + "/lock");
    QDir().mkpath(DataDir());
    QFile::link(QString(kInstalledRoot) + "/firebird.msg", root_ + "/firebird.msg");
    QFile::link(QString(kInstalledRoot) + "/plugins.conf", root_ + "/plugins.conf");
    if (!QFile::copy(kSecurityDb, root_ + "/security3.fdb")) {
        why = "cannot copy the security database";
        return false;
    }
    {
        QFile conf(root_ + "/firebird.conf");
        if (!conf.open(QIODevice::WriteOnly)) {
            why = "cannot write the server configuration";
            return false;
        }
        conf.write("ServerMode = Super\n");
        conf.write("RemoteServicePort = " + QByteArray::number(port_) + "\n");
        conf.write("RemoteBindAddress = 127.0.0.1\n");
        conf.write("SecurityDatabase = " + QFile::encodeName(root_) + "/security3.fdb\n");
    }
    ::chmod(QFile::encodeName(root_).constData(), 0755);
    GiveToServer(root_);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", root_);
    env.insert("FIREBIRD_LOCK", root_ + "/lock");
    env.remove("ISC_USER");
    env.remove("ISC_PASSWORD");
    const uid_t uid = uid_;
    const gid_t gid = gid_;
    auto asServerUser = [uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(127);
    };

    // A known SYSDBA password, set in the private security database.
    password_ = "t" + QString::number(QRandomGenerator::global()->generate64(), 36);
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setChildProcessModifier(asServerUser);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(isql, {"-q", "-user", "SYSDBA", root_ + "/security3.fdb"});
        if (!p.waitForStarted(10000)) {
            why = "cannot run isql-fb";
            return false;
        }
        p.write("create or alter user SYSDBA password '" + password_.toLatin1() + "' using plugin Srp;\ncommit;\nexit;\n");
        p.closeWriteChannel();
        p.waitForFinished(30000);
        const QByteArray out = p.readAll();
        if (p.exitCode() != 0 || out.contains("Statement failed")) {
            why = "cannot set the SYSDBA password: " + QString::fromLocal8Bit(out).trimmed();
            return false;
        }
    }

    proc_ = std::make_unique<QProcess>();
    proc_->setProcessEnvironment(env);
    proc_->setChildProcessModifier(asServerUser);
    proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_->setStandardOutputFile(QProcess::nullDevice());
    proc_->start(kServerProgram, {});
    if (!proc_->waitForStarted(10000)) {
        why = "the server did not start";
        return false;
    }
    for (int i = 0; i < 200; ++i) {
        if (PortAnswers(port_)) return true;
        if (proc_->state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    why = "the server does not answer on its port";
    return false;
}

}  // namespace dovra::test
