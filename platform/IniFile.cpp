#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace dovra {

namespace {

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QString text = QString::fromUtf8(data);
    text.replace("\r\n", "\n");
    return text.split('\n');
}

QString sectionName(const QString& line) {
    QString t = line.trimmed();
    if (t.startsWith('[') && t.endsWith(']')) return t.mid(1, t.size() - 2).trimmed();
    return {};
}

}  // namespace

QStringList IniFile::emptyKeys(const QString& section, const QStringList& keys) const {
    QStringList empty;
    for (const QString& key : keys)
        if (readString(section, key).isEmpty()) empty << key;
    return empty;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const QStringList lines = readLines(path_);
    bool in = false;
    for (const QString& line : lines) {
        QString sec = sectionName(line);
        if (!sec.isEmpty()) { in = sec.compare(section, Qt::CaseInsensitive) == 0; continue; }
        if (!in) continue;
        int eq = line.indexOf('=');
        if (eq <= 0) continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
    }
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    QString v = readString(section, key, QString());
    if (v.isEmpty()) return def;
    bool ok = false;
    int n = v.startsWith("0x", Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::isWritableValue(const QString& value) { return !value.contains(u'\r') && !value.contains(u'\n'); }

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    if (!isWritableValue(section) || !isWritableValue(key) || !isWritableValue(value) || section.contains(u']') ||
        key.contains(u'=') || section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    QStringList lines = readLines(path_);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    int secStart = -1, secEnd = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        QString sec = sectionName(lines[i]);
        if (sec.isEmpty()) continue;
        if (secStart >= 0) { secEnd = i; break; }
        if (sec.compare(section, Qt::CaseInsensitive) == 0) secStart = i;
    }
    const QString entry = key + "=" + value;
    if (secStart < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << "[" + section + "]" << entry;
    } else {
        bool done = false;
        int lastEntry = secStart;
        for (int i = secStart + 1; i < secEnd; ++i) {
            int eq = lines[i].indexOf('=');
            if (eq > 0) lastEntry = i;
            if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
                break;
            }
        }
        if (!done) lines.insert(lastEntry + 1, entry);
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const bool creating = !QFileInfo::exists(path_);
    // The new content goes to a temporary file that then takes the file's
    // place; it has the mode of the file it replaces (QSaveFile copies it).
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (creating && newFile_ == NewFile::OwnerOnly &&
        !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
    return f.commit();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

}  // namespace dovra
