#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

namespace import {

// A workbook that cannot be read; message() tells the user why, in Turkish.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString& message);

    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The cell texts of one worksheet, by row and column numbered from 1. A cell never
// written reads as empty text.
class Sheet {
public:
    [[nodiscard]] QString text(int row, int column) const { return m_cells.value(key(row, column)); }
    [[nodiscard]] int rowCount() const { return m_rows; }
    [[nodiscard]] int columnCount() const { return m_columns; }

    void setText(int row, int column, const QString& text);

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    QHash<quint64, QString> m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

// The first worksheet of the workbook at `path`: .xls, .xlsx, .ods or .csv, told apart by
// the file's contents, the name's extension only deciding for plain text.
[[nodiscard]] Sheet readFirstSheet(const QString& path);

// The file dialog's filters: .xls first, then the other kinds, then every file.
[[nodiscard]] QString sheetFileFilters();

} // namespace import
