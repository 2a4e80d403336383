#pragma once

#include "data/fb/value.h"

namespace fb {

class Transaction;

// The value a column's declared default gives a new record. Date and time defaults
// are taken from this computer's clock; literals are read here; anything else is
// asked of the engine.
Value evaluateDefault(const QString& source, Transaction& transaction);

} // namespace fb
