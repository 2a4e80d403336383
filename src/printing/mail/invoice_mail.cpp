/*
 * Builds an invoice mail's subject and turns a prepared report into mail attachments.
 * reportAttachments exports the report into a fresh temporary folder under a sanitised name, then
 * reads back every file the export produced, in natural page order, as name and bytes. The folder
 * and its files are removed when the QTemporaryDir goes out of scope on return.
 */
#include "printing/mail/invoice_mail.h"

#include "printing/report_error.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace mail {

namespace {

const report::ExportFilter& filterOf(report::ExportFormat format)
{
    const auto& filters = report::exportFilters();
    return *std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.format == format; });
}

// File names keep letters and digits; anything a file system or a mail program may
// trip on becomes "_".
QString fileBaseName(const QString& baseName)
{
    // Each run of characters other than word characters, dots and hyphens becomes one "_": "Fatura
    // A/1" gives "Fatura_A_1".
    static const QRegularExpression unsafe(QStringLiteral("[^\\w.-]+"));
    QString name = baseName.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("Fatura") : name;
}

} // namespace

QString invoiceSubject(const QString& series, const QString& number)
{
    // Blank parts are dropped, so an empty series gives "Fatura 000123" with no double space.
    QStringList parts{QStringLiteral("Fatura")};
    for (const QString& part : {series.trimmed(), number.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1Char(' '));
}

std::vector<Attachment> reportAttachments(const report::PreparedReport& report, report::ExportFormat format,
                                          const QString& baseName)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw report::ReportError(QStringLiteral("Ek dosyası için geçici klasör açılamadı."));
    const QString name = fileBaseName(baseName) + QLatin1Char('.') + filterOf(format).suffix;
    report::exportReport(report, format, folder.filePath(name));
    std::vector<Attachment> attachments;
    QDir written(folder.path());
    // Every file in the fresh folder is taken, so an export that writes one file per page yields
    // one attachment per page.
    QStringList files = written.entryList(QDir::Files);
    // Pages in their order: Fatura_2.png before Fatura_10.png.
    QCollator byNumber;
    byNumber.setNumericMode(true);
    std::sort(files.begin(), files.end(), byNumber);
    for (const QString& file : files) {
        QFile part(written.filePath(file));
        if (!part.open(QIODevice::ReadOnly))
            throw report::ReportError(QStringLiteral("Ek dosyası okunamadı: %1").arg(file));
        attachments.push_back({file, part.readAll()});
    }
    return attachments;
}

} // namespace mail
