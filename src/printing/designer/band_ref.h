#pragma once

#include "printing/report_template.h"

#include <QString>

#include <vector>

namespace designer {

enum class BandKind { Title, PageHeader, DataHeader, Data, DataFooter, Summary, PageFooter };

// Where a band sits in a template: its kind and, for the bands of a data band, the
// indices leading to that data band through the nested ones.
struct BandRef {
    BandKind kind = BandKind::PageHeader;
    std::vector<int> dataPath;

    friend bool operator==(const BandRef&, const BandRef&) = default;
};

// The bands of the template in the order they print.
[[nodiscard]] std::vector<BandRef> bandRefs(const report::ReportTemplate& reportTemplate);

// Null when the template has no such band.
[[nodiscard]] report::Band* bandAt(report::ReportTemplate& reportTemplate, const BandRef& ref);
[[nodiscard]] const report::Band* bandAt(const report::ReportTemplate& reportTemplate, const BandRef& ref);
[[nodiscard]] report::DataBand* dataBandAt(report::ReportTemplate& reportTemplate, const std::vector<int>& path);
[[nodiscard]] const report::DataBand* dataBandAt(const report::ReportTemplate& reportTemplate,
                                                 const std::vector<int>& path);

// The name the designer shows above the band: "Sayfa Başlığı", "Veri: Fr_Rapor_Alt" and so on.
[[nodiscard]] QString bandCaption(const report::ReportTemplate& reportTemplate, const BandRef& ref);

// Adds an empty band of that kind (a data band gets `dataset`); a band that exists stays.
// Returns where the band is.
BandRef addBand(report::ReportTemplate& reportTemplate, BandKind kind, const BandRef& near,
                const QString& dataset = {});
// Removing a data band removes its header, footer and nested data bands with it.
void removeBand(report::ReportTemplate& reportTemplate, const BandRef& ref);

} // namespace designer
