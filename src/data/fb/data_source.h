#pragma once

#include "data/fb/dataset.h"

#include <QObject>

namespace fb {

// Pairs a dataset with the controls bound to it; controls watch the dataset through it.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, Dataset& dataset, QObject* parent = nullptr)
        : QObject(parent)
        , m_dataset(&dataset)
    {
        setObjectName(name);
        connect(m_dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
    }

    [[nodiscard]] Dataset& dataset() const { return *m_dataset; }
    [[nodiscard]] DatasetState state() const { return m_dataset->state(); }

signals:
    void stateChanged(fb::DatasetState state);

private:
    Dataset* m_dataset;
};

} // namespace fb
