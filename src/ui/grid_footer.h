#pragma once

#include <QMap>
#include <QWidget>

class QTableView;

namespace ui {

// A row under a grid's data rows showing one text, a column's sum, under each of
// some columns. A text wider than its column is shown whole: it reaches left over
// neighbouring columns without a text of their own, and is drawn smaller if that is
// not room enough.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QTableView& view, QWidget* parent = nullptr);

    void setText(int column, const QString& text);
    [[nodiscard]] QString text(int column) const { return m_texts.value(column); }
    // Where a column's text is drawn, and in which font.
    [[nodiscard]] QRect textRect(int column) const;
    [[nodiscard]] QFont textFont(int column) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRect cellRect(int column) const;

    QTableView& m_view;
    QMap<int, QString> m_texts;
};

} // namespace ui
