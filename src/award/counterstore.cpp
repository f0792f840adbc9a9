/*
 * Keeps the certificate-number counters of table xwbh on one connection: a read takes a key's
 * lowest-rowid row, and a write removes the key's highest-rowid row before inserting the new
 * value. The free functions open the program folder's management database, run one such operation
 * on a store over it and pass back the connection's errors.
 */
#include "award/counterstore.h"

#include "data/fielddict.h"

using namespace Qt::StringLiterals;

CounterStore::CounterStore(Database &db, const QString &schema)
    : m_db(db)
    , m_schema(schema)
{
}

QString CounterStore::table() const
{
    return quoteIdent(m_schema) + u".xwbh"_s;
}

std::optional<QString> CounterStore::getXWBH(const QString &key)
{
    // The key is bound, so any key text is matched as it stands; LIMIT 1 keeps a key with several
    // rows to its first.
    DbQuery q(m_db, u"SELECT xwbh FROM "_s + table() + u" WHERE dbn = ?1 ORDER BY rowid LIMIT 1"_s, {key});
    if (!q.isValid())
        return std::nullopt;
    if (q.next())
        return q.text(0);
    // Both an empty result and an engine failure end next(); failed() tells them apart, so "0"
    // means only that the key has no row.
    if (q.failed())
        return std::nullopt;
    return u"0"_s;
}

bool CounterStore::setCls(const QString &key)
{
    // For a key with no row max(rowid) is NULL, no rowid equals it, and the call succeeds having
    // deleted nothing.
    return m_db.exec(u"DELETE FROM "_s + table() + u" WHERE rowid = (SELECT max(rowid) FROM "_s + table()
                         + u" WHERE dbn = ?1)"_s,
                     {key});
}

bool CounterStore::setXWBH(const QString &key, const QString &value)
{
    // The insert runs only when the delete succeeded.
    return setCls(key)
           && m_db.exec(u"INSERT INTO "_s + table() + u" (dbn, xwbh) VALUES (?1, ?2)"_s, {key, value});
}

namespace {

template <typename Op>
auto onManagementDb(const ProgramFolder &folder, Database::Mode mode, QList<DbError> *errors, Op op)
    -> decltype(op(std::declval<CounterStore &>()))
{
    Database db;
    // Stays nullopt or false when the database does not open; the errors are copied either way.
    decltype(op(std::declval<CounterStore &>())) result{};
    if (openManagementDb(folder, db, mode)) {
        CounterStore store(db);
        result = op(store);
    }
    if (errors)
        *errors = db.errors();
    return result;
}

} // namespace

std::optional<QString> getXWBH(const ProgramFolder &folder, const QString &key, QList<DbError> *errors)
{
    return onManagementDb(folder, Database::ReadOnly, errors,
                          [&](CounterStore &s) { return s.getXWBH(key); });
}

bool setXWBH(const ProgramFolder &folder, const QString &key, const QString &value, QList<DbError> *errors)
{
    return onManagementDb(folder, Database::ReadWrite, errors,
                          [&](CounterStore &s) { return s.setXWBH(key, value); });
}

bool setCls(const ProgramFolder &folder, const QString &key, QList<DbError> *errors)
{
    return onManagementDb(folder, Database::ReadWrite, errors, [&](CounterStore &s) { return s.setCls(key); });
}
