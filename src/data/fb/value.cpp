#include "data/fb/value.h"

#include "data/fb/error.h"

#include <cmath>

namespace fb {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

QString notANumber(const QString& text)
{
    return QStringLiteral("'%1' geçerli bir sayı değil.").arg(text);
}

} // namespace

qint64 Value::asInteger() const
{
    return std::visit(Overloaded{
                          [](std::monostate) -> qint64 { return 0; },
                          [](const Decimal& d) { return d.rescaled(0).units; },
                          [](double d) { return qint64(std::llround(d)); },
                          [](const QString& s) -> qint64 {
                              const auto d = Decimal::parse(s);
                              if (!d)
                                  throw Error(notANumber(s));
                              return d->rescaled(0).units;
                          },
                          [](const QDate&) -> qint64 { throw Error(QStringLiteral("Tarih sayıya çevrilemez.")); },
                          [](const QTime&) -> qint64 { throw Error(QStringLiteral("Saat sayıya çevrilemez.")); },
                          [](const QDateTime&) -> qint64 { throw Error(QStringLiteral("Tarih sayıya çevrilemez.")); },
                          [](bool b) -> qint64 { return b ? 1 : 0; },
                      },
                      m_storage);
}

double Value::asDouble() const
{
    if (const auto* d = get<double>())
        return *d;
    if (const auto* s = get<QString>()) {
        const auto d = Decimal::parse(*s);
        if (!d)
            throw Error(notANumber(*s));
        return d->toDouble();
    }
    if (const auto* d = get<Decimal>())
        return d->toDouble();
    return double(asInteger());
}

Decimal Value::asDecimal(int scale) const
{
    if (const auto* d = get<Decimal>())
        return d->rescaled(scale);
    if (const auto* s = get<QString>()) {
        const auto d = Decimal::parse(*s);
        if (!d)
            throw Error(notANumber(*s));
        return d->rescaled(scale);
    }
    if (const auto* d = get<double>())
        return Decimal::fromDouble(*d, scale);
    return Decimal::fromInteger(asInteger()).rescaled(scale);
}

QString Value::asString() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](const Decimal& d) { return d.toString(); },
                          [](double d) { return QString::number(d, 'g', 15); },
                          [](const QString& s) { return s; },
                          [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); },
                          [](const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); },
                          [](const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); },
                          [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); },
                      },
                      m_storage);
}

} // namespace fb
