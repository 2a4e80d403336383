#pragma once

#include "admin/registry_window.h"

namespace admin {

class PasswordEdit;

// The users who may log in, to every company: names and passwords, the passwords kept as
// hashes. The window cannot be closed while no user is left.
class UserWindow : public RegistryWindow {
    Q_OBJECT
public:
    explicit UserWindow(QWidget* parent = nullptr);
    ~UserWindow() override;

    [[nodiscard]] PasswordEdit* passwordEdit() const { return m_password; }

    void addUser();
    void changeUser();
    void deleteUser();
    void confirm();
    void cancelEdits();
    void closeWindow();

private:
    // Stores what is typed in every row, the password hashed; false when a row refused it.
    bool storeTyped();

    PasswordEdit* m_password;
};

} // namespace admin

extern admin::UserWindow* userWindow;
