#pragma once

#include "printing/prepared_report.h"

class QPrinter;

namespace report {

// Prints on a printer made with QPrinter::HighResolution, honouring a chosen page range.
// Raises ReportError when the printer cannot start.
void printReport(const PreparedReport& report, QPrinter& printer);

} // namespace report
