#include "einvoice/ubl_export.h"

#include "core/file_write_error.h"
#include "core/whole_file_write.h"
#include "data/fb/error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "einvoice/export_check.h"
#include "einvoice/invoice_reader.h"
#include "einvoice/ubl_document.h"

#include <QSaveFile>
#include <QUuid>

namespace einvoice {

namespace {

// Gives the header an identity unless it has one, and returns the identity it holds.
QString storedEttn(fb::Database& database, fb::Transaction& transaction, qint64 headerId)
{
    const fb::Value id = fb::Value::integer(headerId);
    fb::Statement(database, transaction,
                  QStringLiteral("UPDATE SATIS_FATURASI_UST SET ETTN = :ETTN WHERE ID = :ID AND ETTN IS NULL"))
        .execute({fb::Value(QUuid::createUuid().toString(QUuid::WithoutBraces)), id});
    fb::Statement query(database, transaction, QStringLiteral("SELECT ETTN FROM SATIS_FATURASI_UST WHERE ID = :ID"));
    const std::vector<fb::Row> rows = query.fetchAll({id});
    return rows.empty() ? QString() : rows.front().front().asString();
}

// The identity stays once given, so it is committed at once where it can be: a document
// sent with it must not lose it to an undo of other pending work. An invoice not yet
// saved, or changed and not saved again, is held by the caller's transaction: the
// identity then goes with the invoice's own save or undo.
QString givenEttn(fb::Database& database, fb::Transaction& transaction, qint64 headerId)
{
    fb::Transaction own(database);
    try {
        const QString ettn = storedEttn(database, own, headerId);
        if (!ettn.isEmpty()) {
            own.commit();
            return ettn;
        }
    } catch (const fb::Error&) {
        // held by the caller's transaction
    }
    own.rollback();
    return storedEttn(database, transaction, headerId);
}

void writeWhole(const QString& file, const QByteArray& document)
{
    QSaveFile out(file);
    if (!out.open(core::wholeFileWrite) || out.write(document) != document.size() || !out.commit())
        throw core::FileWriteError(file);
}

} // namespace

ExportRefused::ExportRefused(QStringList problems)
    : std::runtime_error("e-invoice export refused")
    , m_problems(std::move(problems))
{
}

QString ExportRefused::message() const
{
    return QStringLiteral("Fatura e-Arşiv / e-Fatura olarak aktarılamadı; önce şunları tamamlayın:\n\n- ")
        + m_problems.join(QStringLiteral("\n- "));
}

void exportInvoice(fb::Database& database, fb::Transaction& transaction, qint64 headerId, const Party& seller,
                   Profile profile, const QString& file)
{
    InvoiceContent invoice = readInvoice(database, transaction, headerId, seller);
    if (const QStringList problems = exportProblems(invoice, profile); !problems.isEmpty())
        throw ExportRefused(problems);
    if (invoice.ettn.isEmpty())
        invoice.ettn = givenEttn(database, transaction, headerId);
    writeWhole(file, ublDocument(invoice, profile));
}

} // namespace einvoice
