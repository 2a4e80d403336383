/*
 * Holds a worksheet's cell texts and picks the reader for a workbook file. readFirstSheet checks
 * the first bytes of the file: zip archives go to the .ods or .xlsx reader, and files with the
 * binary workbook signature go to readXls. The file's extension decides only for plain text.
 */
#include "import/sheet.h"

#include "import/csv_reader.h"
#include "import/ods_reader.h"
#include "import/xls_reader.h"
#include "import/xlsx_reader.h"
#include "import/zip_archive.h"

#include <QFile>
#include <QFileInfo>

namespace import {

SheetError::SheetError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

void Sheet::setText(int row, int column, const QString& text)
{
    // Empty text is never stored, so rowCount and columnCount reach only as far as the last
    // non-empty cell.
    if (text.isEmpty())
        return;
    m_cells.insert(key(row, column), text);
    m_rows = qMax(m_rows, row);
    m_columns = qMax(m_columns, column);
}

namespace {

QByteArray leadingBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Dosya açılamadı: %1\n%2").arg(path, file.errorString()));
    // Only the signature is needed here; the chosen reader opens the file again.
    return file.read(8);
}

Sheet readZipped(const QString& path)
{
    const ZipArchive archive(path);
    // content.xml is checked first, so an archive that holds both entries is read as .ods.
    if (archive.contains(QStringLiteral("content.xml")))
        return readOds(archive);
    if (archive.contains(QStringLiteral("xl/workbook.xml")))
        return readXlsx(archive);
    throw SheetError(QStringLiteral("%1 bir .xlsx ya da .ods çalışma kitabı değil.").arg(path));
}

} // namespace

Sheet readFirstSheet(const QString& path)
{
    const QByteArray head = leadingBytes(path);
    // Contents win over the name: an .xls file that is really a zip workbook is read as one.
    if (head.startsWith("PK"))
        return readZipped(path);
    if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return readXls(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return readCsv(path);
    throw SheetError(
        QStringLiteral("%1 okunabilen bir tablo dosyası değil (.xls, .xlsx, .ods ya da .csv olmalı) ya da bozuk.")
            .arg(path));
}

QString sheetFileFilters()
{
    return QStringLiteral("*.xls (*.xls);;Excel 2007+ (*.xlsx);;OpenDocument (*.ods);;CSV (*.csv);;Tüm dosyalar (*)");
}

} // namespace import
