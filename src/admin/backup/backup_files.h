#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace admin {

// The backup file of a company made at a moment: the company code, made safe for a file
// name, then the date and time ("KLINIK_2026-12-13_10-05-09.fbk").
[[nodiscard]] QString backupFileName(const QString& companyCode, const QDateTime& moment);
// The backups of the company among the file names, oldest first.
[[nodiscard]] QStringList backupsOf(const QString& companyCode, const QStringList& fileNames);
// The moment a backup file name carries; invalid for any other name.
[[nodiscard]] QDateTime backupMoment(const QString& companyCode, const QString& fileName);

// A file the engine names, as this machine reaches it: a local path as it is, a path on a
// server of this machine without its host; empty for a file of another machine.
[[nodiscard]] QString localFileOf(const QString& enginePath);

} // namespace admin
