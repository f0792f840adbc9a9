/*
 * Turns the query builder's typed clauses into a Condition, and builds the SELECT, DELETE and
 * value-list statements around it. Each QueryClause carries a type code, "C", "N" or "R", which
 * decides how its value is converted. buildCondition checks every column against the table, stops
 * at the first failure and records which column failed; buildError turns column and type failures
 * into messages. selectSql, deleteRows and distinctValues resolve names to the database's spelling
 * before quoting them. deleteRows opens its own read-write connection and deletes inside a
 * transaction.
 */
#include "query/querybuilder.h"

#include "data/textutil.h"

using namespace Qt::StringLiterals;

namespace query {

namespace {

// Case-insensitive lookup that returns the list's own spelling; an empty result means not found.
QString ownName(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

// The clause of one comparison, or the failure.
BuildFailure typedClause(const QueryClause &c, bool addWildcards, Clause *out)
{
    out->connector = c.connector;
    out->column = c.column;
    out->op = c.op;
    // Every built clause uses Full wildcards, so its Like values reach wildmatch as typed.
    out->wildcards = Wildcards::Full;
    // The code is trimmed and upper-cased, so " c" counts as "C".
    const QString type = c.type.trimmed().toUpper();
    if (type == u"C") {
        // Only a text Like in the first clause of a Run gets stars on both sides, so "张" becomes
        // "*张*" (contains); other clauses keep the value as typed.
        out->value = addWildcards && c.op == Operator::Like ? u"*"_s + c.value + u"*"_s : c.value;
    } else if (type == u"N") {
        const auto n = wholeNumberValue(c.value);
        if (!n)
            return BuildFailure::NumberValue;
        out->value = int(*n);
    } else if (type == u"R") {
        // Checked in the "R" date form, then bound as its ISO text.
        if (!isDateOK(c.value, u"R"_s))
            return BuildFailure::DateValue;
        out->value = dateToIso(c.value);
    } else {
        // Any other code, empty included, has no comparable type.
        return BuildFailure::NoType;
    }
    return BuildFailure::None;
}

} // namespace

QString clauseLine(const QueryClause &clause)
{
    // A display line only, never SQL. With And, column xm, Equal, type "C" and value "张" it gives
    // " AND xm  =  '张'"; an unknown type leaves the literal empty.
    QString literal;
    const QString type = clause.type.trimmed().toUpper();
    if (type == u"C")
        literal = u'\'' + clause.value + u'\'';
    else if (type == u"N")
        literal = clause.value;
    else if (type == u"R")
        literal = u"Format('"_s + clause.value + u"')"_s;
    return (clause.connector == Connector::And ? u" AND "_s : u" OR "_s) + clause.column + u' '
           + operatorText(clause.op) + u' ' + literal;
}

BuiltCondition buildCondition(const QueryClause &first, const QList<QueryClause> &clauses, Use use,
                              const QStringList &tableColumns)
{
    BuiltCondition built;
    // The first clause joins the rest so that one loop handles all of them; index 0 decides
    // whether stars are added.
    QList<QueryClause> all{first};
    all.append(clauses);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QueryClause &c = all.at(i);
        // The column is checked before the value, so a missing column is reported even when its
        // value is also bad.
        if (ownName(tableColumns, c.column).isEmpty()) {
            built.failure = BuildFailure::MissingColumn;
            built.column = c.column;
            return built;
        }
        Clause clause;
        const BuildFailure f = typedClause(c, i == 0 && use == Use::Run, &clause);
        if (f != BuildFailure::None) {
            built.failure = f;
            built.column = c.column;
            return built;
        }
        built.condition.add(clause);
    }
    return built;
}

DbError buildError(const BuiltCondition &built)
{
    // Only MissingColumn and NoType get a message; date and number failures and success give a
    // default DbError.
    switch (built.failure) {
    case BuildFailure::MissingColumn:
        return {DbErr::FieldNotFound, u"所选的表中没有字段 '"_s + built.column + u"'，请删除用到它的条件。"_s};
    case BuildFailure::NoType:
        return {DbErr::Syntax, u"查询表达式中有语法错误：字段 '"_s + built.column + u"' 没有可比较的类型（备注字段或没有设置的字段）。"_s};
    case BuildFailure::DateValue:
    case BuildFailure::NumberValue:
    case BuildFailure::None:
        break;
    }
    return {};
}

std::optional<BoundSql> selectSql(Database &db, const QString &table, const QStringList &shownColumns,
                                  const BoundSql &where, const QString &sortColumn, bool descending,
                                  DbError *error)
{
    // error is written without a null check, so callers must pass one.
    const QString ownTable = ownName(db.tables(), table);
    if (ownTable.isEmpty()) {
        *error = {DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)};
        return std::nullopt;
    }
    const QStringList columns = db.columns(ownTable);
    QStringList select;
    for (const QString &c : shownColumns) {
        const QString own = ownName(columns, c);
        if (own.isEmpty()) {
            *error = {DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, c)};
            return std::nullopt;
        }
        select.append(quoteIdent(own));
    }
    BoundSql sql;
    // An empty shownColumns selects "*"; the where text is inserted unchanged, and its binds are
    // the only ones passed.
    sql.text = u"SELECT "_s + (select.isEmpty() ? u"*"_s : select.join(u", "_s)) + u" FROM "_s
               + quoteIdent(ownTable) + u" WHERE "_s + where.text;
    sql.binds = where.binds;
    if (!sortColumn.isEmpty()) {
        const QString own = ownName(columns, sortColumn);
        if (own.isEmpty()) {
            *error = {DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, sortColumn)};
            return std::nullopt;
        }
        // The sort column is resolved like the shown columns; with an empty sortColumn there is no
        // ORDER BY.
        sql.text += u" ORDER BY "_s + quoteIdent(own) + (descending ? u" DESC"_s : u" ASC"_s);
    }
    return sql;
}

