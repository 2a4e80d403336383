/*
 * Declares a ReportDataset kept in memory: rows are added with addRow and read through the dataset
 * interface.
 */
#pragma once

#include "printing/report_dataset.h"

#include <QList>

namespace report {

// Rows held in memory: sample data for the designer and fixtures for tests.
class MemoryDataset : public ReportDataset {
public:
    MemoryDataset(const QString& name, const QStringList& fieldNames);

    void addRow(const QList<ReportValue>& values);
    // The row is stored as given, without being checked against rowCount.
    void setCurrentRow(int row) { m_currentRow = row; }

    [[nodiscard]] QString name() const override { return m_name; }
    [[nodiscard]] QStringList fieldNames() const override { return m_fieldNames; }
    [[nodiscard]] int rowCount() const override { return int(m_rows.size()); }
    [[nodiscard]] ReportValue value(int row, int field) const override;
    [[nodiscard]] int currentRow() const override { return m_currentRow; }

private:
    QString m_name;
    QStringList m_fieldNames;
    // A row may be shorter than fieldNames; its missing values read as empty.
    QList<QList<ReportValue>> m_rows;
    int m_currentRow = 0;
};

} // namespace report
