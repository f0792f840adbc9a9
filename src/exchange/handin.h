#pragma once

#include "data/database.h"
#include "data/programfolder.h"
#include "exchange/foldercopy.h"

#include <QList>
#include <QString>

#include <optional>

// The hand-in package: one batch table of a kind copied into
// 上缴数据/<base name>ED.MDB as table <base name>ET (all columns, unique index
// on xh), with the batch's memo folders under 上缴数据/data/.

// The file name of a kind database up to its first ".": xlss_db.mdb -> xlss_db.
QString baseName(const QString &dbFile);

struct HandInPackage
{
    QString folder;   // <program folder>/上缴数据
    QString file;     // folder/<base name>ED.MDB
    QString table;    // <base name>ET
};

// The package of a kind database name; empty texts for an unknown kind.
HandInPackage handInPackage(const ProgramFolder &folder, const QString &kindDbName);

// Which memo files of one student the program's own memo folders hold.
struct PresenceRow
{
    QString xh;
    bool results = false;
    bool resolution = false;
    std::optional<bool> abstract;   // academic doctors only
};

// The presence of the memo files of these students of a batch table in the
// program folder's data/ (names compared without case).
QList<PresenceRow> memoPresence(const ProgramFolder &folder, const QString &kindDbName, const QString &table,
                                const QStringList &students);

struct HandInResult
{
    enum Status { Done, NoRows, Failed };
    Status status = Failed;
    QList<DbError> errors;      // the engine's errors of a failure (none for a file failure)
    QList<PresenceRow> rows;    // Done: one row per student in table order
    FolderCopyReport memos;     // what the memo copy left out, and where it stopped
    QString memoError;          // Failed at the memo copy: the box naming the file
};

// Writes the package of the batch table of the kind: the package table's rows
// replaced by the batch's in one transaction (made with its index when
// missing), then the memo folders merged into the package. A failure leaves
// the package table as it was. Memo folders and files are looked up without
// regard to case, each folder listed once.
HandInResult writeHandIn(const ProgramFolder &folder, const QString &kindDbName, const QString &table);
