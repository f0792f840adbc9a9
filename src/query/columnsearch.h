#pragma once

#include "data/database.h"
#include "query/condition.h"

#include <QString>
#include <QStringList>

#include <optional>

// The one-column search of the entry windows: one column of the batch table
// compared with one value by one of the seven operators.
namespace query {

// The condition of a search: the column compared as text with the value
// (so "10" comes before "9"); for Like the column must begin with the value
// taken literally ("*", "?", "%" and "_" in it are no wildcards). A column
// that holds no value matches nothing, not even Like with an empty value.
Condition columnSearch(const QString &column, Operator op, const QString &value);

// The distinct values of a column of a table, as texts in the order the
// value list shows them (sortForList); a column without a value (NULL) gives
// no item. No value, with *error set, when the table or the column does not
// exist or the query fails.
std::optional<QStringList> distinctColumnValues(Database &db, const QString &table, const QString &column,
                                                DbError *error = nullptr);

// Sorts texts as the value list shows them: texts that begin with a Chinese
// character after the others, Chinese by pinyin, letters without regard to case.
void sortForList(QStringList &texts);

} // namespace query
