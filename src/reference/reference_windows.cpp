/*
 * Each opener builds its window through showModally, so the call blocks until that window closes,
 * and the window is deleted on closing.
 */
#include "reference/reference_windows.h"

#include "reference/customer_window.h"
#include "reference/definitions_window.h"
#include "reference/diagnosis_window.h"
#include "reference/issued_invoices_window.h"
#include "reference/service_item_window.h"

void openCustomerWindow(QWidget* parent)
{
    showModally<CustomerWindow>(parent);
}

void openServiceItemWindow(QWidget* parent)
{
    showModally<ServiceItemWindow>(parent);
}

void openDiagnosisWindow(QWidget* parent)
{
    showModally<DiagnosisWindow>(parent);
}

void openDefinitionsWindow(QWidget* parent)
{
    showModally<DefinitionsWindow>(parent);
}

void openIssuedInvoicesWindow(QWidget* parent)
{
    showModally<IssuedInvoicesWindow>(parent);
}
