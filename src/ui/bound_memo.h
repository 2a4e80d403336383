#pragma once

#include "ui/field_link.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line text field (a text BLOB, for instance); every change is stored at once.
class BoundMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit BoundMemo(QWidget* parent = nullptr);

    void bind(fb::DataSource* source, const QString& fieldName);
    [[nodiscard]] const FieldLink& link() const { return m_link; }

private:
    void showValue();
    void typed();

    FieldLink m_link;
    bool m_showing = false;
};

} // namespace ui
