/*
 * Declares the date editor: the constructor fixes the mask, and the three overrides give a value's
 * text, the parsing of text and the error message.
 */
#pragma once

#include "ui/bound_masked_edit.h"

namespace ui {

// A date typed as dd.mm.yyyy.
class BoundDateEdit : public BoundMaskedEdit {
    Q_OBJECT
public:
    explicit BoundDateEdit(QWidget* parent = nullptr);

protected:
    [[nodiscard]] QString textOf(const fb::Value& value) const override;
    [[nodiscard]] std::optional<fb::Value> valueOf(const QString& text) const override;
    [[nodiscard]] QString invalidMessage(const QString& text) const override;
};

} // namespace ui
