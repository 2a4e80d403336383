#pragma once

#include "ui/field_link.h"

#include <QSpinBox>

namespace ui {

// A whole number, typed or stepped; every change is stored at once. A null field shows
// as an empty box.
class BoundSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit BoundSpinEdit(QWidget* parent = nullptr);

    void bind(fb::DataSource* source, const QString& fieldName);
    [[nodiscard]] const FieldLink& link() const { return m_link; }

private:
    void showValue();
    void changedByUser(int value);

    FieldLink m_link;
    bool m_showing = false;
};

} // namespace ui
