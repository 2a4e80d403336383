/*
 * A line edit bound through a FieldLink to a user's password field. It never shows the stored
 * value, only a placeholder of marks when one is set. The first key typed puts the record into
 * edit; finishing editing, or a call to commit(), hashes the text into the record through
 * setUserPassword. A stored or changed field value empties the box again.
 */
#include "admin/password_edit.h"

#include "admin/user_password.h"
#include "data/fb/dataset.h"
#include "ui/error_guard.h"

namespace admin {

PasswordEdit::PasswordEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    connect(&m_link, &ui::FieldLink::changed, this, &PasswordEdit::showStored);
    connect(this, &QLineEdit::textEdited, this, &PasswordEdit::typed);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (isModified())
            commit();
    });
}

void PasswordEdit::bind(fb::DataSource* source, const QString& fieldName)
{
    m_link.bind(source, fieldName);
}

bool PasswordEdit::commit()
{
    // An untouched or empty box keeps the stored hash and counts as success.
    if (!isModified() || text().isEmpty())
        return true;
    const bool stored = ui::guarded(this, [this] { setUserPassword(m_link.dataSource()->dataset(), text()); });
    if (stored)
        showStored();
    return stored;
}

void PasswordEdit::showStored()
{
    clear();
    setModified(false);
    setPlaceholderText(m_link.value().isNull() ? QString() : passwordMarks());
}

void PasswordEdit::typed()
{
    // The record is being changed from the first key on, as in every other row.
    if (!ui::guarded(this, [this] { m_link.edit(); }))
        showStored();
}

} // namespace admin
