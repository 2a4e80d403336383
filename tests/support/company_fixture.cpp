/*
 * Gives a test an invoice data module that is logged in and connected to a company database made
 * only for it. It also offers helpers that store headers and lines through the module's own
 * datasets, as the program's windows would. Headers come first, since a line takes the key that
 * addHeader returns.
 */
#include "support/company_fixture.h"

CompanyFixture::CompanyFixture(ConnectionKind kind)
    : databases(kind)
    , m_file(databases.createCompany())
{
    databases.logIn(module.Database);
    module.Database.setFileName(m_file);
    module.Database.connect();
}

qint64 CompanyFixture::addHeader(const QString& name)
{
    fb::Dataset& headers = module.Tbl_Fatura_Ust;
    // The headers are opened only on first use, so each later header is appended to the same open
    // dataset.
    if (!headers.isActive())
        headers.open();
    headers.append();
    headers.fieldByName(QStringLiteral("UNVANI")).setString(name);
    headers.post();
    module.Tbl_Fatura_Alt.open();
    // The key is read after post, from the record just stored.
    return headers.fieldByName(QStringLiteral("ID")).asInteger();
}

qint64 CompanyFixture::addLine(qint64 headerId, const QString& quantity, const QString& price,
                               const QString& discountRate, const QString& vatRate, const QString& itemCode)
{
    fb::Dataset& lines = module.Tbl_Fatura_Alt;
    lines.open();
    lines.append();
    lines.fieldByName(QStringLiteral("FATURA_ID")).setInteger(headerId);
    // The stock card key is always 0, so lines differ only by the typed item code.
    lines.fieldByName(QStringLiteral("STOK_KART_ID")).setInteger(0);
    lines.fieldByName(QStringLiteral("STOK_KODU")).setString(itemCode);
    lines.fieldByName(QStringLiteral("MIKTAR")).setString(quantity);
    lines.fieldByName(QStringLiteral("BIRIM_FIYAT")).setString(price);
    lines.fieldByName(QStringLiteral("ISKONTO_ORANI")).setString(discountRate);
    lines.fieldByName(QStringLiteral("KDV_ORANI")).setString(vatRate);
    lines.post();
    return lines.fieldByName(QStringLiteral("ID")).asInteger();
}
