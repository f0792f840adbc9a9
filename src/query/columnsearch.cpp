/*
 * Builds the one-column search condition and the sorted list of a column's distinct values for the
 * entry windows. columnSearch makes a Like value literal, appends "*" and compares as text.
 * distinctColumnValues reads every value as text and hands the list to sortForList, which orders
 * it for display.
 */
#include "query/columnsearch.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace query {

Condition columnSearch(const QString &column, Operator op, const QString &value)
{
    // For example "a*b" becomes "a[*]b*", so its own star matches only a star and the added one
    // means "begins with".
    const QString bound = op == Operator::Like ? literalPattern(value) + u'*' : value;
    return Condition::where(column, op, bound, Comparison::AsText);
}

void sortForList(QStringList &texts)
{
    // Chinese-locale collator, case-insensitive with numeric mode off, so "10" sorts before "9".
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // Texts that begin with a Chinese character come after the others, as
    // the office's lists always showed them; each group in the collator's order.
    const auto chinese = [](const QString &t) {
        // A leading surrogate pair is combined into one code point before its script is read, so
        // Han characters outside the basic plane count too; an empty text is never Chinese.
        return !t.isEmpty() && QChar::script(t.at(0).isHighSurrogate() && t.size() > 1
                                                 ? QChar::surrogateToUcs4(t.at(0), t.at(1))
                                                 : t.at(0).unicode())
                                   == QChar::Script_Han;
    };
    // A stable sort keeps texts that the collator calls equal in the order they were read.
    std::stable_sort(texts.begin(), texts.end(), [&](const QString &a, const QString &b) {
        const bool ca = chinese(a), cb = chinese(b);
        // When only one of the two is Chinese, a comes first exactly when b is the Chinese one.
        if (ca != cb)
            return cb;
        return collator.compare(a, b) < 0;
    });
}

std::optional<QStringList> distinctColumnValues(Database &db, const QString &table, const QString &column,
                                                DbError *error)
{
    const auto fail = [&](const DbError &e) -> std::optional<QStringList> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    const QStringList columns = db.columns(table);
    if (columns.isEmpty())
        return fail({DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)});
    // The column as the table spells it; nothing else reaches the SQL text.
    const auto at = std::find_if(columns.cbegin(), columns.cend(), [&column](const QString &c) {
        return c.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (at == columns.cend())
        return fail({DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, column)});
    const QString col = quoteIdent(*at);
    QStringList values;
    // The CAST makes every value come back as text, whatever the column's type.
    DbQuery q(db, u"SELECT DISTINCT CAST("_s + col + u" AS TEXT) FROM "_s + quoteIdent(table) + u" WHERE "_s + col
                      + u" IS NOT NULL"_s);
    while (q.next())
        values.append(q.text(0));
    // Checked after the loop, so a failure while reading discards the partial list.
    if (q.failed() || !q.isValid())
        return fail(db.lastError());
    sortForList(values);
    if (error)
        *error = {};
    return values;
}

} // namespace query
