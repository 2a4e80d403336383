#pragma once

#include <QWidget>

class QLabel;

namespace fb {
class DataSource;
}

// The four totals of the current invoice header, read-only and never focused.
class TotalsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TotalsPanel(QWidget* parent = nullptr);

    void bind(fb::DataSource* source);
    // The text a row shows now, for the row's caption ("GENEL TOPLAM").
    [[nodiscard]] QString shownValue(const QString& caption) const;

private:
    void showValues();

    fb::DataSource* m_source = nullptr;
    QList<QLabel*> m_values;
};
