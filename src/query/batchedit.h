#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Batch modification of one column, without widgets: the values a column
// holds, the values a second column holds in the rows where the first has a
// chosen value, and the update setting that second column in those rows.
// Values travel as the window shows them; each column's own declared type
// converts them: a date is shown as "YYYY年MM月DD日" and bound in its stored
// ISO form, a number is bound as a whole number, text as text.
namespace query {

// The distinct non-empty values of a column, as shown, in the engine's order.
std::optional<QStringList> batchValues(Database &db, const QString &table, const QString &column,
                                       QList<DbError> *errors);

// The distinct non-empty values of `column` over the rows whose `whereColumn`
// equals the shown value `whereValue`.
std::optional<QStringList> batchValuesWhere(Database &db, const QString &table, const QString &column,
                                            const QString &whereColumn, const QString &whereValue,
                                            QList<DbError> *errors);

enum class BatchRefusal {
    None,
    Date,     // the value of a date column is no date: showInputError("R")
    Number,   // the value of a number column is no whole number: showInputError("N")
};

struct BatchUpdateResult
{
    bool ok = false;
    BatchRefusal refusal = BatchRefusal::None;
    qint64 changed = 0;
    QList<DbError> errors;
};

// In one transaction sets `column` to newValue in every row of the table at
// path whose `whereColumn` equals whereValue (both as shown).
BatchUpdateResult batchUpdate(const QString &path, const QString &table, const QString &whereColumn,
                              const QString &whereValue, const QString &column, const QString &newValue);

} // namespace query
