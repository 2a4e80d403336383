#pragma once

#include "core/display_format.h"

#include <QString>

namespace ui {

// One column of a dataset grid: GridColumn("TUTAR", "Tutar", format).readOnly().
struct GridColumn {
    GridColumn(QString field, QString caption, core::DisplayFormat format = {})
        : field(std::move(field))
        , caption(std::move(caption))
        , format(std::move(format))
    {
    }

    GridColumn& readOnly()
    {
        editable = false;
        return *this;
    }
    GridColumn& hidden()
    {
        visible = false;
        return *this;
    }

    QString field;
    QString caption;
    core::DisplayFormat format; // empty: the field's own
    bool editable = true;
    bool visible = true;
};

} // namespace ui
