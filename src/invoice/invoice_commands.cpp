// The invoice commands of the main window: what each does to the invoice data.
#include "invoice/main_window.h"
#include "ui_main_window.h"

#include "data/invoice_data_module.h"
#include "invoice/about_dialog.h"
#include "printing/report_data_module.h"
#include "reference/reference_windows.h"
#include "ui/message_service.h"

#include <QApplication>

namespace {

const QString kSaveQuestion = QStringLiteral("Yaptığınız değişiklikleri kaydetmek istiyor musunuz?");

ui::MessageService& messages()
{
    return ui::MessageService::instance();
}

} // namespace

void TFRMANAFORM::dxBarLargeButton1Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    ui->cxDBTextEdit5->setFocus();
    if (m_modified == 1 && messages().question(kSaveQuestion, QStringLiteral("Onay"), ui::MessageIcon::Information, this))
        dxBarLargeButton7Click();
    dm.Tbl_Fatura_Ust.insert();
    dm.Tbl_Fatura_Ust.post();
    dm.Tbl_Fatura_Ust.edit();
    // The database drew the number as it stored the header; show the counter it left.
    dm.Tbl_Tanimlar.fullRefresh();
    ui->cxDBTextEdit1->setFocus();
}

void TFRMANAFORM::dxBarLargeButton7Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    ui->cxGrid1->setAlwaysShowEditor(false);
    dm.Tbl_Tanimlar.applyPending();
    dm.Tbl_Fatura_Ust.applyPending();
    dm.Tbl_Fatura_Alt.applyPending();
    dm.Transaction.commitRetaining();
    refreshAfterTransactionEnd();
    messages().information(QStringLiteral("Fatura Bilgileri Kaydedildi."), QStringLiteral("Bilgi"), this);
}

void TFRMANAFORM::dxBarLargeButton10Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    ui->cxGrid1->setAlwaysShowEditor(false);
    dm.Tbl_Tanimlar.cancel();
    dm.Tbl_Fatura_Alt.cancel();
    dm.Tbl_Fatura_Ust.cancel();
    dm.Transaction.rollbackRetaining();
    refreshAfterTransactionEnd();
    messages().information(QStringLiteral("Yapılan Düzenlemeler İptal Edildi."), QStringLiteral("Bilgi"), this);
}

// After a commit or rollback: everything read again, the breakdown re-queried.
void TFRMANAFORM::refreshAfterTransactionEnd()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    dm.Tbl_Fatura_Alt.fullRefresh();
    dm.Tbl_Fatura_Ust.fullRefresh();
    dm.Tbl_Tanimlar.fullRefresh();
    reopenVatBreakdown();
    m_modified = 0;
}

void TFRMANAFORM::reopenVatBreakdown()
{
    Frm_DataModule->Tbl_Kdv_Toplam.close();
    Frm_DataModule->Tbl_Kdv_Toplam.open();
}

void TFRMANAFORM::dxBarLargeButton3Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    if (dm.Tbl_Fatura_Ust.isEmpty()) {
        messages().warning(QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"), this);
        return;
    }
    if (!messages().question(QStringLiteral("Faturayı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                             ui::MessageIcon::Warning, this))
        return;
    while (!dm.Tbl_Fatura_Alt.isEmpty()) {
        dm.Tbl_Fatura_Alt.first();
        dm.Tbl_Fatura_Alt.remove();
    }
    dm.Tbl_Fatura_Ust.remove();
}

void TFRMANAFORM::dxBarButton17Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    const qint64 header = dm.Tbl_Fatura_Ust.isEmpty() ? 0 : dm.Tbl_Fatura_Ust.fieldByName(QStringLiteral("ID")).asInteger();
    dm.Tbl_Fatura_Alt.last();
    dm.Tbl_Fatura_Alt.insert();
    dm.Tbl_Fatura_Alt.fieldByName(QStringLiteral("FATURA_ID")).setInteger(header);
    dm.Tbl_Fatura_Alt.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(0);
    dm.Tbl_Fatura_Alt.post();
    ui->cxGrid1->focusField(QStringLiteral("STOK_KODU"));
}

void TFRMANAFORM::dxBarButton18Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    if (dm.Tbl_Fatura_Alt.isEmpty()) {
        messages().warning(QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"), this);
        return;
    }
    if (!messages().question(QStringLiteral("Fatura satırını silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                             ui::MessageIcon::Warning, this))
        return;
    dm.Tbl_Fatura_Alt.remove();
    dm.Tbl_Fatura_Alt.refresh();
    dm.Tbl_Fatura_Ust.refresh();
    ui->cxGrid1->setFocus();
}

void TFRMANAFORM::cxGrid1DBBandedTableView1EditValueChanged()
{
    m_modified = 1;
    Frm_DataModule->Tbl_Fatura_Alt.refresh();
    reopenVatBreakdown();
}

void TFRMANAFORM::cxButton1Click()
{
    fb::Dataset& header = Frm_DataModule->Tbl_Fatura_Ust;
    header.edit();
    openDiagnosisWindow(this);
    header.edit();
    header.post();
}

void TFRMANAFORM::cxDBTextEdit9KeyDown()
{
    ui->cxDBTextEdit4->setFocus();
}

void TFRMANAFORM::dxBarLargeButton6Click()
{
    TFRMHAKKINDA about(this);
    about.exec();
}

void TFRMANAFORM::dxBarLargeButton5Click()
{
    TFrm_DataModule& dm = *Frm_DataModule;
    if (!messages().question(QStringLiteral("Programdan çıkmak istiyor musunuz?"), QStringLiteral("Uyarı"),
                             ui::MessageIcon::Information, this))
        return;
    if (m_modified == 1 && messages().question(kSaveQuestion, QStringLiteral("Onay"), ui::MessageIcon::Information, this))
        dxBarLargeButton7Click();
    dm.Tbl_Tanimlar.cancel();
    dm.Tbl_Fatura_Alt.cancel();
    dm.Tbl_Fatura_Ust.cancel();
    dm.Transaction.rollbackRetaining();
    dm.Tbl_Tanimlar.close();
    dm.Tbl_Fatura_Alt.close();
    dm.Tbl_Fatura_Ust.close();
    dm.Tbl_Kdv_Toplam.close();
    dm.Database.disconnect();
    close();
}

void TFRMANAFORM::dxBarButton5Click()
{
    Frm_DataModule_Rapor->dxBarButton5Click(this);
}

void TFRMANAFORM::dxBarButton15Click()
{
    openCustomerWindow(this);
}

void TFRMANAFORM::dxBarButton14Click()
{
    openCustomerWindow(this);
}

void TFRMANAFORM::dxBarButton16Click()
{
    openServiceItemWindow(this);
}

void TFRMANAFORM::dxBarButton4Click()
{
    openServiceItemWindow(this);
}

void TFRMANAFORM::dxBarButton1Click()
{
    openDefinitionsWindow(this);
}

void TFRMANAFORM::dxBarLargeButton8Click()
{
    openIssuedInvoicesWindow(this);
}
