/*
 * Holds one attachment to a database file and the metadata answers read through it. connect()
 * attaches only when not yet attached; disconnect() and drop() first end every registered
 * transaction, then let the attachment go and empty the defaults cache, and disconnect() also
 * empties the trigger cache. Each successful attach raises the connection number. The
 * column-default and after-insert-trigger lookups each query the system tables once per table, in
 * a short transaction of their own, and keep the answer.
 */
#include "data/fb/database.h"

#include "data/fb/api.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace fb {

Database::Database() = default;

Database::~Database()
{
    try {
        // A destructor must not throw, so an error while detaching is swallowed here.
        disconnect();
    } catch (const Error&) {
        // The attachment is released with its holder; no one is left to tell.
    }
}

void Database::setLogin(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

Firebird::IAttachment* Database::attachment() const
{
    // Callers get an error naming the file instead of a null attachment when there is no
    // connection.
    if (!m_attachment)
        throw Error(QStringLiteral("Veri tabanına bağlı değil: %1").arg(m_fileName));
    return m_attachment.get();
}

void Database::connect()
{
    if (!m_attachment)
        attach(false);
}

void Database::create()
{
    // create() always starts without a connection, so an existing attachment is closed first.
    disconnect();
    attach(true);
    Transaction transaction(*this);
    // Sets the default collation of the WIN1254 character set; it is committed here so the setting
    // is in place before the caller builds anything.
    Statement(*this, transaction, QStringLiteral("ALTER CHARACTER SET WIN1254 SET DEFAULT COLLATION PXW_TURK"),
              Statement::Parameters::Raw)
        .execute({});
    transaction.commit();
}

void Database::drop()
{
    connect();
    // The loop runs over a copy of the set, so ending a transaction cannot disturb the iteration
    // even if that transaction leaves the set.
    for (Transaction* t : std::set<Transaction*>(m_transactions))
        t->endWithDefaultAction();
    invoke([&](auto* status) { m_attachment->dropDatabase(status); });
    m_attachment.letGo();
    m_defaults.clear();
}

void Database::attach(bool create)
{
    // Converted before the call so that the byte arrays, whose pointers go to the engine, live
    // through the whole lambda.
    const QByteArray path = m_fileName.toUtf8();
    const QByteArray user = m_user.toUtf8();
    const QByteArray password = m_password.toUtf8();
    m_attachment.reset(invoke([&](auto* status) {
        const Owned dpb(util()->getXpbBuilder(status, Firebird::IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(status, isc_dpb_user_name, user.constData());
        dpb->insertString(status, isc_dpb_password, password.constData());
        // Text travels as UTF-8 on the wire, while a newly created file stores WIN1254.
        dpb->insertString(status, isc_dpb_lc_ctype, "UTF8");
        dpb->insertInt(status, isc_dpb_sql_dialect, 3);
        // Tells the engine that the file name bytes above are UTF-8.
        dpb->insertTag(status, isc_dpb_utf8_filename);
        const Owned provider(master()->getDispatcher());
        if (create) {
            // The page size and the database character set apply only when the file is being
            // created.
            dpb->insertInt(status, isc_dpb_page_size, 8192);
            dpb->insertString(status, isc_dpb_set_db_charset, "WIN1254");
            return provider->createDatabase(status, path.constData(), dpb->getBufferLength(status),
                                            dpb->getBuffer(status));
        }
        return provider->attachDatabase(status, path.constData(), dpb->getBufferLength(status), dpb->getBuffer(status));
    }));
    // This is reached only after a successful attach; on failure invoke throws and the number
    // stays as it was.
    ++m_connectionNumber;
}

void Database::disconnect()
{
    if (!m_attachment)
        return;
    for (Transaction* t : std::set<Transaction*>(m_transactions))
        t->endWithDefaultAction();
    invoke([&](auto* status) { m_attachment->detach(status); });
    m_attachment.letGo();
    m_defaults.clear();
    m_afterInsertTriggers.clear();
}

const QHash<QString, QString>& Database::columnDefaults(const QString& table)
{
    // Once a table has been asked about, the answer comes from the cache, including a table with
    // no defaults, which caches an empty hash.
    const auto found = m_defaults.constFind(table);
    if (found != m_defaults.constEnd())
        return *found;
    Transaction transaction(*this);
    Statement query(*this, transaction,
                    QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), "
                                   "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
                                   "FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE RF.RDB$RELATION_NAME = :TABLE_NAME"));
    QHash<QString, QString> defaults;
    for (const auto& row : query.fetchAll({Value(table)})) {
        QString source = row[1].asString().trimmed();
        if (source.isEmpty())
            continue;
        // The stored source keeps the DEFAULT keyword, so "DEFAULT 'A'" is kept as "'A'".
        if (source.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
            source = source.mid(7).trimmed();
        defaults.insert(row[0].asString(), source);
    }
    transaction.commit();
    return *m_defaults.insert(table, defaults);
}

// Trigger types 2, 18, 26 and 114 are AFTER INSERT alone or combined with UPDATE and DELETE.
bool Database::hasAfterInsertTrigger(const QString& table)
{
    const auto found = m_afterInsertTriggers.constFind(table);
    if (found != m_afterInsertTriggers.constEnd())
        return *found;
    Transaction transaction(*this);
    Statement query(*this, transaction,
                    QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS "
                                   "WHERE RDB$RELATION_NAME = :TABLE_NAME AND RDB$TRIGGER_TYPE IN (2, 18, 26, 114) "
                                   "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
    // The table name is upper-cased for the query, while the cache keeps the name as the caller
    // gave it. COUNT(*) always yields one row, so front() has a value.
    const bool any = query.fetchIntegers({Value(table.toUpper())}).front() > 0;
    transaction.commit();
    return *m_afterInsertTriggers.insert(table, any);
}

} // namespace fb
