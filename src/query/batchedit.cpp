/*
 * Reads and rewrites one column of a table, using values in the form the window shows them. Each
 * entry point first resolves the table and column names to the database's own spelling, without
 * regard to case, through ownNames and findColumn. Only those spellings, quoted, reach the SQL
 * text, and user values travel only as bound parameters. bound() turns a shown value into the
 * stored form for the column's type, and shown() does the reverse for values read back. The two
 * readers use the caller's open Database, while batchUpdate opens its own read-write connection
 * and wraps the update in a transaction.
 */
#include "query/batchedit.h"

#include "data/kinddb.h"
#include "data/textutil.h"

using namespace Qt::StringLiterals;

namespace query {

namespace {

// The table in the database's spelling and its columns as batchColumns reports them, looked up
// once per call and reused for every column search.
struct Names
{
    QString table;
    QList<BatchColumn> columns;
};

// When no table matches, *errors is replaced by a single TableNotFound entry and no column lookup
// follows.
std::optional<Names> ownNames(Database &db, const QString &table, QList<DbError> *errors)
{
    for (const QString &t : db.tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return Names{t, batchColumns(db, t)};
    *errors = {{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)}};
    return std::nullopt;
}

// Returns a pointer into n.columns, so it is valid only while that Names lives; every caller keeps
// its Names in a local for the whole call.
const BatchColumn *findColumn(const Names &n, const QString &column, QList<DbError> *errors)
{
    for (const BatchColumn &c : n.columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    *errors = {{DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, column)}};
    return nullptr;
}

// Date columns go through dateToDisplay so lists show the window's date form; every other type
// shows the value's plain text.
QString shown(const BatchColumn &c, const QVariant &v)
{
    return c.type == ColumnType::Date ? dateToDisplay(v.toString()) : v.toString();
}

// The bound form of a shown value, or the refusal.
BatchRefusal bound(const BatchColumn &c, const QString &text, QVariant *out)
{
    // A date that dateToIso rejects (empty result) refuses with Date, and an Integer that
    // wholeNumberValue rejects refuses with Number; Text and Memo fall through and bind the text
    // unchanged, so they never refuse.
    switch (c.type) {
    case ColumnType::Date: {
        const QString iso = dateToIso(text);
        if (iso.isEmpty())
            return BatchRefusal::Date;
        *out = iso;
        return BatchRefusal::None;
    }
    case ColumnType::Integer: {
        const auto n = wholeNumberValue(text);
        if (!n)
            return BatchRefusal::Number;
        *out = int(*n);
        return BatchRefusal::None;
    }
    case ColumnType::Text:
    case ColumnType::Memo:
        break;
    }
    *out = text;
    return BatchRefusal::None;
}

std::optional<QStringList> readShown(Database &db, const BatchColumn &c, const QString &sql, const QVariantList &binds,
                                     QList<DbError> *errors)
{
    // Each row's first column is converted by shown(); a failed select copies all of the
    // database's errors into *errors.
    const auto rows = db.select(sql, binds);
    if (!rows) {
        *errors = db.errors();
        return std::nullopt;
    }
    QStringList out;
    for (const QVariantList &r : rows->rows)
        out.append(shown(c, r.at(0)));
    return out;
}

} // namespace

std::optional<QStringList> batchValues(Database &db, const QString &table, const QString &column,
                                       QList<DbError> *errors)
{
    const auto n = ownNames(db, table, errors);
    // The chain stops at the first failure and leaves that failure's error in *errors; findColumn
    // is never reached for a missing table.
    const BatchColumn *c = n ? findColumn(*n, column, errors) : nullptr;
    if (!c)
        return std::nullopt;
    const QString col = quoteIdent(c->name);
    // NULLs are excluded, so a column with no value adds no item.
    return readShown(db, *c, u"SELECT DISTINCT "_s + col + u" FROM "_s + quoteIdent(n->table) + u" WHERE "_s + col
                                 + u" IS NOT NULL"_s,
                     {}, errors);
}

std::optional<QStringList> batchValuesWhere(Database &db, const QString &table, const QString &column,
                                            const QString &whereColumn, const QString &whereValue,
                                            QList<DbError> *errors)
{
    const auto n = ownNames(db, table, errors);
    const BatchColumn *c = n ? findColumn(*n, column, errors) : nullptr;
    // whereColumn is looked up only after column is found, so *errors names the first missing
    // name.
    const BatchColumn *w = c ? findColumn(*n, whereColumn, errors) : nullptr;
    if (!w)
        return std::nullopt;
    QVariant value;
    // A where value the column's type cannot hold matches no row, so the answer is an empty list
    // and no query runs; for example "abc" for an Integer column gives {}.
    if (bound(*w, whereValue, &value) != BatchRefusal::None)
        return QStringList();
    const QString col = quoteIdent(c->name);
    return readShown(db, *c, u"SELECT DISTINCT "_s + col + u" FROM "_s + quoteIdent(n->table) + u" WHERE "_s
                                 + quoteIdent(w->name) + u" = ?1 AND "_s + col + u" IS NOT NULL"_s,
                     {value}, errors);
}

BatchUpdateResult batchUpdate(const QString &path, const QString &table, const QString &whereColumn,
                              const QString &whereValue, const QString &column, const QString &newValue)
{
    BatchUpdateResult r;
    Database db;
    if (!db.open(path, Database::ReadWrite)) {
        r.errors = db.errors();
        return r;
    }
    const auto n = ownNames(db, table, &r.errors);
    const BatchColumn *c = n ? findColumn(*n, column, &r.errors) : nullptr;
    const BatchColumn *w = c ? findColumn(*n, whereColumn, &r.errors) : nullptr;
    if (!w)
        return r;
    QVariant where, value;
    if (bound(*w, whereValue, &where) != BatchRefusal::None) {
        // No row holds a value of the wrong kind: nothing to change.
        r.ok = true;
        return r;
    }
    // The new value is checked only after the where value binds; a refusal is returned with ok
    // false and no errors, so the caller can tell it apart from a database failure.
    r.refusal = bound(*c, newValue, &value);
    if (r.refusal != BatchRefusal::None)
        return r;
    // The UPDATE runs only inside an active transaction; any failure returns before commit() with
    // the database's errors.
    DbTransaction tx(db);
    if (!tx.isActive()
        || !db.exec(u"UPDATE "_s + quoteIdent(n->table) + u" SET "_s + quoteIdent(c->name) + u" = ?1 WHERE "_s
                        + quoteIdent(w->name) + u" = ?2"_s,
                    {value, where})) {
        r.errors = db.errors();
        return r;
    }
    // Read directly after the UPDATE and before commit; a where value no row holds still ends with
    // ok true and changed 0.
    r.changed = db.changes();
    if (!tx.commit()) {
        r.errors = db.errors();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace query
