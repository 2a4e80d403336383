#pragma once

#include "data/fb/column.h"
#include "data/fb/value.h"

namespace fb {

class Dataset;

// A field of a dataset's current record, found by name.
class Field {
public:
    Field(Dataset& dataset, int index)
        : m_dataset(&dataset)
        , m_index(index)
    {
    }

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] const Column& column() const;
    [[nodiscard]] const Value& value() const;
    [[nodiscard]] bool isNull() const { return value().isNull(); }
    [[nodiscard]] qint64 asInteger() const { return value().asInteger(); }
    [[nodiscard]] core::Decimal asDecimal() const { return value().asDecimal(); }
    [[nodiscard]] QString asString() const { return value().asString(); }

    // The record must be in edit or insert mode; empty text is stored as NULL.
    void setValue(const Value& value);
    void setInteger(qint64 value) { setValue(Value::integer(value)); }
    void setDecimal(const core::Decimal& value) { setValue(Value(value)); }
    void setString(const QString& value) { setValue(Value(value)); }
    void clear() { setValue(Value()); }

private:
    Dataset* m_dataset;
    int m_index;
};

} // namespace fb
