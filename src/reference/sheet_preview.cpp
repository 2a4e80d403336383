/*
 * A read-only table that shows a sheet with 1-based rows and columns as the import settings see
 * them. columnHeading labels columns by their roles, preview fills the cells and records a RowMark
 * for each row, and rangeText describes the range without a sheet.
 */
#include "reference/sheet_preview.h"

#include "import/sheet.h"

#include <QHeaderView>

namespace {

constexpr int kShownRowsPast = 5;
constexpr int kMostShownRows = 200;

QString columnHeading(int column, const import::ImportSettings& settings)
{
    // A column may carry several roles, and their names are joined with '/'. For example, name and
    // VAT both in column 2 give "2 Ad/Kdv"; a column with no role shows only its number.
    const std::pair<int, const char*> roles[] = {
        {settings.codeColumn, "Kod"},   {settings.nameColumn, "Ad"},     {settings.vatColumn, "Kdv"},
        {settings.unitColumn, "Birim"}, {settings.priceColumn, "Fiyat"},
    };
    QStringList names;
    for (const auto& [roleColumn, name] : roles)
        if (roleColumn == column)
            names << QString::fromUtf8(name);
    return names.isEmpty() ? QString::number(column)
                           : QStringLiteral("%1 %2").arg(column).arg(names.join(QLatin1Char('/')));
}

} // namespace

SheetPreview::SheetPreview(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

QString SheetPreview::rangeText(const import::ImportSettings& settings)
{
    const int first = settings.startRow;
    const int last = settings.lastRow();
    // An empty range gets its own sentence. Otherwise, with start 2 and last 11, the count is 11 -
    // 2 + 1 = 10 rows.
    if (first > last)
        return QStringLiteral("Hiç satır aktarılmaz: başlangıç satırı %1, son satır (kayıt sayısı + 1) %2.")
            .arg(first)
            .arg(last);
    return QStringLiteral("Aktarılacak satırlar: %1 - %2 (%3 satır; son satır kayıt sayısı + 1). "
                          "Adı boş satırlar atlanır.")
        .arg(first)
        .arg(last)
        .arg(last - first + 1);
}

void SheetPreview::preview(const import::Sheet* sheet, const import::ImportSettings& settings)
{
    // QTableWidget::clear drops items and headers but keeps the counts, which are set again below.
    clear();
    m_marks.clear();
    if (!sheet) {
        setRowCount(0);
        setColumnCount(0);
        return;
    }
    // At least the sheet's rows are shown, with five more past the last imported row when that row
    // reaches the sheet's end, and never more than 200. A 3-row sheet with last row 10 gives
    // max(3, 3 + 5) = 8; a 300-row sheet gives 200.
    const int rows =
        qMin(qMax(sheet->rowCount(), qMin(settings.lastRow(), sheet->rowCount()) + kShownRowsPast), kMostShownRows);
    const int columns = qMax(sheet->columnCount(), 5);
    setRowCount(rows);
    setColumnCount(columns);
    for (int column = 1; column <= columns; ++column)
        setHorizontalHeaderItem(column - 1, new QTableWidgetItem(columnHeading(column, settings)));
    // Slot 0 is extra, so marks are indexed by sheet row; mark() reads rows past the table as
    // Outside.
    m_marks.fill(RowMark::Outside, rows + 1);
    for (int row = 1; row <= rows; ++row) {
        const bool inRange = row >= settings.startRow && row <= settings.lastRow();
        // Inside the range, a row is skipped when its name cell is empty, whatever its other cells
        // hold.
        const RowMark mark = !inRange                         ? RowMark::Outside
            : sheet->text(row, settings.nameColumn).isEmpty() ? RowMark::Skipped
                                                              : RowMark::Imported;
        m_marks[row] = mark;
        const QColor background = mark == RowMark::Imported ? QColor(0xd8, 0xf0, 0xd0)
            : mark == RowMark::Skipped                      ? QColor(0xf4, 0xe4, 0xc8)
                                                            : QColor();
        for (int column = 1; column <= columns; ++column) {
            auto* item = new QTableWidgetItem(sheet->text(row, column));
            if (background.isValid())
                item->setBackground(background);
            else
                item->setForeground(palette().placeholderText());
            setItem(row - 1, column - 1, item);
        }
    }
}
