/*
 * Turns a Condition's clause list into one parenthesised SQL expression with numbered
 * placeholders. Operators map to fixed SQL text through sqlOperator, and columns are resolved
 * against the table's own column list. Values go into binds in the same order as their
 * placeholders. Like values are converted from the program's wildcards by likePattern, or passed
 * whole to wildmatch when the clause uses Full wildcards. literalPattern is the opposite step: it
 * protects the wildcard characters in literal text before a pattern is built.
 */
#include "query/condition.h"

using namespace Qt::StringLiterals;

namespace query {

namespace {

// The SQL operator of each Operator; never text from outside.
QString sqlOperator(Operator op)
{
    // Every enum value has a case; the return after the switch covers only a value outside the
    // enum.
    switch (op) {
    case Operator::Equal:
        return u"="_s;
    case Operator::Greater:
        return u">"_s;
    case Operator::GreaterOrEqual:
        return u">="_s;
    case Operator::Less:
        return u"<"_s;
    case Operator::LessOrEqual:
        return u"<="_s;
    case Operator::NotEqual:
        return u"<>"_s;
    case Operator::Like:
        return u"LIKE"_s;
    }
    return u"="_s;
}

} // namespace

const QList<Operator> &operators()
{
    // A static local built on the first call; the order is both the windows' list order and the
    // order operatorFromText tries.
    static const QList<Operator> list = {Operator::Equal,     Operator::Greater,     Operator::GreaterOrEqual,
                                         Operator::Less,      Operator::LessOrEqual, Operator::NotEqual,
                                         Operator::Like};
    return list;
}

QString operatorText(Operator op)
{
    // For example Like gives " LIKE ".
    return u' ' + sqlOperator(op) + u' ';
}

std::optional<Operator> operatorFromText(const QString &text)
{
    // Compared whole against each operator's SQL text, so " like " matches Like and ">=" never
    // matches ">".
    const QString t = text.trimmed();
    for (const Operator op : operators())
        if (t.compare(sqlOperator(op), Qt::CaseInsensitive) == 0)
            return op;
    return std::nullopt;
}

QString likePattern(const QString &wildcards)
{
    QString out;
    out.reserve(wildcards.size() + 4);
    const qsizetype n = wildcards.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = wildcards.at(i);
        // Only "[", one character and "]" count as a bracketed literal; "[ab]" or a trailing "[x"
        // falls to the last branch and is copied as written. For example "[*]x?" becomes "*x_".
        if (c == u'[' && i + 2 < n && wildcards.at(i + 2) == u']') {
            // One character in brackets stands for itself.
            const QChar lit = wildcards.at(i + 1);
            // LIKE's own special characters (backslash, "%" and "_") get a backslash so that
            // ESCAPE '\' reads them literally.
            if (lit == u'\\' || lit == u'%' || lit == u'_')
                out += u'\\';
            out += lit;
            i += 2;
        } else if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else {
            if (c == u'\\' || c == u'%' || c == u'_')
                out += u'\\';
            out += c;
        }
    }
    return out;
}

QString literalPattern(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        // For example "50%?" becomes "50%[?]"; "%" and "_" are left as they are because
        // likePattern escapes them later.
        if (c == u'*' || c == u'?' || c == u'[')
            out += u'[' + QString(c) + u']';
        else
            out += c;
    }
    return out;
}

Condition Condition::where(const QString &column, Operator op, const QVariant &value, Comparison comparison)
{
    Condition c;
    // The first clause's And connector is stored but never written, since toSql adds connectors
    // only from the second clause on.
    c.add({Connector::And, column, op, value, comparison});
    return c;
}

Condition &Condition::andWhere(const QString &column, Operator op, const QVariant &value, Comparison comparison)
{
    return add({Connector::And, column, op, value, comparison});
}

Condition &Condition::orWhere(const QString &column, Operator op, const QVariant &value, Comparison comparison)
{
    return add({Connector::Or, column, op, value, comparison});
}

Condition &Condition::add(const Clause &clause)
{
    m_clauses.append(clause);
    return *this;
}

std::optional<BoundSql> Condition::toSql(const QStringList &tableColumns, int firstParameter, DbError *error) const
{
    BoundSql sql;
    // In this case *error is left untouched.
    if (m_clauses.isEmpty()) {
        sql.text = u"1"_s;
        return sql;
    }
    QString text = u"("_s;
    // Numbering starts at firstParameter so the expression can follow other bound terms;
    // firstParameter 3 with two clauses gives ?3 and ?4.
    int parameter = firstParameter;
    for (qsizetype i = 0; i < m_clauses.size(); ++i) {
        const Clause &c = m_clauses.at(i);
        // The column as the table spells it, or no SQL at all.
        qsizetype at = -1;
        for (qsizetype k = 0; k < tableColumns.size(); ++k)
            if (tableColumns.at(k).compare(c.column, Qt::CaseInsensitive) == 0) {
                at = k;
                break;
            }
        if (at < 0) {
            if (error)
                *error = {DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, c.column)};
            return std::nullopt;
        }
        if (i > 0)
            text += c.connector == Connector::And ? u" AND "_s : u" OR "_s;
        QString column = quoteIdent(tableColumns.at(at));
        QVariant value = c.value;
        if (c.comparison == Comparison::AsText) {
            // CAST keeps the column's collation, so text columns still compare without case.
            column = u"CAST("_s + column + u" AS TEXT)"_s;
            // AsText binds the value's text; a null stays null, so it still matches nothing.
            value = c.value.isNull() ? QVariant() : QVariant(c.value.toString());
        }
        const QString placeholder = u'?' + QString::number(parameter++);
        // Full wildcards skip likePattern: wildmatch gets the pattern as typed first and the
        // column second.
        if (c.op == Operator::Like && c.wildcards == Wildcards::Full) {
            // The pattern function of the data layer, given the bound pattern as typed.
            text += u"wildmatch("_s + placeholder + u", "_s + column + u')';
            value = c.value.isNull() ? QVariant() : QVariant(c.value.toString());
        } else if (c.op == Operator::Like) {
            text += column + u" LIKE "_s + placeholder + u" ESCAPE '\\'"_s;
            // For example "张*" is bound as "张%".
            value = c.value.isNull() ? QVariant() : QVariant(likePattern(c.value.toString()));
        } else {
            text += column + u' ' + sqlOperator(c.op) + u' ' + placeholder;
        }
        // One bind per clause, in clause order, so binds[i] belongs to placeholder
        // ?(firstParameter + i).
        sql.binds.append(value);
    }
    sql.text = text + u')';
    if (error)
        *error = {};
    return sql;
}

} // namespace query
