#pragma once

#include <QDate>
#include <QString>

namespace import {

// A number as a Turkish user sees it in the sheet: comma as decimal separator, no
// grouping, no exponent, and no binary noise (15 significant digits, as the
// spreadsheet shows them): 0.1 gives "0,1", 187.5 gives "187,5".
[[nodiscard]] QString numberText(double value);
// The same for a number written in the file's own plain form ("1.5E-5").
[[nodiscard]] QString numberText(const QString& plain);
[[nodiscard]] QString dateText(const QDate& date);
// A spreadsheet day number (days since 30.12.1899) as a date.
[[nodiscard]] QDate serialDate(double serial);
[[nodiscard]] QString booleanText(bool value);

} // namespace import
