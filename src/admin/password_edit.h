#pragma once

#include "ui/field_link.h"

#include <QLineEdit>

namespace admin {

// The password row of a user: empty with a few marks in grey when a hash is stored, and
// whatever is typed becomes a new password, stored hashed. Leaving it empty keeps the
// stored hash.
class PasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget* parent = nullptr);

    void bind(fb::DataSource* source, const QString& fieldName);
    // Hashes a newly typed password into the record; false when it could not be stored.
    bool commit();

private:
    void showStored();
    void typed();

    ui::FieldLink m_link;
};

} // namespace admin
