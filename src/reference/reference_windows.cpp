#include "reference/reference_windows.h"

#include "reference/Tanimlar.h"
#include "reference/cari_kart.h"
#include "reference/kesilen_fatura.h"
#include "reference/stok_karti.h"
#include "reference/tani_karti.h"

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
