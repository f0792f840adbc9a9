/*
 * Copies batch tables and their rows with SQL on one connection. openPair opens the target file
 * read-write and attaches the source file under a fixed alias; when both paths name one file it
 * attaches nothing, and the source schema is "main". makeTableLike reads the source's columns and
 * creates an empty target table from them. copyRows checks its request, matches the copied columns
 * by name and builds a single INSERT ... SELECT with the condition and the optional xh filters.
 * For a move it also deletes the chosen rows from the source, and all of this runs in one
 * transaction that every failure after its start rolls back; storedOrder supplies the ORDER BY
 * that keeps the rows in their stored order.
 */
#include "data/tablecopy.h"

#include "data/kinddb.h"

using namespace Qt::StringLiterals;

namespace {

// The schema name under which a separate source file is attached.
const QString kSourceAlias = u"copy_source"_s;

bool fail(DbError *error, const DbError &e)
{
    if (error)
        *error = e;
    return false;
}

bool failWith(DbError *error, Database &db)
{
    // Reports the connection's first recorded error, or DbErr::Other with no text when it recorded
    // none.
    return fail(error, db.errors().isEmpty() ? DbError{DbErr::Other, QString()} : db.errors().first());
}

// The connection holding the target file, with the source file attached
// unless both name one file. Returns the source's schema name.
std::optional<QString> openPair(Database &db, const QString &sourcePath, const QString &targetPath, DbError *error,
                                bool foreignSource = false)
{
    if (!db.open(targetPath, Database::ReadWrite)) {
        failWith(error, db);
        return std::nullopt;
    }
    // The caller compares the returned schema with "main" to tell that both tables live in one
    // file.
    if (isSameFile(sourcePath, targetPath))
        return u"main"_s;
    // Without foreignSource the source is attached read-write, so that a move can delete from it.
    if (!db.attach(sourcePath, kSourceAlias, foreignSource ? Database::Foreign : Database::ReadWrite)) {
        failWith(error, db);
        return std::nullopt;
    }
    return kSourceAlias;
}

bool hasTable(Database &db, const QString &schema, const QString &table)
{
    // The table name is bound as ?1 and compared without regard to case; only the schema is placed
    // into the SQL text, and it is quoted.
    return db.scalar(u"SELECT count(*) FROM "_s + quoteIdent(schema)
                         + u".sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"_s,
                     {table})
               .toInt()
           > 0;
}

qsizetype indexIgnoringCase(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<BatchColumn> sourceColumns(Database &db, const QString &schema, const QString &table, DbError *error)
{
    const QList<BatchColumn> columns = batchColumns(db, table, schema);
    // An empty column list is taken to mean the table is missing; callers stop on the empty list.
    if (columns.isEmpty())
        fail(error, {DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)});
    return columns;
}

// The temporary table that holds the onlyXh numbers.
const QString kOnlyXh = u"copy_only_xh"_s;

} // namespace

QString storedOrder(Database &db, const QString &schema, const QString &table, const QString &alias)
{
    const QString prefix = alias + u'.';
    const bool withoutRowid = db.scalar(u"SELECT wr FROM pragma_table_list WHERE schema = ?1 AND name = ?2 COLLATE NOCASE"_s,
                                        {schema, table})
                                  .toInt()
                              != 0;
    QStringList key;
    if (withoutRowid) {
        const auto rows = db.select(u"SELECT name FROM pragma_table_info(?1, ?2) WHERE pk > 0 ORDER BY pk"_s,
                                    {table, schema});
        if (rows)
            for (const QVariantList &r : rows->rows)
                key.append(prefix + quoteIdent(r.value(0).toString()));
    }
    // The result is the quoted key columns, each with the alias prefix, joined by commas; with no
    // key found it is alias.rowid.
    return key.isEmpty() ? prefix + u"rowid"_s : key.join(u", "_s);
}

