/*
 * Holds one result row as a map from lower-cased column names to values, so every lookup ignores
 * case. The constructor copies names and values in pairs, stopping at the shorter list. value and
 * text treat a missing column, a NULL value and an invalid value alike as no value, while part
 * tells a missing column apart from a NULL one.
 */
#include "print/kit/pagerecord.h"

#include "data/database.h"

PageRecord::PageRecord(const DbRows &rows, qsizetype row)
{
    // An out-of-range row leaves the record empty.
    if (row < 0 || row >= rows.rows.size())
        return;
    const QVariantList &values = rows.rows.at(row);
    for (qsizetype i = 0; i < rows.columns.size() && i < values.size(); ++i)
        set(rows.columns.at(i), values.at(i));
}

void PageRecord::set(const QString &column, const QVariant &value)
{
    // Names that differ only in case share one entry, so the later value replaces the earlier.
    m_values.insert(column.toLower(), value);
}

bool PageRecord::hasColumn(const QString &column) const
{
    return m_values.contains(column.toLower());
}

std::optional<QVariant> PageRecord::value(const QString &column) const
{
    const auto it = m_values.constFind(column.toLower());
    if (it == m_values.constEnd() || it->isNull() || !it->isValid())
        return std::nullopt;
    return *it;
}

std::optional<QString> PageRecord::text(const QString &column) const
{
    const auto v = value(column);
    if (!v)
        return std::nullopt;
    return v->toString();
}

std::optional<QString> PageRecord::part(const QString &column) const
{
    const auto it = m_values.constFind(column.toLower());
    if (it == m_values.constEnd())
        return std::nullopt;
    if (it->isNull() || !it->isValid())
        return QString();
    return it->toString();
}
