#pragma once

#include "data/database.h"
#include "data/kinddb.h"
#include "query/condition.h"

#include <QString>

#include <optional>

// Copies batch tables and their rows, within one database file or between two.
//
// Between two files the target file is opened and the source file attached
// to it by bound path, and all the work is one transaction over both files
// (both use a rollback journal, so the commit is atomic across them). A file
// is never attached to itself: when both paths name one file the copy runs on
// that file alone. Columns are always named and matched by name (without
// regard to case), never by position, so tables whose columns stand in
// another order copy correctly.

// Makes targetTable in the file at targetPath with the columns of sourceTable
// in the file at sourcePath (types, sizes, required flags as batchColumns reads
// them) and its unique index on xh, with no rows. False, with *error set and
// nothing made, when a file cannot be opened, the source table is missing, the
// target name is not a plain name or the target table exists.
bool makeTableLike(const QString &sourcePath, const QString &sourceTable, const QString &targetPath,
                   const QString &targetTable, DbError *error = nullptr);

// What copyRows copies.
struct RowCopy
{
    QString sourcePath;
    QString sourceTable;
    QString targetPath;
    QString targetTable;
    // The source rows to copy; an empty condition copies them all. Its columns
    // are checked against the source table.
    query::Condition condition;
    // A move: the copied rows leave the source table in the same transaction.
    bool removeFromSource = false;
    // Make the target table like the source first when the target file lacks it.
    bool makeTarget = false;
    // The target table must not exist yet: it is made here (DbErr::TableExists otherwise).
    bool newTarget = false;
    // The index on xh of a target table made here (a new table without xh
    // among its columns then fails whole, unless it gets none).
    XhIndex xhIndex = XhIndex::Unique;
    // The columns to copy, by name in the source, in this order; empty: every
    // column of the source table.
    QStringList columns;
    // Every row of the target table is deleted first, in the same transaction.
    bool replaceRows = false;
    // Source rows whose xh the target table already holds are left out (the
    // target's own comparison of xh decides); every other row must go in.
    bool skipKnownXh = false;
    // Only source rows whose xh is one of these are copied (as the source's xh
    // column compares them), in addition to the condition. Any number of
    // students: a temporary table holds them, not a chain of clauses.
    std::optional<QStringList> onlyXh;
    // The source is a file from elsewhere: attached as Database::Foreign (the
    // file alone, read only), so a move cannot take rows out of it.
    bool foreignSource = false;
};

// The ORDER BY terms (each prefixed "alias.") that read a table's rows in the
// order they were stored: the rowid, or for a table made WITHOUT ROWID, which
// has none, its primary key. The schema is "main" or an attached file's alias.
QString storedOrder(Database &db, const QString &schema, const QString &table, const QString &alias);

// Copies the rows and returns how many were copied. Every copied column of the
// source table must have a column of the same name in the target (a column
// only the target has gets its default); otherwise nothing is copied and
// *error names the column (DbErr::FieldNotFound), so that no value is lost
// unseen. Any failure (a duplicate xh, a value the target refuses, a lock)
// leaves both files exactly as they were and gives no value.
std::optional<qint64> copyRows(const RowCopy &copy, DbError *error = nullptr);
