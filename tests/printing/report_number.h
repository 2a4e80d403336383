#pragma once

#include "core/decimal.h"

#include <QString>

// A number as the engine writes it ("-12.50"), for the rows the tests hand the reports.
inline core::Decimal plainDecimal(const QString& text)
{
    return *core::Decimal::parse(text, -1, core::DecimalNotation::Plain);
}
