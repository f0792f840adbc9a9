#pragma once

#include "data/database.h"
#include "query/condition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The query builder's statements, without widgets: the first condition and
// the clause list as the window holds them, turned into a Condition by the
// columns' type letters, and the select, delete and value-list statements
// over one table of one file. Names come from the file's own table list and
// the table's own column list; every value is bound.
namespace query {

// What a first condition is built for: a run looks for the value anywhere in
// a text column under LIKE ("*" + value + "*"); a delete and every clause
// take the value exactly as typed.
enum class Use { Run, Delete };

// One comparison as the window keeps it: the column's name, the operator, the
// value as typed and the column's type letter (C, N, R, M or empty).
struct QueryClause
{
    Connector connector = Connector::And;
    QString column;
    Operator op = Operator::Equal;
    QString value;
    QString type;

    bool operator==(const QueryClause &) const = default;
};

// The clause list's line: " AND " or " OR ", the column, a blank, the
// operator, a blank and the value's literal form: 'text', a number as typed,
// Format('date'), nothing for a memo or untyped column.
QString clauseLine(const QueryClause &clause);

enum class BuildFailure {
    None,
    DateValue,       // a date column's value is no date: showInputError("R")
    NumberValue,     // a number column's value is no whole number: showInputError("N")
    NoType,          // a memo or untyped column has no literal: refused like a malformed statement
    MissingColumn,   // a clause names a column the table lacks
};

struct BuiltCondition
{
    Condition condition;
    BuildFailure failure = BuildFailure::None;
    QString column;   // the column that failed

    bool ok() const { return failure == BuildFailure::None; }
};

// first AND/OR clauses..., joined flat (AND before OR). Values are converted by
// the type letter: C text (LIKE with the full wildcards), N a whole number,
// R a date bound in its stored ISO form.
BuiltCondition buildCondition(const QueryClause &first, const QList<QueryClause> &clauses, Use use,
                              const QStringList &tableColumns);

// The engine-style error of a failed build (NoType, MissingColumn).
DbError buildError(const BuiltCondition &built);

// The rows a run shows and a delete removes: the file, the table and the
// WHERE text with its bound values, as the run used them.
struct ShownPredicate
{
    QString path;
    QString table;
    BoundSql where;

    bool operator==(const ShownPredicate &) const = default;
};

// SELECT of the shown columns (all when empty) of the table, ordered by
// sortColumn when it is not empty. No value, with *error, when the table or a
// column is not the table's own.
std::optional<BoundSql> selectSql(Database &db, const QString &table, const QStringList &shownColumns,
                                  const BoundSql &where, const QString &sortColumn, bool descending,
                                  DbError *error);

// Deletes from the file exactly the rows of the predicate, in one
// transaction. The number of rows deleted, or no value with *errors.
std::optional<qint64> deleteRows(const ShownPredicate &predicate, QList<DbError> *errors);

// The distinct values of one column of a table, as text, in the engine's
// order; NULL left out. No value, with *errors, when the statement fails.
std::optional<QStringList> distinctValues(Database &db, const QString &table, const QString &column,
                                          QList<DbError> *errors);

} // namespace query
