/*
 * Writes export bytes through QSaveFile, which replaces the target only on commit; a failed open,
 * a short write or a failed commit throws ReportError naming the path.
 */
#include "printing/export_file.h"

#include "core/whole_file_write.h"
#include "printing/report_error.h"

#include <QSaveFile>

namespace report {

void writeExportFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(core::wholeFileWrite) || file.write(bytes) != bytes.size() || !file.commit())
        failToWrite(path);
}

void failToWrite(const QString& path)
{
    throw ReportError(QStringLiteral("Rapor dosyaya yazılamadı: %1").arg(path));
}

} // namespace report
