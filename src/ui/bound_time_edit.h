#pragma once

#include "ui/bound_masked_edit.h"

namespace ui {

// A time of day typed as hours and minutes, HH:mm.
class BoundTimeEdit : public BoundMaskedEdit {
    Q_OBJECT
public:
    explicit BoundTimeEdit(QWidget* parent = nullptr);

protected:
    [[nodiscard]] QString textOf(const fb::Value& value) const override;
    [[nodiscard]] std::optional<fb::Value> valueOf(const QString& text) const override;
    [[nodiscard]] QString invalidMessage(const QString& text) const override;
};

} // namespace ui
