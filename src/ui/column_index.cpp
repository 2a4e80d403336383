#include "ui/column_index.h"

#include "ui/field_text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace ui {

namespace {

constexpr qint64 kNoMoment = std::numeric_limits<qint64>::min();

qint64 momentOf(const fb::Value& value)
{
    if (const auto* date = value.get<QDate>())
        return date->toJulianDay();
    if (const auto* time = value.get<QTime>())
        return time->msecsSinceStartOfDay();
    if (const auto* moment = value.get<QDateTime>())
        return moment->toMSecsSinceEpoch();
    return kNoMoment;
}

bool ordersByMoment(const fb::Column& column)
{
    return column.isDate() || column.isTime() || column.isTimestamp();
}

} // namespace

ColumnIndex::ColumnIndex(QList<GridColumn> columns, const QString& keyField)
    : m_gridColumns(std::move(columns))
    , m_keyField(keyField)
    , m_keyColumn(columnOfField(keyField))
{
}

int ColumnIndex::columnOfField(const QString& field) const
{
    for (int i = 0; i < m_gridColumns.size(); ++i)
        if (m_gridColumns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ColumnIndex::reset(const std::vector<fb::Column>& columns)
{
    m_columns = std::vector<Stored>(size_t(m_gridColumns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Stored& stored = m_columns[i];
        stored.format = m_gridColumns[qsizetype(i)].format;
        stored.column = columns.at(i);
        stored.isNumber = stored.column.isExactNumber();
        stored.grouped = stored.isNumber && stored.format.isEmpty() && stored.column.scale > 0;
    }
    m_rowCount = 0;
}

void ColumnIndex::append(const std::vector<fb::Row>& rows)
{
    for (const fb::Row& row : rows) {
        for (size_t i = 0; i < m_columns.size(); ++i)
            appendValue(m_columns[i], row[i]);
        ++m_rowCount;
    }
}

void ColumnIndex::appendValue(Stored& stored, const fb::Value& value)
{
    if (stored.isNumber) {
        const auto* number = value.get<core::Decimal>();
        if (!number && stored.nulls.empty())
            stored.nulls.assign(size_t(m_rowCount), false);
        if (!stored.nulls.empty())
            stored.nulls.push_back(!number);
        stored.units.append(number ? number->rescaled(stored.column.scale).units : 0);
        return;
    }
    if (const auto* text = value.get<QString>()) {
        stored.codes.append(stored.texts.add(*text));
    } else if (const qint64 moment = momentOf(value); moment != kNoMoment) {
        stored.codes.append(codeOfMoment(stored, value, moment));
    } else {
        stored.codes.append(stored.texts.add(displayText(stored.column, value, stored.format)));
    }
}

quint32 ColumnIndex::codeOfMoment(Stored& stored, const fb::Value& value, qint64 moment)
{
    // Most invoices of a day share their date: format each date once.
    if (const auto found = stored.byMoment.constFind(moment); found != stored.byMoment.cend())
        return *found;
    const quint32 code = stored.texts.add(displayText(stored.column, value, stored.format));
    stored.moments.resize(stored.texts.size(), kNoMoment);
    stored.moments[code] = moment;
    stored.byMoment.insert(moment, code);
    return code;
}

void ColumnIndex::finish()
{
    for (Stored& stored : m_columns) {
        stored.texts.releaseLookup();
        stored.byMoment = {};
    }
}

qint64 ColumnIndex::key(int row) const
{
    return units(row, m_keyColumn);
}

int ColumnIndex::rowOfKey(qint64 key) const
{
    if (m_keyColumn < 0)
        return -1;
    int low = 0;
    int high = m_rowCount;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (this->key(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low < m_rowCount && this->key(low) == key ? low : -1;
}

bool ColumnIndex::isNull(int row, int column) const
{
    const std::vector<bool>& nulls = m_columns[size_t(column)].nulls;
    return !nulls.empty() && nulls[size_t(row)];
}

QString ColumnIndex::numberText(int column, qint64 units) const
{
    const Stored& stored = m_columns[size_t(column)];
    NumberBuffer buffer;
    if (stored.grouped)
        return groupedNumber(units, stored.column.scale, buffer).toString();
    return displayText(stored.column, fb::Value(core::Decimal{units, stored.column.scale}), stored.format);
}

QStringView ColumnIndex::numberText(int row, int column, NumberBuffer& buffer, QString& text) const
{
    const Stored& stored = m_columns[size_t(column)];
    if (isNull(row, column))
        return {};
    if (stored.grouped)
        return groupedNumber(stored.units.at(size_t(row)), stored.column.scale, buffer);
    text = numberText(column, stored.units.at(size_t(row)));
    return text;
}

QString ColumnIndex::text(int row, int column) const
{
    const Stored& stored = m_columns[size_t(column)];
    if (stored.isNumber)
        return isNull(row, column) ? QString() : numberText(column, stored.units.at(size_t(row)));
    return stored.texts.text(quint32(stored.codes.at(size_t(row)))).toString();
}

std::vector<quint32> ColumnIndex::codesInOrder(int column, std::vector<quint32> codes) const
{
    const Stored& stored = m_columns[size_t(column)];
    if (ordersByMoment(stored.column)) {
        const auto moment = [&](quint32 code) {
            return code < stored.moments.size() ? stored.moments[code] : kNoMoment;
        };
        std::sort(codes.begin(), codes.end(), [&](quint32 a, quint32 b) { return moment(a) < moment(b); });
        return codes;
    }
    static const QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(codes.size());
    for (const quint32 code : codes)
        keys.push_back(turkish.sortKey(stored.texts.text(code).toString()));
    std::vector<size_t> order(codes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<quint32> sorted;
    sorted.reserve(codes.size());
    for (const size_t i : order)
        sorted.push_back(codes[i]);
    return sorted;
}

} // namespace ui
