#pragma once

#include "data/database.h"
#include "data/records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class ImportSource;
#include <optional>

// The browse tab of the import: the students of a handed-in table with the
// presence of their memo files in the package, and the write-back of the
// corrected descriptive columns.

// The seven columns shown after xh for a kind (name, supervisor, title,
// faculty, speciality, discipline, unit); empty for the kinds without them.
QStringList browseColumns(const QString &kindDbName);

// The memo file names (lower case) found in the direct sub-folders of the
// package's data/chengguo, data/jueyi and data/lunwen beside a source file.
struct PackageMemos
{
    QSet<QString> results;
    QSet<QString> resolutions;
    QSet<QString> abstracts;
};
PackageMemos readPackageMemos(const QString &sourceFolder);

// One row of the browse list: its twelve cells, " 1" (running number), xh,
// the seven columns, then "有"/"没有" for results, resolution and abstract
// (academic doctors only; "没有" for other kinds); and the rowid of the record
// it shows (none for a table without rowids), which a write-back uses, since a
// merged table may hold a student number twice.
struct BrowseRow
{
    QStringList cells;
    std::optional<qint64> rowid;
};

// The rows of the browse list, ordered by xh. Empty when the file or table
// cannot be read or the kind has no columns; then *errors, when given, holds
// why (empty when the kind has no columns). *readFrom, when given, gets the
// stamp of the source file (its identity, size and modification time) as it
// was read, for updateRows.
QList<BrowseRow> browseRows(ImportSource &source, const QString &table, const QString &kindDbName,
                            FileStamp *readFrom = nullptr, QList<DbError> *errors = nullptr);

// The sort order of two cells: as numbers when both read as numbers,
// otherwise as text. Negative, 0 or positive.
int compareCells(const QString &a, const QString &b);

// Writes grid columns 2 to 8 of each row into the record the row came from
// (its rowid, while that record still holds the row's xh of column 1; a row
// without a rowid: the one record of its xh), in one transaction. Rows that
// match no record are passed over and only changed values are written. A
// refused value fails the whole write: nothing is written and *errors holds
// the engine's errors.
// The file is written only while it is the one the grid was read from: a file
// that was not closed cleanly is refused before it is opened for writing
// (uncleanRefusal), and one whose stamp differs from *readFrom is refused
// with "文件已被修改，请重新浏览。" (DbErr::FileChanged). After a write,
// *readFrom is the stamp of the file as written, which the grid now shows.
bool updateRows(const QString &sourcePath, const QString &table, const QString &kindDbName,
                const QList<BrowseRow> &gridRows, FileStamp *readFrom, QList<DbError> *errors);
