#pragma once

#include "printing/prepared_report.h"

#include <QString>

#include <vector>

namespace report {

enum class ExportFormat {
    Pdf,
    Png,
    Jpeg,
    Bmp,
    Tiff,
    Html,
    Xlsx,
    XmlSpreadsheet,
    Rtf,
    Csv,
    PlainText,
    DotMatrixText,
    SavedReport
};

// What an export menu offers: a caption and a file dialog filter for every format.
struct ExportFilter {
    ExportFormat format;
    QString caption;
    QString suffix;

    [[nodiscard]] QString dialogFilter() const;
};

[[nodiscard]] const std::vector<ExportFilter>& exportFilters();

// Writes the prepared pages to `path`; images write one file per page. Raises ReportError.
void exportReport(const PreparedReport& report, ExportFormat format, const QString& path);

} // namespace report
