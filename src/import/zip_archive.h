#pragma once

#include <QByteArray>
#include <QString>

namespace import {

// The members of a zip file (an .xlsx or .ods workbook), read whole by name.
class ZipArchive {
public:
    // Throws SheetError when the file is no readable zip archive.
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    [[nodiscard]] bool contains(const QString& name) const;
    // Throws SheetError when the member is missing or damaged.
    [[nodiscard]] QByteArray read(const QString& name) const;

private:
    QString m_path;
    void* m_zip;
};

} // namespace import
