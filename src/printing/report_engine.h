#pragma once

#include "printing/prepared_report.h"
#include "printing/report_dataset.h"
#include "printing/report_template.h"
#include "printing/variable_provider.h"

#include <memory>
#include <vector>

namespace report {

// Fills a template from named datasets and variables into prepared pages.
class ReportEngine {
public:
    void setTemplate(ReportTemplate reportTemplate) { m_template = std::move(reportTemplate); }
    [[nodiscard]] const ReportTemplate& reportTemplate() const { return m_template; }
    // Paper, orientation and margins chosen for this print, in place of the template's.
    void setPageSettings(const PageSettings& page) { m_template.page = page; }

    // A dataset of the same name (in any letter case) is replaced.
    void addDataset(std::shared_ptr<ReportDataset> dataset);
    void setVariableProvider(VariableProvider variables) { m_variables = std::move(variables); }
    [[nodiscard]] const std::vector<std::shared_ptr<ReportDataset>>& datasets() const { return m_datasets; }

    // Raises ReportError for anything the template asks that the data cannot give.
    // Lays the pages out again until [TotalPages] agrees with the pages made.
    [[nodiscard]] PreparedReport prepare();

private:
    ReportTemplate m_template;
    std::vector<std::shared_ptr<ReportDataset>> m_datasets;
    VariableProvider m_variables;
};

} // namespace report
