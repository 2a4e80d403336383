#pragma once

#include "printing/prepared_report.h"
#include "printing/text_encoding.h"

#include <QString>

namespace report {

struct TextExportOptions {
    bool pageBreaks = false; // a form feed ends every page
    bool removeEmptyLines = true;
    bool squeezeEmptyColumns = true; // runs of columns blank on a whole page shrink to one
    // Condensed print: a proportional 9-point text needs about this many to an inch.
    double charactersPerInch = 15;
    QString lineEnd = QStringLiteral("\n");
    TextEncoding encoding = TextEncoding::Windows1254;

    // Readable text: empty lines and wide gaps gone, pages one after another.
    static TextExportOptions plainText();
    // For a dot-matrix printer set to condensed (15 characters an inch): every page
    // keeps its lines and ends in a form feed, lines end in CR LF.
    static TextExportOptions dotMatrix();
};

[[nodiscard]] QString reportToText(const PreparedReport& report, const TextExportOptions& options);
void exportText(const PreparedReport& report, const QString& path, const TextExportOptions& options);

} // namespace report
