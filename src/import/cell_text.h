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
// Where a workbook counts its day numbers from: day 0 is 30.12.1899, or 01.01.1904 in
// workbooks of the 1904 date system (old Mac spreadsheets).
enum class DateSystem { From1900, From1904 };
// A spreadsheet day number as a date.
[[nodiscard]] QDate serialDate(double serial, DateSystem system = DateSystem::From1900);
[[nodiscard]] QString booleanText(bool value);

} // namespace import
