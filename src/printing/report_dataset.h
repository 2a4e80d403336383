#pragma once

#include "printing/report_value.h"

#include <QString>
#include <QStringList>

namespace report {

// Rows a template reads by dataset name. Rows are read by index, so printing never
// moves whatever record the program shows.
class ReportDataset {
public:
    virtual ~ReportDataset() = default;

    [[nodiscard]] virtual QString name() const = 0;
    [[nodiscard]] virtual QStringList fieldNames() const = 0;
    [[nodiscard]] virtual int rowCount() const = 0;
    [[nodiscard]] virtual ReportValue value(int row, int field) const = 0;
    // The row read where no data band walks this dataset.
    [[nodiscard]] virtual int currentRow() const { return 0; }
    // Called before each preparation: a closed source opens here.
    virtual void open() {}

    // Index of a field named without regard to ASCII case, or -1.
    [[nodiscard]] int fieldIndex(const QString& fieldName) const;
};

} // namespace report
