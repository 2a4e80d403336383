#pragma once

#include "admin/company_database.h"

#include <QList>
#include <QString>

#include <utility>

struct CompanyOptions {
    QString dataFolder;
    admin::DatabaseLogin login;
    // Column and value of every detail given: FIRMA_KODU and UNVANI first, then the
    // issuer's details asked for.
    QList<std::pair<QString, QString>> values;
};

// The company and user commands. Each returns the process exit code.

// Adds a company with a database of its own, as the company window's "Firma Ekle" does.
int runCompanyAdd(const CompanyOptions& options);
int runCompanyList(const QString& dataFolder, const admin::DatabaseLogin& login);
// Adds a user; the password comes from standard input, or is made up and shown once.
int runUserAdd(const QString& dataFolder, const admin::DatabaseLogin& login, const QString& name);
int runUserPassword(const QString& dataFolder, const admin::DatabaseLogin& login, const QString& name);
// The user names, and whether each has a password: never the hashes.
int runUserList(const QString& dataFolder, const admin::DatabaseLogin& login);
