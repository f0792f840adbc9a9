#pragma once

#include "data/database.h"
#include "data/messenger.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AppState;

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

    bool operator==(const BatchColumn &) const = default;
};

// The declared SQL type of a dictionary type letter (empty for an unknown
// letter) or of a column type, and back.
QString declaredType(const QString &typeLetter, int size);
QString declaredType(ColumnType type, int size);
ColumnType columnTypeOf(const QString &declared);
// The columns of a batch table, in their order, from the table's own
// definition; the schema is "main" (when empty) or an attached file's alias.
QList<BatchColumn> batchColumns(Database &db, const QString &table, const QString &schema = QString());

// The one definition of a batch table's column: declared type, NOT NULL and
// the checks named with the DbCheck prefixes. batchColumns of a table made
// from these definitions gives the same columns back.
QString batchColumnDefinition(const BatchColumn &column);
// The index a batch table gets on xh: unique (a batch table), one that allows
// a number twice (tables of handed-in data may hold one twice, and their
// students are still looked up one by one), or none.
enum class XhIndex { Unique, NonUnique, None };

// Creates a batch table with these columns and its index on xh in the schema
// ("main" when empty, or an attached file's alias), within whatever
// transaction the caller holds. False with the engine's errors on db; a name
// that is not a plain name is refused (DbErr::InvalidName).
bool createBatchTable(Database &db, const QString &table, const QList<BatchColumn> &columns,
                      const QString &schema = QString(), XhIndex xhIndex = XhIndex::Unique);

// The path of a kind database file in database/ of the program folder. The
// file name comes from the settings file or the kind list; one that names a
// folder (a separator, "..") or is empty gives an empty path, so no database
// outside database/ is ever read or written.
QString kindDbPath(const ProgramFolder &folder, const QString &dbFile);
// The current kind database: gDBFile of the state.
QString kindDbPath(const AppState &state);

// Creates an empty kind database file at the path when none exists; an
// existing file is left untouched. False (with the engine's errors) when it
// cannot be created.
bool createDBFile(const QString &path, QList<DbError> *errors = nullptr);

// Creates a batch table in the kind database at dbPath from the kind's rows of
// the field dictionary (dbtype order), with a unique index on xh. False when
// the kind has no rows (no message), the table name is not a plain name
// (isPlainName; DbErr::InvalidName, nothing touched) or the engine refused (one
// "出错信息" box per error). A failed call leaves no partial table.
bool createTable(const ProgramFolder &folder, Messenger &msg, const QString &dbPath,
                 const QString &table, const QString &kindCode);

// The ordinary tables of a database file, never SQLite's own, in a stable
// order. Nothing for a missing path; for a file that is not a database the
// box "不可识别的数据库格式。" titled "错误信息", for a damaged file or one that
// needs recovery a box of the same title naming it; other failures are silent.
// The mode is ReadOnly for the program's own files, Foreign for any other.
QStringList tableNames(const QString &path, Messenger &msg, Database::Mode mode = Database::ReadOnly);

// How a file that a user picked is opened for reading: ReadOnly (recovered
// after a crash) when it is one of the program's own database files, in its
// database/ folder; Foreign (the file alone, never written) for any other.
Database::Mode readModeFor(const ProgramFolder &folder, const QString &path);

// Compacts the database in place when target equals source, otherwise writes
// a compacted copy to target. Failures are silent; the database is never lost.
void compactDB(const QString &source, const QString &target);

// One critical box titled "出错信息" per error: "错误号：" number, CR, description
// (the boxes of the record routines and table management).
void showDbErrors(Messenger &msg, const QList<DbError> &errors);
// One box per error in the form of the maintenance and exchange windows:
// "Error number: " number, CR (no line feed), description. The icon and title
// are the window's (no icon and the program's title, or the critical icon
// and "错误信息"); an OK button. Nothing is shown for an empty list.
void showEngineErrors(Messenger &msg, const QList<DbError> &errors, Messenger::Icon icon = Messenger::NoIcon,
                      const QString &title = QString());
