/*
 * Connects one named field of a data source to a control. bind routes the dataset's signals to
 * datasetChanged, which passes them on as changed unless the link itself is writing. edit and
 * write set m_writing around their dataset calls, so the control is not refreshed by its own
 * change. The field is looked up by name on each call, so the result follows whatever columns the
 * dataset has at that moment.
 */
#include "ui/field_link.h"

#include <QScopedValueRollback>

namespace ui {

FieldLink::FieldLink(QObject* parent)
    : QObject(parent)
{
}

void FieldLink::bind(fb::DataSource* source, const QString& fieldName)
{
    // The link disconnects from the previous dataset first, so a rebound link gets no signals from
    // it.
    if (fb::Dataset* old = dataset())
        disconnect(old, nullptr, this, nullptr);
    m_source = source;
    m_fieldName = fieldName;
    if (fb::Dataset* d = dataset()) {
        connect(d, &fb::Dataset::wasReset, this, &FieldLink::datasetChanged);
        connect(d, &fb::Dataset::currentChanged, this, &FieldLink::datasetChanged);
        connect(d, &fb::Dataset::stateChanged, this, &FieldLink::datasetChanged);
        // Row changes are passed on only when they concern the current record.
        connect(d, &fb::Dataset::rowChanged, this, [this, d](int row) {
            if (row == d->currentRow())
                datasetChanged();
        });
    }
    // The signal is sent even when nothing is bound, so the control reads its value again straight
    // after any bind.
    emit changed();
}

fb::Dataset* FieldLink::dataset() const
{
    return m_source ? &m_source->dataset() : nullptr;
}

const fb::Column* FieldLink::column() const
{
    const fb::Dataset* d = dataset();
    if (!d || !d->isActive())
        return nullptr;
    const int index = d->fieldIndex(m_fieldName);
    return index < 0 ? nullptr : &d->column(index);
}

fb::Value FieldLink::value() const
{
    const fb::Dataset* d = dataset();
    if (!column())
        return {};
    return d->currentValue(d->fieldIndex(m_fieldName));
}

bool FieldLink::isEditing() const
{
    const fb::Dataset* d = dataset();
    return d && d->isEditing();
}

void FieldLink::edit()
{
    if (fb::Dataset* d = dataset()) {
        // The rollback also restores m_writing when edit() throws.
        const QScopedValueRollback writing(m_writing, true);
        d->edit();
    }
}

void FieldLink::write(const fb::Value& value)
{
    if (fb::Dataset* d = dataset()) {
        const QScopedValueRollback writing(m_writing, true);
        d->edit();
        d->fieldByName(m_fieldName).setValue(value);
    }
}

void FieldLink::datasetChanged()
{
    if (!m_writing)
        emit changed();
}

} // namespace ui
