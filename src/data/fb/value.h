#pragma once

#include "data/fb/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

namespace fb {

// One field value as it crosses the data layer. Whole numbers are decimals of scale 0.
class Value {
public:
    using Storage = std::variant<std::monostate, Decimal, double, QString, QDate, QTime, QDateTime, bool>;

    Value() = default;
    Value(Decimal d) : m_storage(d) { }
    Value(double d) : m_storage(d) { }
    Value(QString s) : m_storage(std::move(s)) { }
    Value(QDate d) : m_storage(d) { }
    Value(QTime t) : m_storage(t) { }
    Value(QDateTime t) : m_storage(std::move(t)) { }
    explicit Value(bool b) : m_storage(b) { }
    static Value integer(qint64 n) { return Value(Decimal::fromInteger(n)); }

    [[nodiscard]] bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    [[nodiscard]] const Storage& storage() const { return m_storage; }
    template <typename T>
    [[nodiscard]] const T* get() const { return std::get_if<T>(&m_storage); }

    // Readers in the manner of the grids and reports: null reads as 0 or empty text.
    [[nodiscard]] qint64 asInteger() const;
    [[nodiscard]] double asDouble() const;
    [[nodiscard]] QString asString() const;
    [[nodiscard]] Decimal asDecimal(int scale) const;

    friend bool operator==(const Value& a, const Value& b) { return a.m_storage == b.m_storage; }

private:
    Storage m_storage;
};

} // namespace fb
