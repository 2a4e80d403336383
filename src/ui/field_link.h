#pragma once

#include "data/fb/data_source.h"

#include <QObject>
#include <QPointer>

namespace ui {

// Ties a control to one field of a data source: tells it when the shown value may
// have changed and writes what the user typed.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    void bind(fb::DataSource* source, const QString& fieldName);
    [[nodiscard]] fb::DataSource* dataSource() const { return m_source; }
    [[nodiscard]] const QString& fieldName() const { return m_fieldName; }
    // The bound column while the dataset is open and has the field, else nullptr.
    [[nodiscard]] const fb::Column* column() const;
    // The current record's value; null without one.
    [[nodiscard]] fb::Value value() const;
    [[nodiscard]] bool isEditing() const;

    // Puts the dataset in edit; an empty dataset starts a record.
    void edit();
    // Puts the dataset in edit and sets the field. Both throw what the dataset throws.
    void write(const fb::Value& value);

signals:
    // Another record, a re-read, a reset or a new state: the control shows the value
    // again. Not sent for the control's own writes, so its text stays as typed.
    void changed();

private:
    [[nodiscard]] fb::Dataset* dataset() const;
    void datasetChanged();

    QPointer<fb::DataSource> m_source;
    QString m_fieldName;
    bool m_writing = false;
};

} // namespace ui
