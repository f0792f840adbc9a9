#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct DbRows;

// The student's row that a page prints from (the print window's current
// record). Columns are found without regard to letter case. A column the row
// lacks, a NULL value, or no row at all reads as no value: the page then
// leaves that value out.
class PageRecord
{
public:
    PageRecord() = default;
    // Row `row` of a result; an empty record when there is no such row.
    explicit PageRecord(const DbRows &rows, qsizetype row = 0);

    void set(const QString &column, const QVariant &value);
    bool isEmpty() const { return m_values.isEmpty(); }

    // Whether the row has the column at all (its value may be NULL).
    bool hasColumn(const QString &column) const;
    std::optional<QVariant> value(const QString &column) const;
    // The value as text (dates and numbers as stored).
    std::optional<QString> text(const QString &column) const;
    // The value as a part of a joined text (the footer's number and name): a
    // NULL value is empty text; no value only when the row lacks the column
    // or there is no row.
    std::optional<QString> part(const QString &column) const;

private:
    QHash<QString, QVariant> m_values;   // by lower-case column name
};
