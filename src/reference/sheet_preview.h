#pragma once

#include "import/service_item_import.h"

#include <QTableWidget>

namespace import {
class Sheet;
}

// The first rows of the chosen sheet as the import reads them, the rows it will import
// marked, so that the user sees the range before importing.
class SheetPreview : public QTableWidget {
    Q_OBJECT
public:
    explicit SheetPreview(QWidget* parent = nullptr);

    // Shows `sheet` (none: an empty table) with the rows that `settings` import marked.
    void preview(const import::Sheet* sheet, const import::ImportSettings& settings);
    // A sentence on the rows the settings import, for the line above the preview.
    [[nodiscard]] static QString rangeText(const import::ImportSettings& settings);
    // How a row is marked: imported, skipped for an empty name, or outside the range.
    enum class RowMark { Imported, Skipped, Outside };
    [[nodiscard]] RowMark mark(int row) const { return m_marks.value(row, RowMark::Outside); }

private:
    QList<RowMark> m_marks;
};
