/*
 * Wraps one statement for the engine's OO API. The SQL is turned into positional form at
 * construction, and prepare() runs lazily once per connection number, caching the server's input
 * types, the output column layout and one output buffer. Each run builds an input message from the
 * parameter values through wireTypeFor and writeValue, rebuilding its metadata only when the wire
 * types change. execute, executeReturning, fetchAll or fetchIntegers then run it, decoding rows
 * from the shared output buffer with readRow. release() drops all engine objects and is called
 * before re-preparing and on destruction.
 */
#include "data/fb/statement.h"

#include "data/fb/api.h"
#include "data/fb/database.h"
#include "data/fb/input_layout.h"
#include "data/fb/text_blob.h"
#include "data/fb/transaction.h"

#include <cstring>

namespace fb {

namespace {

// Largest UTF-8 byte count sent as a VARYING parameter; longer text bound to a column that is not
// a blob is refused in wireTypeFor rather than cut.
constexpr qsizetype kMaxTextBytes = 32000;

// Offsets come from the engine's message layout and need not suit T's alignment, so values are
// copied byte-wise instead of read through a cast pointer.
template <typename T>
T readAs(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <typename T>
void writeAs(unsigned char* p, T value)
{
    std::memcpy(p, &value, sizeof value);
}

QString textOf(const Value& value)
{
    return value.asString();
}

ISC_TIME encodeTime(const QTime& t)
{
    return util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
}

QTime decodeTime(ISC_TIME time)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    util()->decodeTime(time, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / 10));
}

ISC_DATE encodeDate(const QDate& d)
{
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

// The one place a binary number enters the program: a FLOAT or DOUBLE PRECISION result
// (the schema has none; a query's cast may make one) becomes the decimal of the 15
// significant digits a double holds reliably.
core::Decimal decimalFromEngineDouble(double value)
{
    // Example: 0.5 gives "0.5"; a value whose 15-digit form needs an exponent, such as 1e-07, is
    // rewritten in fixed notation with kMostDecimals decimals and its trailing zeros removed, so
    // the parser never sees an exponent.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', core::Decimal::kMostDecimals);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    // A parse failure is rethrown as fb::Error with the decimal error's message.
    try {
        return core::Decimal::parse(text, -1, core::DecimalNotation::Plain).value();
    } catch (const core::DecimalError& e) {
        throw Error(e.message());
    }
}

QDate decodeDate(ISC_DATE date)
{
    unsigned y = 0, m = 0, d = 0;
    util()->decodeDate(date, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

// Picks the type sent from the value itself rather than the server's declared type. A null keeps
// the server's type; a Decimal of 123.45 (units 12345, scale 2) goes as SQL_INT64 with scale -2;
// dates, times, timestamps and booleans go as their engine types; anything else goes as text.
WireType wireTypeFor(const Value& value, unsigned serverType, int serverScale, unsigned serverLength)
{
    if (value.isNull())
        return {serverType, serverScale, serverLength};
    if (const auto* d = value.get<core::Decimal>())
        return {SQL_INT64, -d->scale, 8};
    if (value.get<QDate>())
        return {SQL_TYPE_DATE, 0, 4};
    if (value.get<QTime>())
        return {SQL_TYPE_TIME, 0, 4};
    if (value.get<QDateTime>())
        return {SQL_TIMESTAMP, 0, 8};
    if (value.get<bool>())
        return {SQL_BOOLEAN, 0, 1};
    // Text for a blob column goes as a blob of its own: a text parameter stops at 32 KB.
    if (serverType == SQL_BLOB)
        return {SQL_BLOB, 0, unsigned(sizeof(ISC_QUAD)), true};
    // Size is measured in UTF-8 bytes, the form the text is sent in, so a non-ASCII character
    // counts two or more.
    const qsizetype bytes = textOf(value).toUtf8().size();
    if (bytes > kMaxTextBytes)
        throw Error(QStringLiteral("Metin çok uzun (%1 bayt; en çok %2).").arg(bytes).arg(kMaxTextBytes));
    const bool serverText = serverType == SQL_TEXT || serverType == SQL_VARYING;
    // Keep the server's length where it suffices, so the message layout rarely changes.
    unsigned length = serverText ? serverLength : 0;
    // Rounded up to a multiple of 64 and never below the server's text length: 70 bytes for a text
    // column of server length 100 give max(100, 128) = 128; empty text for a column that is not
    // text gives 0, lifted to 1 below.
    length = qMax<unsigned>(length, unsigned((bytes + 63) / 64 * 64));
    return {SQL_VARYING, 0, qMax(length, 1u), true};
}

// The caller has already written the null indicator and skips nulls, and the wire type was derived
// from this same value, so each get<> here matches the stored type.
void writeValue(unsigned char* p, const Value& value, const WireType& wire)
{
    switch (wire.type) {
    case SQL_INT64: writeAs<qint64>(p, value.get<core::Decimal>()->units); break;
    case SQL_TYPE_DATE: writeAs<ISC_DATE>(p, encodeDate(*value.get<QDate>())); break;
    case SQL_TYPE_TIME: writeAs<ISC_TIME>(p, encodeTime(*value.get<QTime>())); break;
    case SQL_TIMESTAMP: {
        const QDateTime& t = *value.get<QDateTime>();
        ISC_TIMESTAMP stamp{encodeDate(t.date()), encodeTime(t.time())};
        writeAs<ISC_TIMESTAMP>(p, stamp);
        break;
    }
    case SQL_BOOLEAN: writeAs<FB_BOOLEAN>(p, *value.get<bool>() ? FB_TRUE : FB_FALSE); break;
    // Text goes as VARYING: a 16-bit byte count, then the UTF-8 bytes; wireTypeFor has capped it
    // at kMaxTextBytes, which fits in 16 bits.
    default: {
        const QByteArray bytes = textOf(value).toUtf8();
        writeAs<quint16>(p, quint16(bytes.size()));
        std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
        break;
    }
    }
}

} // namespace

Statement::Statement(Database& database, Transaction& transaction, const QString& sql, Parameters parameters)
    : m_database(database)
    , m_transaction(transaction)
    , m_sql(sql)
    , m_positional(parameters == Parameters::Named ? toPositional(sql) : PositionalSql{sql, {}})
{
}

Statement::~Statement()
{
    release();
}

// The handle is freed on the server only when it belongs to the current, still-connected
// connection. Otherwise, or when free fails, reset merely releases it locally. After a successful
// free, letGo prevents a second release.
void Statement::release()
{
    m_builtInput.reset();
    m_inputMetadata.reset();
    m_outputMetadata.reset();
    if (m_statement && m_preparedFor == m_database.connectionNumber() && m_database.isConnected()) {
        try {
            invoke([&](auto* status) { m_statement->free(status); });
            m_statement.letGo();
        } catch (const Error&) {
        }
    }
    m_statement.reset();
    m_builtWires.clear();
    m_columns.clear();
    // -1 marks the statement as unprepared, so the next prepare() starts afresh.
    m_preparedFor = -1;
}

// Prepared state is tied to the connection number, so after a reconnect the statement is prepared
// again on the new attachment.
void Statement::prepare()
{
    if (m_statement && m_preparedFor == m_database.connectionNumber())
        return;
    release();
    Firebird::IAttachment* attachment = m_database.attachment();
    Firebird::ITransaction* transaction = m_transaction.handle();
    const QByteArray sql = m_positional.sql.toUtf8();
    invoke([&](auto* status) {
        // Prepared in SQL dialect 3 within this statement's transaction, with metadata fetched in
        // the same round trip.
        m_statement.reset(attachment->prepare(status, transaction, 0, sql.constData(), 3,
                                              Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        m_inputMetadata.reset(m_statement->getInputMetadata(status));
        m_outputMetadata.reset(m_statement->getOutputMetadata(status));
        const unsigned inputs = m_inputMetadata->getCount(status);
        m_serverInputs.resize(inputs);
        // The server's declared parameter types serve wireTypeFor as the type for nulls and as the
        // base length for text.
        for (unsigned i = 0; i < inputs; ++i)
            m_serverInputs[i] = {m_inputMetadata->getType(status, i), m_inputMetadata->getScale(status, i),
                                 m_inputMetadata->getLength(status, i)};
        m_isSelect = m_statement->getType(status) == isc_info_sql_stmt_select
            || m_statement->getType(status) == isc_info_sql_stmt_select_for_upd;
        const unsigned count = m_outputMetadata->getCount(status);
        m_columns.resize(count);
        m_offsets.resize(count);
        m_nullOffsets.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column& c = m_columns[i];
            c.name = QString::fromUtf8(m_outputMetadata->getAlias(status, i));
            c.relation = QString::fromUtf8(m_outputMetadata->getRelation(status, i));
            c.field = QString::fromUtf8(m_outputMetadata->getField(status, i));
            c.sqlType = m_outputMetadata->getType(status, i);
            c.subType = m_outputMetadata->getSubType(status, i);
            // The engine gives scales as negative powers of ten; columns keep the count of decimal
            // places instead, so a scale of -2 becomes 2, matching core::Decimal.
            c.scale = -m_outputMetadata->getScale(status, i);
            c.byteLength = m_outputMetadata->getLength(status, i);
            m_offsets[i] = m_outputMetadata->getOffset(status, i);
            m_nullOffsets[i] = m_outputMetadata->getNullOffset(status, i);
        }
        // One buffer for the whole output message, overwritten by every fetch, so each row is
        // decoded before the next fetch.
        m_outputBuffer = QByteArray(int(m_outputMetadata->getMessageLength(status)), '\0');
    });
    m_preparedFor = m_database.connectionNumber();
}

const std::vector<Column>& Statement::columns()
{
    prepare();
    return m_columns;
}

// Fills buffer and returns the metadata describing it, or null when the statement takes no
// parameters. The value count must equal the number of names found in the SQL, else it throws.
Firebird::IMessageMetadata* Statement::inputMessage(const std::vector<Value>& parameters, QByteArray& buffer)
{
    const unsigned count = unsigned(m_positional.names.size());
    if (parameters.size() != count)
        throw Error(QStringLiteral("Parametre sayısı uyuşmuyor: %1").arg(m_sql));
    if (count == 0)
        return nullptr;
    std::vector<WireType> wires;
    wires.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        wires.push_back(
            wireTypeFor(parameters[i], m_serverInputs[i].type, m_serverInputs[i].scale, m_serverInputs[i].length));
    // Metadata is rebuilt only when some wire type differs from the last run, for example when
    // text outgrows the rounded length built before.
    if (!m_builtInput || wires != m_builtWires)
        buildInputMessage(wires);
    buffer = QByteArray(int(m_inputLength), '\0');
    auto* data = reinterpret_cast<unsigned char*>(buffer.data());
    for (unsigned i = 0; i < count; ++i) {
        const bool isNull = parameters[i].isNull();
        // -1 in the 16-bit null indicator marks SQL NULL; 0 marks a value, which is then written
        // at its offset.
        writeAs<qint16>(data + m_inputNullOffsets[i], isNull ? -1 : 0);
        if (isNull)
            continue;
        // Text for a blob column is first stored as a new blob in this transaction, and only its
        // id goes in the message.
        if (wires[i].type == SQL_BLOB)
            writeAs<ISC_QUAD>(data + m_inputOffsets[i],
                              createTextBlob(m_database.attachment(), m_transaction.handle(), textOf(parameters[i])));
        else
            writeValue(data + m_inputOffsets[i], parameters[i], wires[i]);
    }
    return m_builtInput.get();
}

// Lays out the input message for these parameter types; kept until the types change.
void Statement::buildInputMessage(const std::vector<WireType>& wires)
{
    InputLayout layout = layoutInput(m_inputMetadata.get(), wires);
    m_builtInput = std::move(layout.metadata);
    m_builtWires = wires;
    m_inputLength = layout.length;
    m_inputOffsets = std::move(layout.offsets);
    m_inputNullOffsets = std::move(layout.nullOffsets);
}

quint64 Statement::execute(const std::vector<Value>& parameters)
{
    if (!m_statement || m_preparedFor != m_database.connectionNumber())
        prepare();
    // A select runs through fetchAll with its rows discarded, giving 0; other statements report
    // the engine's affected-record count.
    if (m_isSelect) {
        (void)fetchAll(parameters);
        return 0;
    }
    run(parameters);
    return invoke([&](auto* status) { return quint64(m_statement->getAffectedRecords(status)); });
}

// Runs a statement that is no select; one with output leaves its row in the buffer.
void Statement::run(const std::vector<Value>& parameters)
{
    QByteArray input;
    Firebird::IMessageMetadata* inputMetadata = inputMessage(parameters, input);
    Firebird::ITransaction* transaction = m_transaction.handle();
    invoke([&](auto* status) {
        // Statements with output columns, such as INSERT ... RETURNING, receive their row in
        // m_outputBuffer; others pass no output message.
        const bool hasOutput = !m_columns.empty();
        m_statement->execute(status, transaction, inputMetadata, input.data(),
                             hasOutput ? m_outputMetadata.get() : nullptr, hasOutput ? m_outputBuffer.data() : nullptr);
    });
}

Row Statement::executeReturning(const std::vector<Value>& parameters)
{
    prepare();
    // Selects and statements without output are refused; otherwise the single row that run() left
    // in the output buffer is decoded.
    if (m_isSelect || m_columns.empty())
        throw Error(QStringLiteral("Komut tek satır döndürmüyor: %1").arg(m_sql));
    run(parameters);
    return readRow(reinterpret_cast<const unsigned char*>(m_outputBuffer.constData()));
}

std::vector<Row> Statement::fetchAll(const std::vector<Value>& parameters)
{
    prepare();
    QByteArray input;
    Firebird::IMessageMetadata* inputMetadata = inputMessage(parameters, input);
    Firebird::ITransaction* transaction = m_transaction.handle();
    std::vector<Row> rows;
    auto* buffer = reinterpret_cast<unsigned char*>(m_outputBuffer.data());
    invoke([&](auto* status) {
        // Each fetched row is decoded from the shared buffer at once. The cursor is closed
        // explicitly and then let go; if a call throws, Owned releases it instead.
        Owned cursor(
            m_statement->openCursor(status, transaction, inputMetadata, input.data(), m_outputMetadata.get(), 0));
        while (cursor->fetchNext(status, buffer) == Firebird::IStatus::RESULT_OK)
            rows.push_back(readRow(buffer));
        cursor->close(status);
        cursor.letGo();
    });
    return rows;
}

std::vector<qint64> Statement::fetchIntegers(const std::vector<Value>& parameters)
{
    prepare();
    // Only a first column with scale 0 is accepted, since its raw integer is read as the key.
    if (m_columns.empty() || m_columns.front().scale != 0)
        throw Error(QStringLiteral("Anahtar listesi tam sayı bir sütun bekler: %1").arg(m_sql));
    QByteArray input;
    Firebird::IMessageMetadata* inputMetadata = inputMessage(parameters, input);
    Firebird::ITransaction* transaction = m_transaction.handle();
    std::vector<qint64> keys;
    const auto* buffer = reinterpret_cast<unsigned char*>(m_outputBuffer.data());
    // The first column's position in the buffer is fixed by the layout, so it is computed once
    // before the loop.
    const unsigned char* p = buffer + m_offsets.front();
    const unsigned type = m_columns.front().sqlType;
    invoke([&](auto* status) {
        Owned cursor(
            m_statement->openCursor(status, transaction, inputMetadata, input.data(), m_outputMetadata.get(), 0));
        while (cursor->fetchNext(status, m_outputBuffer.data()) == Firebird::IStatus::RESULT_OK) {
            // Rows whose first column is null are skipped, so the result can be shorter than the
            // number of rows.
            if (readAs<qint16>(buffer + m_nullOffsets.front()) == -1)
                continue;
            // SQL_INT64 and SQL_LONG are read at their own widths; any other type is read as
            // 16-bit.
            keys.push_back(type == SQL_INT64      ? readAs<qint64>(p)
                               : type == SQL_LONG ? qint64(readAs<qint32>(p))
                                                  : qint64(readAs<qint16>(p)));
        }
        cursor->close(status);
        cursor.letGo();
    });
    return keys;
}

Row Statement::readRow(const unsigned char* buffer)
{
    // Null columns are left as default-constructed Values.
    Row row(m_columns.size());
    for (unsigned i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        if (readAs<qint16>(buffer + m_nullOffsets[i]) == -1)
            continue;
        const unsigned char* p = buffer + m_offsets[i];
        switch (c.sqlType) {
        case SQL_TEXT: {
            // CHAR values arrive padded with spaces to their full byte length; every trailing
            // space is trimmed, including any the stored value had itself.
            QString text = QString::fromUtf8(reinterpret_cast<const char*>(p), int(c.byteLength));
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            row[i] = Value(text);
            break;
        }
        case SQL_VARYING:
            // VARCHAR values start with a 16-bit byte count followed by that many UTF-8 bytes.
            row[i] = Value(QString::fromUtf8(reinterpret_cast<const char*>(p + 2), readAs<quint16>(p)));
            break;
        // Integers keep their scale: a SQL_LONG of 12345 with scale 2 becomes the decimal 123.45.
        case SQL_SHORT: row[i] = Value(core::Decimal{readAs<qint16>(p), c.scale}); break;
        case SQL_LONG: row[i] = Value(core::Decimal{readAs<qint32>(p), c.scale}); break;
        case SQL_INT64: row[i] = Value(core::Decimal{readAs<qint64>(p), c.scale}); break;
        // Floating-point results become decimals through decimalFromEngineDouble, widened to
        // double first for FLOAT.
        case SQL_FLOAT: row[i] = Value(decimalFromEngineDouble(readAs<float>(p))); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: row[i] = Value(decimalFromEngineDouble(readAs<double>(p))); break;
        case SQL_TYPE_DATE: row[i] = Value(decodeDate(readAs<ISC_DATE>(p))); break;
        case SQL_TYPE_TIME: row[i] = Value(decodeTime(readAs<ISC_TIME>(p))); break;
        case SQL_TIMESTAMP: {
            const auto stamp = readAs<ISC_TIMESTAMP>(p);
            row[i] = Value(QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time)));
            break;
        }
        case SQL_BOOLEAN: row[i] = Value(readAs<FB_BOOLEAN>(p) != FB_FALSE); break;
        // Blob columns are read in full as text within this statement's transaction.
        case SQL_BLOB: row[i] = Value(readBlob(p)); break;
        // Any other engine type throws, naming the type number and the column.
        default: throw Error(QStringLiteral("Desteklenmeyen sütun türü %1: %2").arg(c.sqlType).arg(c.name));
        }
    }
    return row;
}

QString Statement::readBlob(const unsigned char* idBytes)
{
    return readTextBlob(m_database.attachment(), m_transaction.handle(), readAs<ISC_QUAD>(idBytes));
}

} // namespace fb
