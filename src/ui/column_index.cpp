/*
 * Builds and reads the compact per-column store of a list's rows. reset sets up one Stored per
 * grid column. append feeds rows in key order through appendValue, which holds each cell as units,
 * whole-text numbers or dictionary codes. finish drops the lookups that only adding needs.
 * Afterwards, key and rowOfKey binary-search the key column's units. text and cellText rebuild
 * shown text, and codesInOrder and distinctTexts sort values for value lists.
 */
#include "ui/column_index.h"

#include "ui/field_text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <numeric>

namespace ui {

namespace {

// Marks a value that is not a date or time. It is also the moment of codes without one, so those
// sort first.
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

// The number a text writes plainly ("907", not "0907", "+907" or "9.07"), -1 for any other.
qint64 plainWhole(const QString& text)
{
    // A qint64 always holds eighteen digits, so the loop cannot overflow. Longer texts give -1 and
    // go to the dictionary.
    constexpr qsizetype kMostDigits = 18;
    // "0907" gives -1 because spelling 907 back would lose the zero. "0" alone gives 0.
    if (text.isEmpty() || text.size() > kMostDigits || (text.size() > 1 && text[0] == u'0'))
        return -1;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The positions of `texts` in the order Turkish sorts them.
std::vector<qsizetype> turkishOrder(const QStringList& texts)
{
    static const QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Each text gets one sort key, so the sort compares keys rather than collating strings again.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        keys.push_back(turkish.sortKey(text));
    std::vector<qsizetype> order(size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return order;
}

} // namespace

ColumnIndex::ColumnIndex(QList<GridColumn> columns, const QString& keyField)
    : m_gridColumns(std::move(columns))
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
    // Each grid column takes the description at its own position. `columns` must have at least as
    // many entries, or at() throws.
    m_columns = std::vector<Stored>(size_t(m_gridColumns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Stored& stored = m_columns[i];
        stored.format = m_gridColumns[qsizetype(i)].format;
        stored.column = columns.at(i);
        stored.isNumber = stored.column.isExactNumber();
        // Only exact numbers with decimals and no format of their own are written by groupedNumber
        // instead of displayText.
        stored.grouped = stored.isNumber && stored.format.isEmpty() && stored.column.scale > 0;
        // Text columns start as whole-number texts. They fall back to codes at the first text that
        // is not plain.
        stored.wholeTexts = stored.column.isText();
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
        // Null flags stay empty until the first null. Then every earlier row is marked false, so
        // the flags line up with the rows. A first null at row 5 fills five falses, then pushes
        // true.
        if (!number && stored.nulls.empty())
            stored.nulls.assign(size_t(m_rowCount), false);
        if (!stored.nulls.empty())
            stored.nulls.push_back(!number);
        // Nulls hold 0 units. Values are rescaled to the column's scale, so all units of a column
        // compare directly.
        stored.units.append(number ? number->rescaled(stored.column.scale).units : 0);
        return;
    }
    // Once appendWholeText spells the column out, wholeTexts stays false and this row and all
    // later ones take the code paths.
    if (stored.wholeTexts && appendWholeText(stored, value))
        return;
    if (const auto* text = value.get<QString>()) {
        stored.codes.append(stored.texts.add(*text));
    } else if (const qint64 moment = momentOf(value); moment != kNoMoment) {
        stored.codes.append(codeOfMoment(stored, value, moment));
    } else {
        stored.codes.append(stored.texts.add(displayText(stored.column, value, stored.format)));
    }
}

bool ColumnIndex::appendWholeText(Stored& stored, const fb::Value& value)
{
    const auto* text = value.get<QString>();
    // Null or empty text is held as -1 and shows empty. Only non-empty text that is not plain ends
    // the whole-number form.
    const qint64 number = text && !text->isEmpty() ? plainWhole(*text) : -1;
    if (text && !text->isEmpty() && number < 0) {
        spellOut(stored);
        return false;
    }
    stored.units.append(number);
    return true;
}

void ColumnIndex::spellOut(Stored& stored)
{
    // Turns the numbers held so far into dictionary codes, with -1 becoming the empty text, so
    // earlier rows read as before. The caller then adds the current row's code.
    for (size_t row = 0; row < stored.units.size(); ++row) {
        const qint64 number = stored.units.at(row);
        stored.codes.append(stored.texts.add(number < 0 ? QString() : QString::number(number)));
    }
    stored.units.clear();
    stored.wholeTexts = false;
}

quint32 ColumnIndex::codeOfMoment(Stored& stored, const fb::Value& value, qint64 moment)
{
    // Most invoices of a day share their date: format each date once.
    if (const auto found = stored.byMoment.constFind(moment); found != stored.byMoment.cend())
        return *found;
    const quint32 code = stored.texts.add(displayText(stored.column, value, stored.format));
    // moments is indexed by code, so it grows to the dictionary's size. Codes added as plain text
    // get kNoMoment.
    stored.moments.resize(stored.texts.size(), kNoMoment);
    stored.moments[code] = moment;
    stored.byMoment.insert(moment, code);
    return code;
}

void ColumnIndex::finish()
{
    for (Stored& stored : m_columns) {
        stored.units.squeeze();
        stored.codes.squeeze();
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
    // Lower-bound search over ascending keys. With keys 3, 7, 9 and key 8: middle 1 (7 < 8) gives
    // low 2, then middle 2 (9) gives high 2. Since 9 is not 8, the result is -1.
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
    // Grouped numbers skip displayText and are written into a local buffer, then copied out.
    if (stored.grouped)
        return groupedNumber(units, stored.column.scale, buffer).toString();
    return displayText(stored.column, fb::Value(core::Decimal{units, stored.column.scale}), stored.format);
}

bool ColumnIndex::hasCodes(int column) const
{
    const Stored& stored = m_columns[size_t(column)];
    return !stored.isNumber && !stored.wholeTexts;
}

QStringView ColumnIndex::cellText(int row, int column, NumberBuffer& buffer, QString& text) const
{
    const Stored& stored = m_columns[size_t(column)];
    // Whole texts write their number into the caller's buffer. -1 gives an empty view.
    if (stored.wholeTexts) {
        const qint64 number = stored.units.at(size_t(row));
        return number < 0 ? QStringView() : plainNumber(number, buffer);
    }
    if (isNull(row, column))
        return {};
    if (stored.grouped)
        return groupedNumber(stored.units.at(size_t(row)), stored.column.scale, buffer);
    // Numbers with a format of their own go through displayText into `text`. The returned view
    // points into `text`, so `text` must outlive it.
    text = numberText(column, stored.units.at(size_t(row)));
    return text;
}

QString ColumnIndex::text(int row, int column) const
{
    const Stored& stored = m_columns[size_t(column)];
    if (!hasCodes(column)) {
        NumberBuffer buffer;
        QString written;
        return cellText(row, column, buffer, written).toString();
    }
    return stored.texts.text(quint32(stored.codes.at(size_t(row)))).toString();
}

std::vector<quint32> ColumnIndex::codesInOrder(int column, std::vector<quint32> codes) const
{
    const Stored& stored = m_columns[size_t(column)];
    // Dates and times sort by moment rather than by shown text. Codes with no moment come first.
    if (ordersByMoment(stored.column)) {
        const auto moment = [&](quint32 code) {
            return code < stored.moments.size() ? stored.moments[code] : kNoMoment;
        };
        std::sort(codes.begin(), codes.end(), [&](quint32 a, quint32 b) { return moment(a) < moment(b); });
        return codes;
    }
    // Other codes sort by their text in Turkish collation.
    QStringList texts;
    texts.reserve(qsizetype(codes.size()));
    for (const quint32 code : codes)
        texts.append(stored.texts.text(code).toString());
    std::vector<quint32> sorted;
    sorted.reserve(codes.size());
    for (const qsizetype i : turkishOrder(texts))
        sorted.push_back(codes[size_t(i)]);
    return sorted;
}

QStringList ColumnIndex::distinctTexts(int column, const std::vector<int>& rows) const
{
    const Stored& stored = m_columns[size_t(column)];
    std::vector<qint64> numbers;
    numbers.reserve(rows.size());
    for (const int row : rows) {
        const qint64 number = stored.units.at(size_t(row));
        // Number columns skip nulls, and whole-text columns skip -1, the empty text.
        if (stored.isNumber ? !isNull(row, column) : number >= 0)
            numbers.push_back(number);
    }
    // Sorting and uniquing the raw numbers removes duplicates before any text is written. Number
    // columns keep this numeric order.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QStringList texts;
    texts.reserve(qsizetype(numbers.size()));
    for (const qint64 number : numbers)
        texts.append(stored.isNumber ? numberText(column, number) : QString::number(number));
    if (stored.isNumber)
        return texts;
    // Whole texts are then put in Turkish text order, like the codes of other text columns.
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const qsizetype i : turkishOrder(texts))
        sorted.append(texts[i]);
    return sorted;
}

} // namespace ui
