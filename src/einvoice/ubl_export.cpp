#include "einvoice/ubl_export.h"

#include "core/file_write_error.h"
#include "data/fb/statement.h"
#include "einvoice/export_check.h"
#include "einvoice/invoice_reader.h"
#include "einvoice/ubl_document.h"

#include <QSaveFile>
#include <QUuid>

namespace einvoice {

namespace {

// The identity stays once given: another export, or another user's at the same time,
// finds the one stored first.
QString givenEttn(fb::Database& database, fb::Transaction& transaction, qint64 headerId)
{
    const fb::Value id = fb::Value::integer(headerId);
    fb::Statement(database, transaction,
                  QStringLiteral("UPDATE SATIS_FATURASI_UST SET ETTN = :ETTN WHERE ID = :ID AND ETTN IS NULL"))
        .execute({fb::Value(QUuid::createUuid().toString(QUuid::WithoutBraces)), id});
    fb::Statement query(database, transaction, QStringLiteral("SELECT ETTN FROM SATIS_FATURASI_UST WHERE ID = :ID"));
    return query.fetchAll({id}).front().front().asString();
}

void writeWhole(const QString& file, const QByteArray& document)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size() || !out.commit())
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
