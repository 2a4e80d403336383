#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

namespace fb {

// One field value as it crosses the data layer. Every number is an exact decimal; whole
// numbers have scale 0.
class Value {
public:
    using Storage = std::variant<std::monostate, core::Decimal, QString, QDate, QTime, QDateTime, bool>;

    Value() = default;
    Value(core::Decimal d)
        : m_storage(d)
    {
    }
    Value(QString s)
        : m_storage(std::move(s))
    {
    }
    Value(QDate d)
        : m_storage(d)
    {
    }
    Value(QTime t)
        : m_storage(t)
    {
    }
    Value(QDateTime t)
        : m_storage(std::move(t))
    {
    }
    explicit Value(bool b)
        : m_storage(b)
    {
    }
    static Value integer(qint64 n) { return Value(core::Decimal::fromInteger(n)); }

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    [[nodiscard]] const Storage& storage() const { return m_storage; }
    template <typename T>
    [[nodiscard]] const T* get() const
    {
        return std::get_if<T>(&m_storage);
    }

    // Readers in the manner of the grids and reports: null reads as 0 or empty text, and
    // text as the engine writes numbers ("-12.50"). They throw fb::Error.
    [[nodiscard]] qint64 asInteger() const;
    [[nodiscard]] QString asString() const;
    // The number as it is held, at its own scale.
    [[nodiscard]] core::Decimal asDecimal() const;
    // The number at `scale`, rounded half away from zero.
    [[nodiscard]] core::Decimal asDecimal(int scale) const;

    friend bool operator==(const Value& a, const Value& b) { return a.m_storage == b.m_storage; }

private:
    Storage m_storage;
};

} // namespace fb
