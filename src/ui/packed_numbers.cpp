/*
 * Keeps the numbers in a variant of vectors that starts at one byte each and, the first time a
 * value does not fit, copies every held value into the next wider vector of 2, 4 or 8 bytes.
 * Widths only grow until clear(). Reads, size and squeeze go through std::visit, so callers never
 * deal with the width.
 */
#include "ui/packed_numbers.h"

#include <limits>

namespace ui {

namespace {

template <typename T>
bool fits(qint64 value)
{
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

} // namespace

template <typename Wider>
void PackedNumbers::widen()
{
    std::vector<Wider> wider;
    std::visit(
        [&](const auto& values) {
            // Reserving the old capacity keeps the room already set aside; assign converts each
            // value, and every old value fits the wider type.
            wider.reserve(values.capacity());
            wider.assign(values.begin(), values.end());
        },
        m_values);
    m_values = std::move(wider);
}

void PackedNumbers::append(qint64 value)
{
    // The three checks run in order, so one call can widen more than once: 40000 in a one-byte
    // column fails int8, widens to int16, fails int16 and widens to int32, where it fits.
    if (std::holds_alternative<std::vector<std::int8_t>>(m_values) && !fits<std::int8_t>(value))
        widen<std::int16_t>();
    if (std::holds_alternative<std::vector<std::int16_t>>(m_values) && !fits<std::int16_t>(value))
        widen<std::int32_t>();
    if (std::holds_alternative<std::vector<std::int32_t>>(m_values) && !fits<std::int32_t>(value))
        widen<std::int64_t>();
    std::visit([&](auto& values) { values.push_back(typename std::decay_t<decltype(values)>::value_type(value)); },
               m_values);
}

qint64 PackedNumbers::at(size_t row) const
{
    return std::visit([row](const auto& values) { return qint64(values[row]); }, m_values);
}

void PackedNumbers::squeeze()
{
    std::visit([](auto& values) { values.shrink_to_fit(); }, m_values);
}

size_t PackedNumbers::size() const
{
    return std::visit([](const auto& values) { return values.size(); }, m_values);
}

} // namespace ui
