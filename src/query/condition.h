#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A condition on the rows of one table, as the search dialog, the query
// builder, batch modification and the committee windows let a user put it
// together: a column chosen from the table's own columns, an operator from a
// fixed list and a value typed or picked, joined by further AND/OR clauses.
//
// Only toSql() turns it into SQL, and only from parts it controls: each
// column is checked against the table's columns and written quoted in the
// table's own spelling, each operator comes from the enum, and every value is
// a bound parameter, never part of the text. No code outside the database
// layer builds SQL from what a user typed; windows build a Condition.
//
//     query::Condition c = query::Condition::where(u"xm"_s, query::Operator::Like, u"张*"_s);
//     c.orWhere(u"xb"_s, query::Operator::Equal, u"女"_s);
//     const auto sql = c.toSql(db.columns(table));   // ("xm" LIKE ?1 ESCAPE '\' OR "xb" = ?2)
//     db.select(u"SELECT ... FROM "_s + quoteIdent(table) + u" WHERE "_s + sql->text, sql->binds);
//
// Clauses join flat, left to right, with the precedence of SQL: AND binds
// before OR, so "A OR B AND C" selects A OR (B AND C), as a clause list reads.
// The whole condition is one parenthesised expression, so it can be ANDed
// with other terms. A column that holds no value (NULL) satisfies no clause.
namespace query {

enum class Operator { Equal, Greater, GreaterOrEqual, Less, LessOrEqual, NotEqual, Like };

// The operators in the order the windows list them.
const QList<Operator> &operators();
// The list text of an operator: " = ", " > ", " >= ", " < ", " <= ", " <> ", " LIKE "
// (one blank on either side).
QString operatorText(Operator op);
// The operator of a list text; the blanks around it and the case of LIKE do
// not matter. No value for anything else.
std::optional<Operator> operatorFromText(const QString &text);

enum class Connector { And, Or };

// How a column's value is compared with the bound value.
enum class Comparison {
    AsStored,   // as the column holds it: numbers as numbers, text columns without case
    AsText,     // the value read as text, so "10" comes before "9" even in a number column
};

// Which wildcards a Like clause's value uses.
enum class Wildcards {
    Simple,   // "*", "?" and "[c]", as described under Clause
    Full,     // also "#", "[list]" and "[!list]" (data/wildcard.h), as the query builder takes them
};

// One comparison. For Like the value is a pattern in the program's wildcards:
// "*" stands for any run of characters (also none) and "?" for any one
// character; "[" + one character + "]" stands for that character itself (so
// "[*]" is a star); every other character, "%" and "_" included, stands for
// itself, letters matched without regard to case. The caller adds the
// wildcards its window asks for (value + "*" for "begins with",
// "*" + value + "*" for "contains"); without any, Like matches the whole value.
struct Clause
{
    Connector connector = Connector::And;   // how it joins the clauses before it; unused for the first
    QString column;
    Operator op = Operator::Equal;
    QVariant value;                         // bound as given (text, number, date text); AsText binds its text
    Comparison comparison = Comparison::AsStored;
    Wildcards wildcards = Wildcards::Simple;   // Like only

    bool operator==(const Clause &) const = default;
};

// SQL text with ?N placeholders and the values bound to them, in order.
struct BoundSql
{
    QString text;
    QVariantList binds;
};

class Condition
{
public:
    // No clause: every row.
    Condition() = default;
    static Condition where(const QString &column, Operator op, const QVariant &value,
                           Comparison comparison = Comparison::AsStored);

    Condition &andWhere(const QString &column, Operator op, const QVariant &value,
                        Comparison comparison = Comparison::AsStored);
    Condition &orWhere(const QString &column, Operator op, const QVariant &value,
                       Comparison comparison = Comparison::AsStored);
    Condition &add(const Clause &clause);

    bool isEmpty() const { return m_clauses.isEmpty(); }
    const QList<Clause> &clauses() const { return m_clauses; }

    // The condition as one parenthesised SQL expression over a table with
    // these columns, placeholders numbered from ?firstParameter. An empty
    // condition gives the text "1" (true) and no values. No value, with
    // *error set (DbErr::FieldNotFound naming the column), when a clause names
    // a column the table lacks; columns match without regard to case.
    std::optional<BoundSql> toSql(const QStringList &tableColumns, int firstParameter = 1,
                                  DbError *error = nullptr) const;

    bool operator==(const Condition &) const = default;

private:
    QList<Clause> m_clauses;
};

// The SQL LIKE pattern (escape character '\') of a pattern in the program's
// wildcards (see Clause).
QString likePattern(const QString &wildcards);
// The pattern in the program's wildcards that matches the text literally
// ("*", "?" and "[" written in brackets): literalPattern(t) + "*" is "begins with t".
QString literalPattern(const QString &text);

} // namespace query
