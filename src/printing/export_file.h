#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Replaces the file whole or not at all; raises ReportError when it cannot.
void writeExportFile(const QString& path, const QByteArray& bytes);
[[noreturn]] void failToWrite(const QString& path);

} // namespace report
