#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>
#include <QStringList>

class Messenger;

// Kind database files and batch tables.
//
// Column types of a batch table are declared so that the table's own
// definition tells them apart (and SQLite gives each the right affinity):
//   C text  -> VARCHAR(size) COLLATE NOCASE, length checked in characters
//   N 16-bit whole number -> SMALLINT, checked -32768..32767
//   R date  -> DATETEXT, an ISO date YYYY-MM-DD (a real day of the calendar)
//   M memo  -> LONGTEXT
// A text column whose dictionary size is missing or above 255 gets 255.
// A required column is NOT NULL and (text kinds) not ''. Refused values are
// reported with the DbCheck constraint-name prefixes of database.h. The unique
// index on xh is named "<table>_xh_ind", so batch tables of one file never clash.

enum class ColumnType { Text, Integer, Date, Memo };

struct BatchColumn
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;          // text columns
    bool required = false;
};

// The declared SQL type of a dictionary type letter, and back.
QString declaredType(const QString &typeLetter, int size);
ColumnType columnTypeOf(const QString &declared);
// The columns of a batch table, in their order, from the table's own definition.
QList<BatchColumn> batchColumns(Database &db, const QString &table);

// Creates an empty kind database file at the path when none exists; an
// existing file is left untouched. False (with the engine's errors) when it
// cannot be created.
bool createDBFile(const QString &path, QList<DbError> *errors = nullptr);

// Creates a batch table in the kind database at dbPath from the kind's rows of
// the field dictionary (dbtype order), with a unique index on xh. False when
// the kind has no rows (no message) or the engine refused (one "出错信息" box per
// error). A failed call leaves no partial table.
bool createTable(const ProgramFolder &folder, Messenger &msg, const QString &dbPath,
                 const QString &table, const QString &kindCode);

// The ordinary tables of a database file, never SQLite's own, in a stable
// order. Nothing for a missing path; for a file that is not a database the
// box "不可识别的数据库格式。" titled "错误信息", for a damaged file or one that
// needs recovery a box of the same title naming it; other failures are silent.
QStringList tableNames(const QString &path, Messenger &msg);

// Compacts the database in place when target equals source, otherwise writes
// a compacted copy to target. Failures are silent; the database is never lost.
void compactDB(const QString &source, const QString &target);

// One critical box titled "出错信息" per error: "错误号：" number, CR, description.
void showDbErrors(Messenger &msg, const QList<DbError> &errors);
