#include "core/ini_file.h"

#include "core/file_write_error.h"
#include "core/ini_document.h"
#include "core/whole_file_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// A file nobody may write counts as read-only even for root, as the read-only attribute
// does on Windows; the save file would otherwise simply replace it.
bool isReadOnly(const QFileInfo& file)
{
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !file.isWritable() || !(file.permissions() & anyWrite);
}

QByteArray readForUpdate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QFile file(path);
    if (isReadOnly(info) || !file.open(QIODevice::ReadOnly))
        throw FileWriteError(path);
    return file.readAll();
}

// The settings files hold the database password: a new one is for its owner alone. An
// existing one keeps its mode, which the save file copies over.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    const bool created = !QFileInfo::exists(path);
    QSaveFile file(path);
    // A writable file in a folder we may not create files in is still written, in place.
    file.setDirectWriteFallback(true);
    if (!file.open(wholeFileWrite))
        throw FileWriteError(path);
    if (created && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw FileWriteError(path);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileWriteError(path);
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::value(const QString& section, const QString& key) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniDocument(file.readAll()).value(section, key);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    IniDocument document(readForUpdate(m_path));
    document.setValue(section, key, value);
    writeWhole(m_path, document.bytes());
}

} // namespace core
