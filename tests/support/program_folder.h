#pragma once

#include "support/test_databases.h"

#include <QTemporaryDir>

// A program folder as set-up leaves it: Ayarlar/Db_Ayar.ini names a data folder that holds
// the registry (FIRMA.FDB) and one company database (DATA.FDB). Whatever keeps these files
// open must close them before the folder goes.
class ProgramFolder {
public:
    explicit ProgramFolder(ConnectionKind kind = ConnectionKind::Embedded);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    [[nodiscard]] QString path() const { return m_programDir.path(); }
    [[nodiscard]] const QString& registryFile() const { return m_registryFile; }
    [[nodiscard]] const QString& companyFile() const { return m_companyFile; }
    [[nodiscard]] const TestDatabases& databases() const { return m_databases; }
    // What DATA_YOL names the company database by.
    static QString companyDataYol() { return QStringLiteral("DATA"); }

    // Committed registry rows. A null dataYol is stored as NULL.
    void addCompany(const QString& code, const QString& dataYol = companyDataYol());
    void addUser(const QString& name, const QString& storedPassword);

private:
    TestDatabases m_databases;
    QTemporaryDir m_programDir;
    QString m_registryFile;
    QString m_companyFile;
};
