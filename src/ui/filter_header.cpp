/*
 * Draws column captions with a filter row beneath them, and puts one filter cell per model column
 * over the viewport: a FilterDropDown or a plain QLineEdit. While inactive, the cells are hidden
 * and paintEvent draws the note across the row. The row opens on a click in it, on activate(), or
 * on setText with non-empty text. It closes when the focus leaves every cell and all cells are
 * empty. Only user edits and drop-down choices are sent out through filterChanged; setText and
 * clearTexts change cells silently, because textEdited and textActivated fire only on user action.
 */
#include "ui/filter_header.h"

#include "ui/filter_drop_down.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace ui {

FilterHeader::FilterHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Captions are not clickable, so a press on one never selects or sorts a column.
    setSectionsClickable(false);
    setSectionResizeMode(Stretch);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeCells);
    // Watches the focus across the whole application, so the row can close once the focus leaves
    // every cell; see focusMoved.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void FilterHeader::buildCells(const std::function<bool(int column)>& hasDropDown,
                              const std::function<QStringList(int column)>& values)
{
    // Rebuilding deletes the previous cells first; they are parented to the viewport and would
    // otherwise stay on screen with their old connections.
    for (const Cell& c : m_cells)
        delete c.widget;
    m_cells.clear();
    // Without a model no cells are made; cell() and text() then give null and empty for every
    // column.
    const int count = model() ? model()->columnCount() : 0;
    for (int column = 0; column < count; ++column) {
        Cell c{};
        if (hasDropDown(column)) {
            // The drop-down gets a callable bound to its column rather than a fixed list, so its
            // values come from whatever `values` returns when asked.
            auto* dropDown = new FilterDropDown([values, column] { return values(column); }, viewport());
            connect(dropDown, &QComboBox::textActivated, this,
                    [this, column](const QString& text) { emit filterChanged(column, text, true); });
            // Both kinds of cell are watched through a QLineEdit: the drop-down's own line edit,
            // or the plain edit itself.
            c = {dropDown, dropDown->lineEdit()};
        } else {
            auto* edit = new QLineEdit(viewport());
            edit->setFrame(false);
            c = {edit, edit};
        }
        // textEdited fires only for typing, so setText below changes a cell without reporting a
        // filter change.
        connect(c.edit, &QLineEdit::textEdited, this,
                [this, column](const QString& text) { emit filterChanged(column, text, false); });
        // Cells start hidden; placeCells shows them only while the row is active.
        c.widget->hide();
        m_cells.push_back(c);
    }
    placeCells();
}

QWidget* FilterHeader::cell(int column) const
{
    return column >= 0 && size_t(column) < m_cells.size() ? m_cells[size_t(column)].widget : nullptr;
}

QString FilterHeader::text(int column) const
{
    return column >= 0 && size_t(column) < m_cells.size() ? m_cells[size_t(column)].edit->text() : QString();
}

void FilterHeader::setText(int column, const QString& text)
{
    if (column < 0 || size_t(column) >= m_cells.size())
        return;
    m_cells[size_t(column)].edit->setText(text);
    // A non-empty filter set from code opens the row so the text can be seen; empty text leaves
    // the row as it is.
    if (!text.isEmpty())
        setActive(true);
}

void FilterHeader::clearTexts()
{
    for (const Cell& c : m_cells)
        c.edit->clear();
    // The row stays open if the focus is in one of its cells, where the user is still editing.
    if (!ownsFocus(QApplication::focusWidget()))
        setActive(false);
}

void FilterHeader::activate(int column)
{
    setActive(true);
    // Only a visible cell takes the focus; a column out of range, such as -1 from a press right of
    // the last section, just opens the row.
    if (QWidget* target = cell(column); target && target->isVisible())
        target->setFocus(Qt::MouseFocusReason);
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + filterHeight());
    return size;
}

int FilterHeader::captionHeight() const
{
    return QHeaderView::sizeHint().height();
}

int FilterHeader::filterHeight() const
{
    // One text line plus 8 pixels of room; placeCells takes one pixel off each edge of this height
    // for the cell widgets.
    return fontMetrics().height() + 8;
}

bool FilterHeader::allEmpty() const
{
    return std::all_of(m_cells.begin(), m_cells.end(), [](const Cell& c) { return c.edit->text().isEmpty(); });
}

bool FilterHeader::ownsFocus(const QWidget* widget) const
{
    if (QApplication::activePopupWidget())
        return true; // a drop-down's list is open
    return widget && std::any_of(m_cells.begin(), m_cells.end(), [widget](const Cell& c) {
               return c.widget == widget || c.widget->isAncestorOf(widget);
           });
}

void FilterHeader::focusMoved(QWidget* now)
{
    // The row closes only when it holds no text, so a typed filter stays visible after the focus
    // moves to the data rows.
    if (m_active && allEmpty() && !ownsFocus(now))
        setActive(false);
}

void FilterHeader::setActive(bool on)
{
    // Repeated calls do nothing, so the application-wide focus watcher causes no relayout while
    // the state is unchanged.
    if (m_active == on)
        return;
    m_active = on;
    placeCells();
    viewport()->update();
}

void FilterHeader::placeCells()
{
    const int top = captionHeight();
    for (size_t column = 0; column < m_cells.size(); ++column) {
        QWidget* widget = m_cells[column].widget;
        // Cells are indexed by logical column; sectionViewportPosition follows moved and scrolled
        // sections, so each cell stays under its column.
        const int logical = int(column);
        if (!m_active || isSectionHidden(logical)) {
            widget->hide();
            continue;
        }
        // Inset by one pixel on each side so the borders drawn by paintSection stay visible; for
        // example, a 100-pixel section gets a 98-pixel cell starting 1 pixel to its right.
        widget->setGeometry(sectionViewportPosition(logical) + 1, top + 1, sectionSize(logical) - 2,
                            filterHeight() - 2);
        widget->show();
    }
}

void FilterHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    // Repositions the cells whenever the header's geometry changes, for example on horizontal
    // scrolling.
    placeCells();
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QRect caption = rect;
    caption.setHeight(captionHeight());
    // Captions wider than their column end in "…" rather than losing both ends.
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = caption;
    // The header margin applies on both sides of the caption, hence twice the metric.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, caption.width() - margin);
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    // The filter part of each section is painted empty with a right and a bottom line as cell
    // borders; the active cell widgets lie on top of it.
    const QRect filter(rect.left(), caption.bottom() + 1, rect.width(), rect.height() - caption.height());
    painter->fillRect(filter, palette().base());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(filter.topRight(), filter.bottomRight());
    painter->drawLine(filter.bottomLeft(), filter.bottomRight());
}

void FilterHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    // While active, the cells cover the row, so the note is drawn only when inactive, once across
    // all sections.
    if (m_active)
        return;
    QPainter painter(viewport());
    const QRect row(0, captionHeight(), viewport()->width(), filterHeight());
    painter.fillRect(row, palette().base());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(row.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, note());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(row.bottomLeft(), row.bottomRight());
}

void FilterHeader::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Presses on the captions keep the default header behaviour; anywhere below them opens the
    // filter row at the pressed column.
    if (at.y() < captionHeight()) {
        QHeaderView::mousePressEvent(event);
        return;
    }
    activate(logicalIndexAt(at.x()));
    event->accept();
}

} // namespace ui
