#include "einvoice/electronic_invoice_command.h"

#include "data/invoice_data_module.h"
#include "data/registry_data_module.h"
#include "einvoice/document_id.h"
#include "einvoice/export_dialog.h"
#include "einvoice/invoice_reader.h"
#include "einvoice/ubl_export.h"
#include "platform/shell.h"
#include "ui/message_service.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace einvoice {

namespace {

// The folder of the last export, for the next one in this run.
QString& lastFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

Party loggedInSeller()
{
    if (!registryDataModule || !registryDataModule->Database.isConnected())
        return {};
    fb::Dataset& company = registryDataModule->readLoggedInCompany();
    return company.isActive() ? sellerFromRegistry(company) : Party{};
}

// A buyer with a tax number of a firm is in the e-Fatura system more often than not.
Profile likelyProfile(const InvoiceContent& invoice)
{
    return invoice.buyer.taxNumber.size() == 10 ? Profile::Basic : Profile::EArchive;
}

QString suggestedFile(const InvoiceContent& invoice)
{
    const QString name =
        seriesPrefix(invoice.series).value_or(QStringLiteral("FTR")) + QStringLiteral("-") + invoice.number.trimmed();
    return QDir(lastFolder()).filePath(name + QStringLiteral(".xml"));
}

void offerFolder(const QString& file, QWidget* parent)
{
    const QFileInfo written(file);
    lastFolder() = written.absolutePath();
    if (ui::MessageService::instance().question(
            QStringLiteral("Fatura yazıldı:\n%1\n\nKlasörü açmak ister misiniz?").arg(written.absoluteFilePath()),
            QStringLiteral("Bilgi"), ui::MessageIcon::Information, parent))
        platform::Shell::system().open(QUrl::fromLocalFile(written.absolutePath()));
}

} // namespace

void exportCurrentInvoice(InvoiceDataModule& invoices, QWidget* parent)
{
    fb::Dataset& header = invoices.Tbl_Fatura_Ust;
    if (!header.isActive() || header.isEmpty()) {
        ui::MessageService::instance().warning(QStringLiteral("Aktarılacak fatura yok."), QStringLiteral("Uyarı"),
                                               parent);
        return;
    }
    // What is typed and not yet stored goes into the document, as it goes onto paper.
    header.refresh();
    if (invoices.Tbl_Fatura_Alt.isActive())
        invoices.Tbl_Fatura_Alt.refresh();
    const qint64 id = header.fieldByName(QStringLiteral("ID")).asInteger();
    const Party seller = loggedInSeller();
    const InvoiceContent invoice = readInvoice(invoices.Database, invoices.Transaction, id, seller);
    ExportDialog dialog(likelyProfile(invoice), suggestedFile(invoice), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        exportInvoice(invoices.Database, invoices.Transaction, id, seller, dialog.profile(), dialog.file());
    } catch (const ExportRefused& refused) {
        ui::MessageService::instance().warning(refused.message(), QStringLiteral("Uyarı"), parent);
        return;
    }
    // The header now holds the document identity just given.
    header.refresh();
    offerFolder(dialog.file(), parent);
}

} // namespace einvoice
