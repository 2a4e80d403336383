/*
 * Every read and write passes to the dataset's current record at this field's index, so a Field
 * holds no value of its own.
 */
#include "data/fb/field.h"

#include "data/fb/dataset.h"

namespace fb {

const Column& Field::column() const
{
    return m_dataset->column(m_index);
}

const Value& Field::value() const
{
    return m_dataset->currentValue(m_index);
}

void Field::setValue(const Value& value)
{
    m_dataset->setCurrentValue(m_index, value);
}

} // namespace fb
