/*
 * Reads the first worksheet of a binary Excel workbook into a Sheet through freexl. A scoped
 * handle closes the library handle on every exit path. readXls opens the file, selects worksheet 0
 * and asks for its dimensions. It then fills the sheet in two passes: first the formula results
 * that xlsFormulaResults finds in the raw file bytes, then every cell freexl reports, as text from
 * cellText. freexl counts rows and columns from zero and Sheet from one. Any freexl status other
 * than FREEXL_OK becomes a SheetError.
 */
#include "import/xls_reader.h"

#include "import/cell_text.h"
#include "import/xls_formulas.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace import {

namespace {

class XlsHandle {
public:
    explicit XlsHandle(const QString& path)
    {
        const int result = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (result != FREEXL_OK) {
            // A constructor that throws never runs its destructor, so the handle freexl_open may
            // have set is closed here before the throw.
            freexl_close(m_handle);
            throw SheetError(
                QStringLiteral("%1 bir .xls çalışma kitabı olarak açılamadı: dosya bozuk ya da başka bir biçimde "
                               "(hata %2).")
                    .arg(path)
                    .arg(result));
        }
    }
    ~XlsHandle() { freexl_close(m_handle); }
    // Copies are deleted so that freexl_close runs exactly once per opened handle.
    XlsHandle(const XlsHandle&) = delete;
    XlsHandle& operator=(const XlsHandle&) = delete;

    [[nodiscard]] const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// Any status other than FREEXL_OK aborts the whole read, naming the step and the freexl code.
void check(int result, const char* step)
{
    if (result != FREEXL_OK)
        throw SheetError(
            QStringLiteral("Çalışma sayfası okunamadı (%1, hata %2).").arg(QLatin1String(step)).arg(result));
}

// INT is written in decimal and DOUBLE goes through numberText. Both text kinds are taken as
// UTF-8. DATE is parsed as ISO and passed to dateText. DATETIME is re-formatted from "yyyy-MM-dd
// HH:mm:ss" to "dd.MM.yyyy HH:mm:ss". TIME is passed through, and any other type gives an empty
// string.
QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE: return dateText(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case FREEXL_CELL_TIME: return QString::fromLatin1(cell.value.text_value);
    default: return {};
    }
}

// freexl gives no value for a formula cell; its kept result is read from the file itself.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Dosya açılamadı: %1\n%2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

Sheet readXls(const QString& path)
{
    const XlsHandle xls(path);
    check(freexl_select_active_worksheet(xls.get(), 0), "ilk sayfa");
    unsigned rows = 0;
    unsigned short columns = 0;
    check(freexl_worksheet_dimensions(xls.get(), &rows, &columns), "boyutlar");
    // The file is opened a second time with QFile, because the formula results come from its raw
    // bytes.
    const QHash<quint32, QString> formulas = xlsFormulaResults(fileBytes(path));
    Sheet sheet;
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        sheet.setText(int(it.key() >> 16) + 1, int(it.key() & 0xFFFF) + 1, it.value());
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            // One cell that cannot be read fails the whole sheet.
            check(freexl_get_cell_value(xls.get(), row, column, &cell), "hücre");
            sheet.setText(int(row) + 1, int(column) + 1, cellText(cell));
        }
    return sheet;
}

} // namespace import
