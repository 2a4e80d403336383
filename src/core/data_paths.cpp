/*
 * Builds the registry, company and blank database paths from one data folder. The folder is either
 * local or a Firebird server connection string. The constructor decides once whether it is a
 * server path and which separator to use, and every path is the folder, that separator and a
 * relative name. On a local folder a company file is looked up on disk so that its extension
 * matches the case found there. On a server, where nothing can be listed, callers instead get both
 * spellings to try.
 */
#include "core/data_paths.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kRegistryFile = QStringLiteral("FIRMA.FDB");
const QString kBlankFolder = QStringLiteral("Bos_Data");
const QString kBlankFile = QStringLiteral("DATA.FDB");
const QString kOpenedExtension = QStringLiteral(".Fdb");
const QString kCreatedExtension = QStringLiteral(".FDB");

QChar separatorFor(const QString& dataFolder)
{
    // Mixed or absent separators choose "/": "C:\data" gives "\", while "C:\data/x" and "/srv/x"
    // give "/".
    const bool backslashesOnly = dataFolder.contains(u'\\') && !dataFolder.contains(u'/');
    return backslashesOnly ? u'\\' : u'/';
}

bool isDriveLetter(const QString& prefix)
{
    return prefix.size() == 1 && prefix.at(0).isLetter();
}

// "host" or "host/port", with no other separator in it.
bool isServerPrefix(const QString& prefix)
{
    if (prefix.isEmpty() || isDriveLetter(prefix) || prefix.contains(u'\\'))
        return false;
    const QStringList parts = prefix.split(u'/');
    // "db/3050" splits into two non-empty parts and passes. "db/", "db//x" and "a/b/c" fail.
    return parts.size() <= 2 && !parts.contains(QString());
}

// A company database is created as ".FDB" but opened as ".Fdb"; case-sensitive file
// systems need the name as it lies on disk.
QString withExistingExtension(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // Only names of the same length and base, compared case-sensitively, qualify; only their
    // extension is compared without regard to case. The folder part of the returned path stays as
    // written, and only the extension's spelling comes from the file on disk.
    const QString baseName = fileName.chopped(kOpenedExtension.size());
    const QStringList files = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files) {
        if (file.size() == fileName.size() && file.startsWith(baseName)
            && file.endsWith(kOpenedExtension, Qt::CaseInsensitive))
            return path.chopped(kOpenedExtension.size()) + file.right(kOpenedExtension.size());
    }
    // With no matching file the requested spelling is returned unchanged.
    return path;
}

} // namespace

bool isServerPath(const QString& dataFolder)
{
    const qsizetype colon = dataFolder.indexOf(u':');
    // The first colon decides. A leading colon fails, "C:\x" fails because its prefix "C" is a
    // drive letter, and "host:C:\x" passes with prefix "host".
    return colon > 0 && isServerPrefix(dataFolder.left(colon));
}

DataPaths::DataPaths(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
    , m_separator(separatorFor(m_dataFolder))
    , m_serverPath(core::isServerPath(m_dataFolder))
{
}

QString DataPaths::serverHost() const
{
    // For "host/3050:/srv/x" this gives "host".
    return m_serverPath ? m_dataFolder.section(u':', 0, 0).section(u'/', 0, 0) : QString();
}

QString DataPaths::folderOnServer() const
{
    return m_serverPath ? pathOnServer(m_dataFolder) : QString();
}

QString DataPaths::registryDatabase() const
{
    return inDataFolder(kRegistryFile);
}

QString DataPaths::companyDatabase(const QString& dataYol) const
{
    const QString path = inDataFolder(dataYol + kOpenedExtension);
    // A server's files are not checked here, so the opened spelling is used as it stands.
    return m_serverPath ? path : withExistingExtension(path);
}

QStringList DataPaths::companyDatabaseCandidates(const QString& dataYol) const
{
    if (!m_serverPath)
        return {companyDatabase(dataYol)};
    return {newCompanyDatabase(dataYol), inDataFolder(dataYol + kOpenedExtension)};
}

QString DataPaths::newCompanyDatabase(const QString& name) const
{
    return inDataFolder(name + kCreatedExtension);
}

QString DataPaths::blankDatabase() const
{
    return inDataFolder(kBlankFolder + m_separator + kBlankFile);
}

QString DataPaths::inDataFolder(const QString& relativePath) const
{
    return m_dataFolder + m_separator + relativePath;
}

QString pathOnServer(const QString& serverPath)
{
    // Everything after the first colon. With no colon, indexOf gives -1 and the whole string is
    // returned.
    return serverPath.mid(serverPath.indexOf(u':') + 1);
}

QString companyDatabaseName(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy_HH_mm_ss"));
}

} // namespace core
