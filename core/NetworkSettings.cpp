#include "core/NetworkSettings.h"

#include "core/UBRA_DataControl.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <QThread>

#include <chrono>
#include <future>

namespace dovra {

NtMode NtModeOf(const QString& typeKbn, const QString& parentKbn) {
    if (typeKbn == "server") return NtMode::Server;
    if (parentKbn == "child") return NtMode::Child;
    return NtMode::Parent;
}

NtSettings NtSettingsFor(NtMode mode, const QString& host, const QString& user, bool os32) {
    NtSettings s;
    s.setup = QStringLiteral("true");
    switch (mode) {
    case NtMode::Parent:
        s.typeKbn = QStringLiteral("ptop");
        s.parentKbn = QStringLiteral("parent");
        break;
    case NtMode::Child:
        s.typeKbn = QStringLiteral("ptop");
        s.parentKbn = QStringLiteral("child");
        s.pcName = host;
        s.userName = user;
        s.parentOS = os32 ? QStringLiteral("32") : QStringLiteral("64");
        break;
    case NtMode::Server:
        s.typeKbn = QStringLiteral("server");
        s.parentKbn = QStringLiteral("child");
        s.pcName = host;
        s.userName = user;
        break;
    }
    return s;
}

bool NtSettingsWrite(const QString& iniPath, const NtSettings& s) {
    IniFile ini(iniPath);
    return ini.writeString("UBRA_NT_TYPE_KBN", "ntkbn", s.typeKbn) &&
           ini.writeString("UBRA_NT_PARENT_KBN", "parentkbn", s.parentKbn) &&
           ini.writeString("UBRA_NT_PC_NAME", "pcname", s.pcName) &&
           ini.writeString("UBRA_NT_USER_NAME", "user", s.userName) &&
           ini.writeString("UBRA_NT_PASSWORD", "pass", QString()) &&
           ini.writeString("UBRA_NT_SETUP", "status", QStringLiteral("true")) &&
           ini.writeString("UBRA_NT_PARENT_OS", "os", s.parentOS);
}

QString NtSettingsFile() { return DataRootPath + kConfigDir + "/" + kNtIni; }

void NtSettingsApply(const NtSettings& s) {
    NtTypeKbn = s.typeKbn;
    NtParentKbn = s.parentKbn;
    NtPcName = s.pcName;
    NtUserName = s.userName;
    NtPassword.clear();
    NtParentOS = s.parentOS;
}

bool NtIsThisMachine(const QString& host) {
    // The name as the program uses it: the settings file gives it back
    // without its blanks, and the database is reached at its host part
    // ("host/port" names a port of the host).
    QString name = host.trimmed();
    static const QRegularExpression port(QStringLiteral("/[0-9]*$"));
    // "::1/3050" and "[::1]/3050" as well as "host/3050".
    name.remove(port);
    if (name.startsWith('[') && name.endsWith(']')) name = name.mid(1, name.size() - 2);
    if (name.endsWith('.')) name.chop(1);
    if (name == MyPCName) return true;
    // A loopback name reaches this machine's own database (in-process when
    // no server answers here): never a parent. So does the unspecified
    // address, which a connection takes for this machine.
    if (name.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address(name);
    if (address.isNull()) return false;
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) address = QHostAddress(v4);
    return address.isLoopback() || address == QHostAddress(QHostAddress::AnyIPv4) ||
           address == QHostAddress(QHostAddress::AnyIPv6);
}

QString NtHostCheck(NtMode mode, const QString& host) {
    // The settings file keeps no blanks around a name: blanks alone are none.
    if (mode == NtMode::Child) {
        if (host.trimmed().isEmpty()) return QStringLiteral("「親機のフルコンピュータ名」の入力が必要です。");
        if (NtIsThisMachine(host)) return kNtOwnPcRefusal;
    }
    if (mode == NtMode::Server && host.trimmed().isEmpty())
        return QStringLiteral("「サーバーのフルコンピュータ名」の入力が必要です。");
    return {};
}

QString NtTestConnectString(const QString& host) { return host + ":" + DataRootPath + kDbDir + "/QXR.FDB"; }

bool NtConnectTest(const QString& connectString, QString* error) {
    const std::string name = connectString.toStdString();
    const std::string user = DBUserName.toStdString();
    const std::string pass = DBPassword.toStdString();
    auto attempt = std::async(std::launch::async, [name, user, pass]() -> std::string {
        try {
            db::Database d;
            d.setUserName(user);
            d.setPassword(pass);
            d.setDatabaseName(name);
            d.open();
            d.close();
            return {};
        } catch (const std::exception& e) {
            std::string why = e.what();
            return why.empty() ? std::string("connection failed") : why;
        }
    });
    QCoreApplication* app = QCoreApplication::instance();
    const bool pump = app && QThread::currentThread() == app->thread();
    while (attempt.wait_for(std::chrono::milliseconds(pump ? 30 : 500)) != std::future_status::ready)
        if (pump) QCoreApplication::processEvents();
    const std::string why = attempt.get();
    if (error) *error = QString::fromStdString(why);
    return why.empty();
}

}  // namespace dovra
