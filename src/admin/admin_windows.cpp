/*
 * Each opener passes its window type and the parent window to showModally.
 */
#include "admin/admin_windows.h"

#include "admin/company_window.h"
#include "admin/user_window.h"

void openCompanyWindow(QWidget* parent)
{
    showModally<admin::CompanyWindow>(parent);
}

void openUserWindow(QWidget* parent)
{
    showModally<admin::UserWindow>(parent);
}
