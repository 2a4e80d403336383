#pragma once

#include "printing/report_dataset.h"

namespace fb {
class Dataset;
}

namespace report {

// A dataset of the data modules seen by templates under a report name
// (Tbl_Fatura_Ust as Fr_Rapor_Ust). Outside data bands its current record is read.
class FbReportDataset : public ReportDataset {
public:
    FbReportDataset(const QString& reportName, fb::Dataset& dataset);

    [[nodiscard]] QString name() const override { return m_name; }
    [[nodiscard]] QStringList fieldNames() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] ReportValue value(int row, int field) const override;
    [[nodiscard]] int currentRow() const override;
    void open() override;

private:
    QString m_name;
    fb::Dataset& m_dataset;
};

} // namespace report
