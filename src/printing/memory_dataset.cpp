/*
 * Holds rows as lists of values. value() gives an empty ReportValue for a field past a short row's
 * end, but the row must be in range.
 */
#include "printing/memory_dataset.h"

namespace report {

MemoryDataset::MemoryDataset(const QString& name, const QStringList& fieldNames)
    : m_name(name)
    , m_fieldNames(fieldNames)
{
}

void MemoryDataset::addRow(const QList<ReportValue>& values)
{
    m_rows.append(values);
}

ReportValue MemoryDataset::value(int row, int field) const
{
    const QList<ReportValue>& values = m_rows.at(row);
    return field < values.size() ? values.at(field) : ReportValue();
}

} // namespace report
