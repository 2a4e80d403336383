/*
 * Shows four totals from the current row of a bound dataset as right-aligned labels, with one grid
 * row per kRows entry: the caption in column 0 and the value in column 1. bind connects the
 * dataset's reset, current-row and row-change signals to showValues, which reads each field again
 * by name. The labels in m_values follow the kRows order, and shownValue relies on that order to
 * map a caption to its label.
 */
#include "invoice/totals_panel.h"

#include "data/fb/data_source.h"
#include "ui/field_text.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct TotalRow {
    const char* caption;
    const char* field;
};

// The order matters: a row's index here is its label's index in m_values, and index 3 is drawn
// bold.
constexpr TotalRow kRows[] = {
    {"TOPLAM", "ARA_TOPLAM"},
    {"İSKONTO", "ISKONTO_TOPLAM"},
    {"K.D.V.", "KDV_TOPLAM"},
    {"GENEL TOPLAM", "GENEL_TOPLAM"},
};

} // namespace

TotalsPanel::TotalsPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(2);
    int row = 0;
    for (const TotalRow& total : kRows) {
        auto* caption = new QLabel(QString::fromUtf8(total.caption), this);
        auto* value = new QLabel(this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label's object name is the field it shows, so a label can be found by field name.
        value->setObjectName(QString::fromLatin1(total.field));
        QFont font = value->font();
        font.setBold(row == 3);
        value->setFont(font);
        caption->setFont(font);
        layout->addWidget(caption, row, 0);
        layout->addWidget(value, row, 1);
        m_values << value;
        ++row;
    }
    // Column 1 takes all spare width, so the values stay flush right.
    layout->setColumnStretch(1, 1);
}

void TotalsPanel::bind(fb::DataSource* source)
{
    m_source = source;
    fb::Dataset& dataset = source->dataset();
    connect(&dataset, &fb::Dataset::wasReset, this, &TotalsPanel::showValues);
    connect(&dataset, &fb::Dataset::currentChanged, this, &TotalsPanel::showValues);
    connect(&dataset, &fb::Dataset::rowChanged, this, &TotalsPanel::showValues);
    // Fills the labels at once instead of waiting for the first signal.
    showValues();
}

QString TotalsPanel::shownValue(const QString& caption) const
{
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if (caption == QString::fromUtf8(kRows[i].caption))
            return m_values[i]->text();
    return {};
}

void TotalsPanel::showValues()
{
    fb::Dataset& dataset = m_source->dataset();
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        // An inactive dataset, or a field the dataset lacks (fieldIndex below 0), gives -1, and
        // that label is emptied. Every label is also emptied when no row is current. m_source must
        // already be set by bind.
        const int column = dataset.isActive() ? dataset.fieldIndex(QString::fromLatin1(kRows[i].field)) : -1;
        m_values[i]->setText(column < 0 || dataset.currentRow() < 0
                                 ? QString()
                                 : ui::displayText(dataset.column(column), dataset.currentValue(column)));
    }
}
