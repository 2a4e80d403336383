#pragma once

#include <QJsonObject>

// Prepare a 100-line invoice through the default template and render it to PDF.
QJsonObject benchPrintPdf(int rounds);
