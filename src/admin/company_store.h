#pragma once

#include "admin/company_database.h"

#include <QDateTime>
#include <QStringList>

class RegistryDataModule;
namespace fb {
class Dataset;
}

namespace admin {

// The data folder whose registry the module is connected to: new company databases go
// beside the registry that names them.
[[nodiscard]] QString dataFolderOf(const RegistryDataModule& registry);
[[nodiscard]] DatabaseLogin databaseLogin(const RegistryDataModule& registry);

// Refuses, in words, a text of the current record that its column cannot hold: longer
// than the column or with a character outside the Turkish code page. `fields` pairs
// column names with the captions the user knows them by.
void checkStorableTexts(fb::Dataset& dataset, const QList<std::pair<QString, QString>>& fields);

// Stores the company being added, the current record of Tbl_Firma_Tanim: makes its own
// database, names it in DATA_YOL, stores the record and commits the registry. On any
// failure nothing is committed, the new file goes again and DATA_YOL stays empty.
// A record that already names a database is refused: it never gets a second one.
void storeNewCompany(RegistryDataModule& registry, const QDateTime& moment);

} // namespace admin
