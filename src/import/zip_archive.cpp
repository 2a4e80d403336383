/*
 * Wraps a minizip handle so that zip members can be read whole by name. contains moves the
 * archive's current-file position with unzLocateFile, and read relies on that. read locates the
 * member, queries its size, opens it, reads the full uncompressed size in one call and closes it.
 * The const methods therefore change the handle's shared position, and each read needs its steps
 * to run as one uninterrupted sequence.
 */
#include "import/zip_archive.h"

#include "import/sheet.h"

#include <QFile>
#include <minizip/unzip.h>

namespace import {

namespace {

// 1 asks unzLocateFile to compare member names case-sensitively.
constexpr int kCaseSensitive = 1;

} // namespace

ZipArchive::ZipArchive(const QString& path)
    : m_path(path)
    , m_zip(unzOpen64(QFile::encodeName(path).constData()))
{
    // unzOpen64 returns null when the file cannot be opened as a zip.
    if (!m_zip)
        throw SheetError(QStringLiteral("%1 açılamadı: dosya bozuk ya da bir çalışma kitabı değil.").arg(path));
}

ZipArchive::~ZipArchive()
{
    unzClose(m_zip);
}

bool ZipArchive::contains(const QString& name) const
{
    return unzLocateFile(m_zip, name.toUtf8().constData(), kCaseSensitive) == UNZ_OK;
}

QByteArray ZipArchive::read(const QString& name) const
{
    const auto damaged = [&] {
        return SheetError(QStringLiteral("%1 okunamadı: \"%2\" bölümü eksik ya da bozuk.").arg(m_path, name));
    };
    unz_file_info64 info{};
    if (!contains(name) || unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw damaged();
    // The buffer is sized from the member's header, and the whole member is read in one call.
    QByteArray bytes(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    const int read = unzReadCurrentFile(m_zip, bytes.data(), unsigned(bytes.size()));
    const int closed = unzCloseCurrentFile(m_zip);
    // A short read fails. So does an error from unzCloseCurrentFile, which is where minizip
    // reports a CRC mismatch after a full read.
    if (read != bytes.size() || closed != UNZ_OK)
        throw damaged();
    return bytes;
}

} // namespace import
