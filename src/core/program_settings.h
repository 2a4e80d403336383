#pragma once

#include "core/ini_file.h"

#include <QString>

#include <optional>

namespace core {

// The backup made as the program ends, at most once a day; off unless the settings say so.
struct AutomaticBackup {
    bool enabled = false;
    int keep = 7; // the newest backups kept, the older ones deleted
};

// Ayarlar/Db_Ayar.ini under the program folder: where the databases lie and how to log in
// to the database server. The program only reads it; the set-up tool writes it.
class DatabaseSettings {
public:
    explicit DatabaseSettings(const QString& programFolder);

    [[nodiscard]] const QString& filePath() const { return m_file.path(); }

    [[nodiscard]] QString dataFolder() const;
    // A sentence naming this file and its data folder when that folder cannot hold the
    // registry (empty, not a folder, no registry file in it); nullopt when it may. A
    // server path is the server's to judge.
    [[nodiscard]] std::optional<QString> dataFolderProblem() const;
    [[nodiscard]] QString databaseUser() const;
    [[nodiscard]] QString databasePassword() const;
    // [YEDEK] Otomatik=True|False, Saklanacak=N (at least 1).
    [[nodiscard]] AutomaticBackup automaticBackup() const;

    void writeDataFolder(const QString& folder);
    void writeDatabaseLogin(const QString& user, const QString& password);

private:
    IniFile m_file;
};

struct RememberedLogin {
    std::optional<bool> remember; // nullopt: neither "True" nor "False"; leave the box as it is
    QString company;
    QString user;
    QString password;
};

// Ayarlar/Acilis.ini under the program folder: the last successful login, when the user
// asked to have it remembered.
class LoginSettings {
public:
    explicit LoginSettings(const QString& programFolder);

    [[nodiscard]] const QString& filePath() const { return m_file.path(); }

    [[nodiscard]] RememberedLogin read() const;
    // Without remember the three values are written empty, the keys kept. A password left
    // empty keeps SIFRE empty: the program then holds the password in the OS secret store.
    void store(bool remember, const QString& company, const QString& user, const QString& password = {});

private:
    IniFile m_file;
};

} // namespace core
