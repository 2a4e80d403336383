/*
 * Turns spreadsheet values (numbers, dates, day numbers, booleans) into the text forms that the
 * workbook readers store in a Sheet.
 */
#include "import/cell_text.h"

#include <QLocale>

#include <cmath>

namespace import {

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Rounded to the digits a spreadsheet shows, then written in its shortest exact form.
    const double shown = QString::number(value, 'g', 15).toDouble();
    // For example, 0.1 + 0.2 holds 0.30000000000000004; at 15 digits it becomes 0.3, which is
    // written "0.3" here and "0,3" at the end.
    QString text = QLocale::c().toString(shown, 'f', QLocale::FloatingPointShortest);
    text.remove(QLatin1Char(','));
    // Negative zero is shown as plain 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString numberText(const QString& plain)
{
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    // Text that is not a number in C-locale form is returned untouched, untrimmed.
    return ok ? numberText(value) : plain;
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate serialDate(double serial, DateSystem system)
{
    const QDate dayZero = system == DateSystem::From1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // Flooring drops the fraction: 2.75 gives two days after day zero, and -0.5 gives the day
    // before it.
    return dayZero.addDays(qint64(std::floor(serial)));
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace import
