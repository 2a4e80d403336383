#pragma once

#include <QString>

namespace einvoice {

// The UN/ECE unit code of a unit as users write it ("Adet", "Seans", "kg"); a piece (C62)
// for a unit the list does not know, as sessions and examinations are counted.
[[nodiscard]] QString unitCode(const QString& unit);

} // namespace einvoice
