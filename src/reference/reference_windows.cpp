#include "reference/reference_windows.h"

#include "reference/definitions_window.h"
#include "reference/customer_window.h"
#include "reference/issued_invoices_window.h"
#include "reference/service_item_window.h"
#include "reference/diagnosis_window.h"

void openCustomerWindow(QWidget* parent)
{
    showModally<TFrm_Cari_Kart>(parent);
}

void openServiceItemWindow(QWidget* parent)
{
    showModally<TFrm_Stok_Karti>(parent);
}

void openDiagnosisWindow(QWidget* parent)
{
    showModally<TFrm_Tani_Karti>(parent);
}

void openDefinitionsWindow(QWidget* parent)
{
    showModally<TFrm_Tanimlar>(parent);
}

void openIssuedInvoicesWindow(QWidget* parent)
{
    showModally<TFrm_Fatura_Liste>(parent);
}
