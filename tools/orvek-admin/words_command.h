#pragma once

#include <QString>

// Prints an amount in Turkish words; the exit code tells a conversion error.
int runWords(const QString& amount, const QString& form);