bool makeTableLike(const QString &sourcePath, const QString &sourceTable, const QString &targetPath,
                   const QString &targetTable, DbError *error)
{
    // The name is checked before any file is opened.
    if (!isPlainName(targetTable))
        return fail(error, {DbErr::InvalidName, dbErrorText(DbErr::InvalidName, targetTable)});
    Database db;
    const auto source = openPair(db, sourcePath, targetPath, error);
    if (!source)
        return false;
    const QList<BatchColumn> columns = sourceColumns(db, *source, sourceTable, error);
    if (columns.isEmpty())
        return false;
    DbTransaction tx(db);
    // The table and whatever createBatchTable makes with it are committed together or not at all.
    if (!tx.isActive() || !createBatchTable(db, targetTable, columns) || !tx.commit())
        return failWith(error, db);
    if (error)
        *error = {};
    return true;
}

std::optional<qint64> copyRows(const RowCopy &copy, DbError *error)
{
    if (!isPlainName(copy.targetTable)) {
        fail(error, {DbErr::InvalidName, dbErrorText(DbErr::InvalidName, copy.targetTable)});
        return std::nullopt;
    }
    // A move out of a foreign source is refused before anything is opened, because that file is
    // attached read only.
    if (copy.foreignSource && copy.removeFromSource) {
        fail(error, {DbErr::ReadOnly, dbErrorText(DbErr::ReadOnly)});
        return std::nullopt;
    }
    Database db;
    const auto source = openPair(db, copy.sourcePath, copy.targetPath, error, copy.foreignSource);
    if (!source)
        return std::nullopt;
    const bool sameFile = *source == u"main"_s;
    // Within one file a table cannot be copied onto itself; the names are compared without regard
    // to case.
    if (sameFile && copy.sourceTable.compare(copy.targetTable, Qt::CaseInsensitive) == 0) {
        fail(error, {DbErr::TableExists, dbErrorText(DbErr::TableExists, copy.targetTable)});
        return std::nullopt;
    }
    const QList<BatchColumn> all = sourceColumns(db, *source, copy.sourceTable, error);
    if (all.isEmpty())
        return std::nullopt;
    QStringList allNames;
    for (const BatchColumn &c : all)
        allNames.append(c.name);
    // The copied columns, in the source's spelling.
    QList<BatchColumn> from;
    if (copy.columns.isEmpty()) {
        // Without a column list every source column is copied, in the source's order.
        from = all;
    } else {
        for (const QString &wanted : copy.columns) {
            // Each requested name is matched without regard to case and replaced by the source's
            // own spelling.
            const qsizetype at = indexIgnoringCase(allNames, wanted);
            if (at < 0) {
                fail(error, {DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, wanted)});
                return std::nullopt;
            }
            from.append(all.at(at));
        }
    }
    QStringList sourceNames;
    for (const BatchColumn &c : from)
        sourceNames.append(c.name);
    // The condition is checked against all of the source's columns, not only the copied ones.
    const auto where = copy.condition.toSql(allNames, 1, error);
    if (!where)
        return std::nullopt;

    // Every failure after the transaction starts goes through here, which rolls back before
    // reporting.
    const auto rollbackWith = [&](const DbError &e) -> std::optional<qint64> {
        db.rollback();
        fail(error, e);
        return std::nullopt;
    };
    DbTransaction tx(db);
    if (!tx.isActive()) {
        failWith(error, db);
        return std::nullopt;
    }
    // The target table is always looked up in main, the target file.
    const bool exists = hasTable(db, u"main"_s, copy.targetTable);
    if (exists && copy.newTarget)
        return rollbackWith({DbErr::TableExists, dbErrorText(DbErr::TableExists, copy.targetTable)});
    // A missing target is made only when makeTarget or newTarget asks for it, and only from the
    // copied columns.
    if (!exists) {
        if (!copy.makeTarget && !copy.newTarget)
            return rollbackWith({DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, copy.targetTable)});
        if (!createBatchTable(db, copy.targetTable, from, QString(), copy.xhIndex))
            return rollbackWith(db.lastError());
    }

    // Every copied column by name in the target, in the target's spelling.
    const QStringList targetNames = db.columns(copy.targetTable);
    const auto targetColumn = [&](const QString &name) {
        for (const QString &t : targetNames)
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        return QString();
    };
    QStringList into;
    QStringList select;
    for (const QString &name : sourceNames) {
        const QString t = targetColumn(name);
        // A copied column that the target lacks stops the whole copy, so its values are never
        // dropped unseen.
        if (t.isEmpty())
            return rollbackWith({DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, name)});
        into.append(quoteIdent(t));
        select.append(u"s."_s + quoteIdent(name));
    }
    const QString target = u"main."_s + quoteIdent(copy.targetTable);
    // The target is emptied inside the transaction, so a later failure brings its rows back.
    if (copy.replaceRows && !db.exec(u"DELETE FROM "_s + target))
        return rollbackWith(db.lastError());
    const QString sourceTable = quoteIdent(*source) + u'.' + quoteIdent(copy.sourceTable);
    QString chosen = where->text;
    // onlyXh narrows chosen, the set of source rows that both the insert and a move's delete use.
    if (copy.onlyXh) {
        // value() of index -1 gives an empty string, which marks a source without an xh column.
        const QString sourceXh = allNames.value(indexIgnoringCase(allNames, u"xh"_s));
        if (sourceXh.isEmpty())
            return rollbackWith({DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, u"xh"_s)});
        QVariantList numbers;
        numbers.reserve(copy.onlyXh->size());
        for (const QString &x : *copy.onlyXh)
            numbers.append(x);
        if (!db.tempValues(kOnlyXh, numbers))
            return rollbackWith(db.lastError());
        // The condition is wrapped in parentheses so that an OR inside it cannot escape the AND.
        chosen = u"("_s + chosen + u") AND "_s + quoteIdent(sourceXh) + u" IN (SELECT \"v\" FROM temp."_s
                 + quoteIdent(kOnlyXh) + u')';
    }
    QString filter = chosen;
    if (copy.skipKnownXh) {
        const QString sourceXh = allNames.value(indexIgnoringCase(allNames, u"xh"_s));
        const QString targetXh = targetColumn(u"xh"_s);
        if (sourceXh.isEmpty() || targetXh.isEmpty())
            return rollbackWith({DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, u"xh"_s)});
        // A correlated NOT EXISTS leaves out each source row whose xh the target already holds,
        // compared through the target's xh column.
        filter = u"("_s + filter + u") AND NOT EXISTS (SELECT 1 FROM "_s + target + u" AS t WHERE t."_s
                 + quoteIdent(targetXh) + u" = s."_s + quoteIdent(sourceXh) + u')';
    }
    // One INSERT ... SELECT copies the rows; where->binds supplies the condition's values, and the
    // ORDER BY inserts the rows in the source's stored order.
    if (!db.exec(u"INSERT INTO "_s + target + u" ("_s + into.join(u", "_s) + u") SELECT "_s + select.join(u", "_s)
                     + u" FROM "_s + sourceTable + u" AS s WHERE "_s + filter + u" ORDER BY "_s
                     + storedOrder(db, *source, copy.sourceTable, u"s"_s),
                 where->binds))
        return rollbackWith(db.lastError());
    // At this point changes() counts the rows that the INSERT added.
    const qint64 copied = db.changes();
    if (copy.removeFromSource) {
        // The delete uses chosen and the same binds, so it selects the same rows without the
        // skipKnownXh test.
        if (!db.exec(u"DELETE FROM "_s + sourceTable + u" WHERE "_s + chosen, where->binds))
            return rollbackWith(db.lastError());
        // When a move skips rows the target already holds, the delete removes more rows than were
        // copied, so the counts differ and the whole move is rolled back.
        if (db.changes() != copied)
            return rollbackWith({DbErr::Other, u"移动的记录数与复制的记录数不符，没有做任何改动。"_s});
    }
    if (!tx.commit()) {
        failWith(error, db);
        return std::nullopt;
    }
    if (error)
        *error = {};
    return copied;
}
