#pragma once

#include <QtGlobal>

#include <cstdint>
#include <variant>
#include <vector>

namespace ui {

// Whole numbers, one per row, held in the narrowest width that every one of them fits
// (1, 2, 4 or 8 bytes): a list of a million invoices keeps its columns in a few MiB.
class PackedNumbers {
public:
    void append(qint64 value);
    [[nodiscard]] qint64 at(size_t row) const;
    [[nodiscard]] size_t size() const;
    void clear() { m_values = std::vector<std::int8_t>(); }
    // Gives back the room kept for more.
    void squeeze();

    // Calls f(row, value) for rows [from, to), without looking at the width for each.
    template <typename F>
    void forEach(size_t from, size_t to, F&& f) const
    {
        std::visit(
            [&](const auto& values) {
                for (size_t row = from; row < to; ++row)
                    f(row, qint64(values[row]));
            },
            m_values);
    }

private:
    template <typename Wider>
    void widen();

    std::variant<std::vector<std::int8_t>, std::vector<std::int16_t>, std::vector<std::int32_t>,
                 std::vector<std::int64_t>>
        m_values;
};

} // namespace ui
