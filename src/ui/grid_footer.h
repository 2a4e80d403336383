#pragma once

#include <QMap>
#include <QWidget>

class QTableView;

namespace ui {

// A row under a grid's data rows showing one text, a column's sum, under each of
// some columns.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QTableView& view, QWidget* parent = nullptr);

    void setText(int column, const QString& text);
    [[nodiscard]] QString text(int column) const { return m_texts.value(column); }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView& m_view;
    QMap<int, QString> m_texts;
};

} // namespace ui
