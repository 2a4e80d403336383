#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

// True for a Firebird server connection string ("host:/path", "host:C:\path",
// "host/port:path"); a drive letter ("C:\x") or a local path is not one.
[[nodiscard]] bool isServerPath(const QString& dataFolder);

// The database files in the data folder, joined to it by plain concatenation: a trailing
// separator on the folder doubles, an empty folder gives paths that start with one.
class DataPaths {
public:
    explicit DataPaths(QString dataFolder);

    [[nodiscard]] const QString& dataFolder() const { return m_dataFolder; }
    [[nodiscard]] bool isServerPath() const { return m_serverPath; }
    // "\" when the folder is written with backslashes only, "/" otherwise.
    [[nodiscard]] QChar separator() const { return m_separator; }
    // For a server path: the host as written (without a port) and the folder on the server.
    [[nodiscard]] QString serverHost() const;
    [[nodiscard]] QString folderOnServer() const;

    [[nodiscard]] QString registryDatabase() const;
    // The file of a company's DATA_YOL value; on a local folder an existing file is found
    // whatever the case of its extension.
    [[nodiscard]] QString companyDatabase(const QString& dataYol) const;
    // The names to try, in order, when opening a company's file: a server's folder cannot
    // be listed, so there both spellings of the extension, the created one first.
    [[nodiscard]] QStringList companyDatabaseCandidates(const QString& dataYol) const;
    [[nodiscard]] QString newCompanyDatabase(const QString& name) const;
    [[nodiscard]] QString blankDatabase() const;

private:
    [[nodiscard]] QString inDataFolder(const QString& relativePath) const;

    QString m_dataFolder;
    QChar m_separator;
    bool m_serverPath;
};

// For a server path ("host:/srv/x/FIRMA.FDB"), the file as the server names it ("/srv/x/FIRMA.FDB").
[[nodiscard]] QString pathOnServer(const QString& serverPath);

// The name of a new company database: the year, then hours, minutes and seconds of the
// 24-hour clock, two digits each, joined by "_" ("2008_10_29_22").
[[nodiscard]] QString companyDatabaseName(const QDateTime& moment);

} // namespace core
