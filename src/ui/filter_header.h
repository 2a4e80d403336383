#pragma once

#include <QHeaderView>

#include <functional>
#include <vector>

class QLineEdit;

namespace ui {

// Column captions with a filter row beneath them. While no filter is typed and the
// row is not being edited it shows one note across the grid; a click on it opens a
// filter cell under every column.
class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    [[nodiscard]] static QString note() { return QStringLiteral("Filtreleme ve arama için burayı tıklayın"); }

    // Makes one cell per model column; `values` lists a column's drop-down, and a
    // column without one gets a plain text cell.
    void buildCells(const std::function<bool(int column)>& hasDropDown,
                    const std::function<QStringList(int column)>& values);
    [[nodiscard]] QWidget* cell(int column) const;
    [[nodiscard]] QString text(int column) const;
    // Sets a cell's text without reporting it.
    void setText(int column, const QString& text);
    void clearTexts();
    [[nodiscard]] bool showsNote() const { return !m_active; }
    // Opens the filter cells and puts the focus in `column`'s.
    void activate(int column);

    [[nodiscard]] QSize sizeHint() const override;

signals:
    // Typed text is looked for anywhere in a cell; a value chosen from a drop-down
    // must be the whole cell.
    void filterChanged(int column, const QString& text, bool whole);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    struct Cell {
        QWidget* widget;
        QLineEdit* edit;
    };
    [[nodiscard]] int captionHeight() const;
    [[nodiscard]] int filterHeight() const;
    [[nodiscard]] bool allEmpty() const;
    [[nodiscard]] bool ownsFocus(const QWidget* widget) const;
    void focusMoved(QWidget* now);
    void setActive(bool on);
    void placeCells();

    std::vector<Cell> m_cells;
    bool m_active = false;
};

} // namespace ui
