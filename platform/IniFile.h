// Windows-style ini files: a missing file or key gives the default, writing
// one key keeps every other section and key, names are case-insensitive.
#pragma once

#include <QString>
#include <QStringList>

namespace dovra {

class IniFile {
public:
    // Who may read a file that a write creates. A file that exists keeps
    // its mode through every write.
    enum class NewFile {
        Shared,     // as the process's umask allows
        OwnerOnly,  // read and write for the owner only (files holding passwords)
    };
    explicit IniFile(QString path, NewFile mode = NewFile::Shared) : path_(std::move(path)), newFile_(mode) {}
    const QString& fileName() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // Those of `keys` that the section lacks or leaves empty, in their order.
    QStringList emptyKeys(const QString& section, const QStringList& keys) const;
    // Creates the file (and its folder) when needed. False when it cannot be
    // written, and false with the file unchanged when the section, key or
    // value holds a line break (CR or LF), which would start another line of
    // the file (a new key or section), or when the key holds '=' or the
    // section ']'. Values are written as they are otherwise, so every file
    // stays readable by the reader as before.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // Whether a value may be written (no CR, no LF).
    static bool isWritableValue(const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);

private:
    QString path_;
    NewFile newFile_;
};

}  // namespace dovra
