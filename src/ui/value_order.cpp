/*
 * Orders two values by trying typed comparisons in turn; the first type that both values hold
 * decides. Nulls come before everything else, and values that share none of these types are
 * compared by their text under Turkish collation.
 */
#include "ui/value_order.h"

#include <QCollator>
#include <QLocale>

#include <optional>

namespace ui {

namespace {

template <typename T>
std::optional<int> compareAs(const fb::Value& a, const fb::Value& b)
{
    const T* x = a.get<T>();
    const T* y = b.get<T>();
    if (!x || !y)
        return std::nullopt;
    return *x < *y ? -1 : (*y < *x ? 1 : 0);
}

} // namespace

int compareValues(const fb::Value& a, const fb::Value& b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // A comparison answers only when both values hold its type; a decimal against a date falls
    // through to text.
    for (const auto typed : {compareAs<core::Decimal>, compareAs<QDate>, compareAs<QDateTime>, compareAs<QTime>}) {
        if (const auto order = typed(a, b))
            return *order;
    }
    // The collator is built once and reused on every call.
    static const QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    return turkish.compare(a.asString(), b.asString());
}

} // namespace ui