std::optional<qint64> deleteRows(const ShownPredicate &predicate, QList<DbError> *errors)
{
    Database db;
    if (!db.open(predicate.path, Database::ReadWrite)) {
        *errors = db.errors();
        return std::nullopt;
    }
    const QString ownTable = ownName(db.tables(), predicate.table);
    if (ownTable.isEmpty()) {
        *errors = {{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, predicate.table)}};
        return std::nullopt;
    }
    // The DELETE runs only inside an active transaction, and changes() is read before commit; any
    // failure returns with the database's errors.
    DbTransaction tx(db);
    if (!tx.isActive()
        || !db.exec(u"DELETE FROM "_s + quoteIdent(ownTable) + u" WHERE "_s + predicate.where.text,
                    predicate.where.binds)) {
        *errors = db.errors();
        return std::nullopt;
    }
    const qint64 n = db.changes();
    if (!tx.commit()) {
        *errors = db.errors();
        return std::nullopt;
    }
    return n;
}

std::optional<QStringList> distinctValues(Database &db, const QString &table, const QString &column,
                                          QList<DbError> *errors)
{
    const QString ownTable = ownName(db.tables(), table);
    // The column is looked up only when the table exists, so the error names the table first.
    const QString ownColumn = ownTable.isEmpty() ? QString() : ownName(db.columns(ownTable), column);
    if (ownTable.isEmpty() || ownColumn.isEmpty()) {
        *errors = {ownTable.isEmpty() ? DbError{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)}
                                      : DbError{DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, column)}};
        return std::nullopt;
    }
    // Unlike batchValues, values come back as plain toString, with no date display form and no
    // sorting.
    const auto rows = db.select(u"SELECT DISTINCT "_s + quoteIdent(ownColumn) + u" FROM "_s + quoteIdent(ownTable)
                                + u" WHERE "_s + quoteIdent(ownColumn) + u" IS NOT NULL"_s);
    if (!rows) {
        *errors = db.errors();
        return std::nullopt;
    }
    QStringList out;
    for (const QVariantList &r : rows->rows)
        out.append(r.at(0).toString());
    return out;
}

} // namespace query
