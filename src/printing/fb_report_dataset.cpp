/*
 * Adapts a data-module dataset to the report dataset interface under a separate report name,
 * converting each stored value into a ReportValue.
 */
#include "printing/fb_report_dataset.h"

#include "data/fb/dataset.h"

#include <algorithm>

namespace report {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

ReportValue toReportValue(const fb::Value& value)
{
    // There is one lambda per stored type; a null becomes an empty ReportValue, and a bool becomes
    // text through asString instead of a number.
    return std::visit(Overloaded{
                          [](std::monostate) { return ReportValue(); },
                          [](const core::Decimal& d) { return ReportValue::number(d); },
                          [](const QString& s) { return ReportValue::text(s); },
                          [](const QDate& d) { return ReportValue::date(d); },
                          [](const QTime& t) { return ReportValue::time(t); },
                          [](const QDateTime& t) { return ReportValue::dateTime(t); },
                          [&value](bool) { return ReportValue::text(value.asString()); },
                      },
                      value.storage());
}

} // namespace

FbReportDataset::FbReportDataset(const QString& reportName, fb::Dataset& dataset)
    : m_name(reportName)
    , m_dataset(dataset)
{
}

QStringList FbReportDataset::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_dataset.fieldCount(); ++i)
        names << m_dataset.column(i).name;
    return names;
}

int FbReportDataset::rowCount() const
{
    // An inactive dataset reports no rows instead of being asked for a count.
    return m_dataset.isActive() ? m_dataset.recordCount() : 0;
}

ReportValue FbReportDataset::value(int row, int field) const
{
    return toReportValue(m_dataset.value(row, field));
}

int FbReportDataset::currentRow() const
{
    // A negative current row, such as -1, is read as row 0.
    return std::max(m_dataset.currentRow(), 0);
}

void FbReportDataset::open()
{
    // Opening only when inactive leaves an already open dataset as it is.
    if (!m_dataset.isActive())
        m_dataset.open();
}

} // namespace report
