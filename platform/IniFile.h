// Windows-style ini files: a missing file or key gives the default, writing
// one key keeps every other section and key, names are case-insensitive.
#pragma once

#include <QString>

namespace dovra {

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& fileName() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // Creates the file (and its folder) when needed. False when it cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);

private:
    QString path_;
};

}  // namespace dovra
