#pragma once

#include "ui/field_link.h"

#include <QLineEdit>

#include <optional>

namespace ui {

// A field typed through an input mask (dates, times). Empty is allowed and clears the
// field; a complete value is stored as it is typed; one that is not valid is reported
// when editing finishes and stays in the editor for the user to correct.
class BoundMaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    void bind(fb::DataSource* source, const QString& fieldName);
    [[nodiscard]] const FieldLink& link() const { return m_link; }

    // Stores the typed text; false, after showing why, when it is not a valid value.
    bool commit();

protected:
    BoundMaskedEdit(const QString& inputMask, QWidget* parent);

    [[nodiscard]] virtual QString textOf(const fb::Value& value) const = 0;
    // The value of complete text, or nullopt when it is not a valid one.
    [[nodiscard]] virtual std::optional<fb::Value> valueOf(const QString& text) const = 0;
    [[nodiscard]] virtual QString invalidMessage(const QString& text) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showValue();
    void typed();
    [[nodiscard]] bool isBlank() const;
    // The value the text stands for: null when blank, nullopt when not valid.
    [[nodiscard]] std::optional<fb::Value> typedValue() const;

    FieldLink m_link;
};

} // namespace ui
