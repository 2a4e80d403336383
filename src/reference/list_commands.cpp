/*
 * Shared commands of the record lists. Each works on the dataset passed in, but commit and
 * rollback act on the invoice data module's one transaction, so they also settle changes made
 * through other datasets.
 */
#include "reference/list_commands.h"

#include "data/invoice_data_module.h"
#include "ui/filter_grid.h"
#include "ui/message_service.h"

namespace reference {

void addRecord(fb::Dataset& dataset, ui::FilterGrid& grid, const QString& field)
{
    // Moving to the last record first puts the inserted record at the end of the list.
    dataset.last();
    dataset.insert();
    dataset.post();
    grid.focusField(field);
}

void deleteRecord(fb::Dataset& dataset, QWidget* parent)
{
    ui::MessageService& messages = ui::MessageService::instance();
    if (dataset.isEmpty()) {
        messages.warning(QStringLiteral("Silinecek kayıt bulunamadı !"), QStringLiteral("Uyarı"), parent);
        return;
    }
    if (messages.question(QStringLiteral("Bu kaydı silmek istiyor musunuz?"), QStringLiteral("Dikkat"),
                          ui::MessageIcon::Warning, parent))
        dataset.remove();
}

void storeAndCommit(fb::Dataset& dataset)
{
    dataset.applyPending();
    invoiceDataModule->Transaction.commitRetaining();
}

void cancelAndRollBack(fb::Dataset& dataset)
{
    dataset.cancel();
    invoiceDataModule->Transaction.rollbackRetaining();
}

} // namespace reference
