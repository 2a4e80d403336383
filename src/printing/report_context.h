#pragma once

#include "printing/expression.h"
#include "printing/report_dataset.h"
#include "printing/value_format.h"
#include "printing/variable_provider.h"

#include <QDateTime>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace report {

struct EvaluatedText {
    QString text;
    // The value itself when the whole text is one expression: spreadsheets keep numbers.
    std::optional<ReportValue> soleValue;
};

// What expressions see while pages are prepared: the datasets and the row each band
// is on, the variables, the page counters and the moment printing started.
class ReportContext {
public:
    ReportContext(const std::vector<std::shared_ptr<ReportDataset>>& datasets, VariableProvider variables,
                  QDateTime printedAt);

    // Raises ReportError when no dataset has this name.
    [[nodiscard]] ReportDataset& dataset(const QString& name) const;
    void setRow(const ReportDataset& dataset, int row);
    void setLine(int line) { m_line = line; }
    void setPage(int page) { m_page = page; }
    void setTotalPages(int totalPages) { m_totalPages = totalPages; }

    [[nodiscard]] ReportValue value(const Expression& expression) const;
    [[nodiscard]] EvaluatedText evaluate(const QString& text, const ValueFormat& format) const;

private:
    [[nodiscard]] ReportValue fieldValue(const Expression& expression) const;
    [[nodiscard]] std::optional<ReportValue> counterValue(const QString& name) const;
    [[nodiscard]] ReportValue variableValue(const Expression& expression) const;

    const std::vector<std::shared_ptr<ReportDataset>>& m_datasets;
    VariableProvider m_variables;
    QDateTime m_printedAt;
    std::unordered_map<const ReportDataset*, int> m_rows;
    int m_line = 0;
    int m_page = 1;
    int m_totalPages = 0;
};

} // namespace report
