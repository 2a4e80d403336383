#pragma once

#include "core/display_format.h"
#include "ui/field_link.h"

#include <QLineEdit>

namespace ui {

// A single-line editor of one field. Typing puts the dataset in edit and stores the
// text as far as it makes a value, so that a post from a shortcut stores what is on
// the screen; text that makes no value is reported when editing finishes (Enter or
// leaving the editor).
class BoundLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit BoundLineEdit(QWidget* parent = nullptr);

    void bind(fb::DataSource* source, const QString& fieldName);
    [[nodiscard]] const FieldLink& link() const { return m_link; }
    void setDisplayFormat(const core::DisplayFormat& format);
    [[nodiscard]] const core::DisplayFormat& displayFormat() const { return m_format; }

    // Stores the typed text in the field. On failure the error is shown, the text
    // stays for the user to correct, and false is returned.
    bool commit();

private:
    void showValue();
    void typed(const QString& text);
    void writeNumberSoFar(const fb::Column& column, const QString& text);

    FieldLink m_link;
    core::DisplayFormat m_format;
};

} // namespace ui
