/*
 * Derives a batch's year and half from the last six characters of a batch table name, and reads
 * chosen columns for one student at a time through a single prepared statement that is rebound to
 * each student number.
 */
#include "print/committee/committeepages.h"

#include "data/appstate.h"
#include "print/committee/decisioncore.h"

using namespace Qt::StringLiterals;

QString batchYear(const QString &table)
{
    // Example: "xs_202401" gives right(6) "202401", then "2024".
    return table.right(6).left(4);
}

QString batchHalf(const QString &table, const QString &first, const QString &second)
{
    // Example: for "202401", mid(4, 2) is "01", so the first word is returned; "202402" returns
    // the second.
    return table.right(6).mid(4, 2) == u"01"_s ? first : second;
}

StudentLookup::StudentLookup(const AppState &state, const QStringList &columns, const QString &orderBy)
{
    const QString path = kindDatabasePath(state);
    const QString &table = state.gTable;
    if (path.isEmpty() || !isPlainName(table) || !m_db.open(path, Database::ReadOnly))
        return;
    QStringList present = m_db.columns(table);
    for (QString &p : present)
        p = p.toLower();
    QStringList select;
    for (const QString &col : columns)
        select.append(!col.isEmpty() && present.contains(col.toLower()) ? quoteIdent(col) : u"NULL"_s);
    const bool ordered = !orderBy.isEmpty() && present.contains(orderBy.toLower());
    m_query.emplace(m_db, u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + quoteIdent(table)
                              + u" WHERE xh = ?1"_s + (ordered ? u" ORDER BY "_s + quoteIdent(orderBy) : QString()));
}

bool StudentLookup::find(const QString &xh)
{
    return m_query && m_query->rebind({xh}) && m_query->next();
}

QString StudentLookup::text(int i) const
{
    return m_query ? m_query->text(i) : QString();
}
