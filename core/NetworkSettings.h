// The network settings of this machine ("UBRA_NT.ini"): parent (the
// database lies here), child (the parent's database through the parent's
// database server) or client of a server; their validation and the
// connection test. No share is connected on Linux, so the share account of
// the file is not needed: its keys stay, the password is always written empty.
#pragma once

#include <QString>

namespace dovra {

enum class NtMode { Parent, Child, Server };

// The values of the seven keys.
struct NtSettings {
    QString typeKbn;    // "ptop" or "server"
    QString parentKbn;  // "parent" or "child"
    QString pcName;     // the parent's or server's host name (empty on the parent)
    QString userName;   // share account (kept, not used)
    QString password;   // always empty
    QString setup;      // "true"
    QString parentOS;   // "32", "64" or empty
};

// The mode the settings dialog opens in: "server" as client/server; a
// "child" parent setting as child; anything else (a file without settings
// included) as the parent.
NtMode NtModeOf(const QString& typeKbn, const QString& parentKbn);

// The values saved for a choice (host and user as typed, the parent's OS bits for a child).
NtSettings NtSettingsFor(NtMode mode, const QString& host, const QString& user, bool os32);

// Writes the seven keys in order into the file; false when it cannot be written.
bool NtSettingsWrite(const QString& iniPath, const NtSettings& s);
// The settings file of this machine (DataRootPath + "QXR_EX_CONFIG/UBRA_NT.ini").
QString NtSettingsFile();
// Copies the values into the program-wide globals NtTypeKbn ... NtParentOS
// (NtSetup stays as it is).
void NtSettingsApply(const NtSettings& s);

// Whether a parent name names this machine: its own name (compared
// exactly, letter case included), a loopback name or address ("localhost",
// 127.0.0.0/8, ::1) or the unspecified address (0.0.0.0, ::). The name is
// looked at as it is used: without the blanks around it (the settings file
// drops them) and without a "/port".
bool NtIsThisMachine(const QString& host);

// The message that refuses a child or server setting, or empty when the
// host may be saved: a child needs a parent name other than this machine
// (NtIsThisMachine), a client a server name.
QString NtHostCheck(NtMode mode, const QString& host);
inline const QString kNtOwnPcRefusal = QStringLiteral("親機のフルコンピュータ名には、ご使用のPC以外を設定してください。");

// The database as a child or client reaches it: host + ":" + this
// machine's data root + "QXR_EX_DB/QXR.FDB" (the parent keeps its data at
// the same local path).
QString NtTestConnectString(const QString& host);

// Attaches to `connectString` with the database login and detaches again.
// On the main thread of a running application the event loop keeps turning
// while the attach waits; a host that does not answer is given up after
// the database layer's connect time-out (db::kRemoteConnectTimeoutSeconds). `error` gets the reason of a failure.
bool NtConnectTest(const QString& connectString, QString* error = nullptr);

}  // namespace dovra
