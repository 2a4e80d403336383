#pragma once

#include "printing/mail/mime_message.h"
#include "printing/report_export.h"

namespace mail {

// "Fatura A 000123": the subject a mail of an invoice starts with.
[[nodiscard]] QString invoiceSubject(const QString& series, const QString& number);

// The report exported as the attachments of a mail, named after `baseName` ("Fatura A 1"
// gives "Fatura_A_1.pdf"); pictures give one attachment per page. Raises ReportError.
[[nodiscard]] std::vector<Attachment> reportAttachments(const report::PreparedReport& report,
                                                        report::ExportFormat format, const QString& baseName);

} // namespace mail
