/*
 * Finds where a field sits among the dataset's declared names, matching through sameName; the
 * first match wins and no match gives -1.
 */
#include "printing/report_dataset.h"

#include "printing/ascii_names.h"

namespace report {

int ReportDataset::fieldIndex(const QString& fieldName) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (sameName(names.at(i), fieldName))
            return i;
    }
    return -1;
}

} // namespace report
