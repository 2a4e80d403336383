#pragma once

#include <QString>

namespace core {

// A Windows profile (INI) file in cp1254. Every call opens the file, does its work and
// closes it again, so a change made by another program is seen at once.
class IniFile {
public:
    explicit IniFile(QString path);

    [[nodiscard]] const QString& path() const { return m_path; }

    // Empty when the file, the section or the key is missing.
    [[nodiscard]] QString value(const QString& section, const QString& key) const;
    // Creates the file, the section and the key as needed; throws FileWriteError when the
    // file system refuses, leaving the file as it was.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};

} // namespace core
