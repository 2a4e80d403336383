/*
 * Resolves report expressions while pages are prepared. A name is tried as a dataset field first,
 * then as a page counter or the print date and time, then through the variable provider. Callers
 * set the row each band walks with setRow and keep the page, total-page and line counters current
 * with the setters. evaluate splits a text into literal and expression parts, formats each value
 * and joins them.
 */
#include "printing/report_context.h"

#include <QHash>

#include "printing/ascii_names.h"
#include "printing/report_error.h"

namespace report {

// Only a reference to the vector is kept, so the vector must outlive the context.
ReportContext::ReportContext(const std::vector<std::shared_ptr<ReportDataset>>& datasets, VariableProvider variables,
                             QDateTime printedAt)
    : m_datasets(datasets)
    , m_variables(std::move(variables))
    , m_printedAt(std::move(printedAt))
{
}

ReportDataset& ReportContext::dataset(const QString& name) const
{
    for (const auto& dataset : m_datasets) {
        // The first dataset matching under sameName wins, so a duplicate name after it is never
        // reached.
        if (sameName(dataset->name(), name))
            return *dataset;
    }
    throw ReportError(QStringLiteral("Raporda adı geçen \"%1\" veri kümesi programda yok.").arg(name));
}

void ReportContext::setRow(const ReportDataset& dataset, int row)
{
    // Keyed by the dataset's address, so this row applies only to that very object.
    m_rows[&dataset] = row;
}

ReportValue ReportContext::value(const Expression& expression) const
{
    if (expression.isField())
        return fieldValue(expression);
    // Counters come before variables, so a variable named like a counter is never reached.
    if (auto counter = counterValue(expression.name))
        return *counter;
    return variableValue(expression);
}

ReportValue ReportContext::fieldValue(const Expression& expression) const
{
    const ReportDataset& source = dataset(expression.dataset);
    const int field = source.fieldIndex(expression.name);
    if (field < 0) {
        throw ReportError(QStringLiteral("Raporda adı geçen \"%1\" alanı \"%2\" veri kümesinde yok.")
                              .arg(expression.name, source.name()));
    }
    const auto walked = m_rows.find(&source);
    // A dataset no band has walked falls back to its own current row. A row outside the data, such
    // as -1 on an empty dataset, yields an empty value.
    const int row = walked != m_rows.end() ? walked->second : source.currentRow();
    if (row < 0 || row >= source.rowCount())
        return {};
    return source.value(row, field);
}

std::optional<ReportValue> ReportContext::counterValue(const QString& name) const
{
    // A trailing '#' is dropped for the counters, so "Page#" reads the same as "Page". Date and
    // Time are matched on the name as given.
    const QStringView bare = QStringView(name).endsWith(u'#') ? QStringView(name).chopped(1) : QStringView(name);
    if (sameName(bare, u"Page"))
        return ReportValue::integer(m_page);
    if (sameName(bare, u"TotalPages") || sameName(bare, u"Pages"))
        return ReportValue::integer(m_totalPages);
    if (sameName(bare, u"Line"))
        return ReportValue::integer(m_line);
    if (sameName(name, u"Date"))
        return ReportValue::date(m_printedAt.date());
    if (sameName(name, u"Time"))
        return ReportValue::time(m_printedAt.time());
    return std::nullopt;
}

ReportValue ReportContext::variableValue(const Expression& expression) const
{
    std::optional<ReportValue> value;
    try {
        if (m_variables)
            value = m_variables(expression.name);
    } catch (const ReportError&) {
        // Report errors pass through unchanged, and other standard exceptions are wrapped with the
        // variable's name.
        throw;
    } catch (const std::exception& error) {
        throw ReportError(QStringLiteral("Raporun \"%1\" değişkeni hesaplanamadı: %2")
                              .arg(expression.name, QString::fromStdString(error.what())));
    }
    // Without a provider, or when it returns no value, the name counts as unknown.
    if (!value)
        throw ReportError(QStringLiteral("Raporda adı geçen \"%1\" değişkeni programda yok.").arg(expression.name));
    return *value;
}

EvaluatedText ReportContext::evaluate(const QString& text, const ValueFormat& format) const
{
    // Data bands print the same texts row after row: parse each text once.
    static thread_local QHash<QString, std::vector<TextPart>> parsed;
    auto found = parsed.constFind(text);
    if (found == parsed.constEnd())
        found = parsed.insert(text, parseText(text));
    const std::vector<TextPart>& parts = *found;
    EvaluatedText result;
    for (const TextPart& part : parts) {
        if (!part.expression) {
            result.text += part.literal;
            continue;
        }
        const ReportValue v = value(*part.expression);
        result.text += format.format(v);
        // Only a text made of one expression alone keeps its value. A literal part anywhere beside
        // it makes two parts.
        if (parts.size() == 1)
            result.soleValue = v;
    }
    return result;
}

} // namespace report
