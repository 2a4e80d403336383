/*
 * Builds and parses backup file names of the form code_moment.fbk, and maps engine paths to local
 * ones. backupMoment is the inverse of backupFileName, so backupsOf keeps only names that parse
 * and sorts them by the parsed moment. localFileOf relies on core::DataPaths to recognise server
 * paths and on the host check below to decide whether the server is this machine.
 */
#include "admin/backup/backup_files.h"

#include "core/data_paths.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

namespace admin {

namespace {

const QString kExtension = QStringLiteral(".fbk");
const QString kMomentFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

QString safeCode(const QString& companyCode)
{
    // Every character that is not a word character or hyphen becomes an underscore, so "AB C/1"
    // gives "AB_C_1"; an all-blank code falls back to a fixed name.
    static const QRegularExpression unsafe(QStringLiteral("[^\\w-]"), QRegularExpression::UseUnicodePropertiesOption);
    QString code = companyCode.trimmed();
    code.replace(unsafe, QStringLiteral("_"));
    return code.isEmpty() ? QStringLiteral("FIRMA") : code;
}

bool isThisMachine(const QString& host)
{
    const QString name = host.toLower();
    return name == QLatin1String("localhost") || name == QLatin1String("127.0.0.1") || name == QLatin1String("::1")
        || name == QSysInfo::machineHostName().toLower();
}

} // namespace

QString backupFileName(const QString& companyCode, const QDateTime& moment)
{
    return safeCode(companyCode) + u'_' + moment.toString(kMomentFormat) + kExtension;
}

QDateTime backupMoment(const QString& companyCode, const QString& fileName)
{
    const QString prefix = safeCode(companyCode) + u'_';
    // The extension is matched in either case but the prefix exactly, since the prefix is built
    // the same way as in backupFileName.
    if (!fileName.startsWith(prefix) || !fileName.endsWith(kExtension, Qt::CaseInsensitive))
        return {};
    return QDateTime::fromString(fileName.mid(prefix.size()).chopped(kExtension.size()), kMomentFormat);
}

QStringList backupsOf(const QString& companyCode, const QStringList& fileNames)
{
    QStringList backups;
    for (const QString& name : fileNames)
        if (backupMoment(companyCode, name).isValid())
            backups << name;
    std::sort(backups.begin(), backups.end(), [&](const QString& a, const QString& b) {
        return backupMoment(companyCode, a) < backupMoment(companyCode, b);
    });
    return backups;
}

QString localFileOf(const QString& enginePath)
{
    const core::DataPaths paths(enginePath);
    if (!paths.isServerPath())
        return enginePath;
    return isThisMachine(paths.serverHost()) ? core::pathOnServer(enginePath) : QString();
}

} // namespace admin
