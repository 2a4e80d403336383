#pragma once

#include "data/fb/data_source.h"

#include <QPointer>
#include <QStyle>
#include <QWidget>

class QToolButton;

namespace ui {

// Record navigator: first, previous page, previous, next, next page and last, each
// enabled only where it can move. Moving stores a pending edit first, as every move of
// the dataset does.
class Navigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, PriorPage, Prior, Next, NextPage, Last };

    explicit Navigator(QWidget* parent = nullptr);

    void bind(fb::DataSource* source);
    [[nodiscard]] QToolButton* button(Button which) const;
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    [[nodiscard]] int pageSize() const { return m_pageSize; }

private:
    void addButton(Button which, const QString& objectName, QStyle::StandardPixmap icon, const QString& hint);
    void move(Button which);
    void updateButtons();

    QPointer<fb::DataSource> m_source;
    QToolButton* m_buttons[6] = {};
    int m_pageSize = 10;
};

} // namespace ui
