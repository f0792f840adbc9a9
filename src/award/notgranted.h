#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The students whom the degree committee does not grant a degree. They are
// kept in the not-granted database database/unReg_DB.mdb, one table per kind
// ("un" and the stem of the kind's database file: unxlss … untdbs), over all
// years, and moved there out of a batch table and back into one. A move is
// one transaction over both files: a student is never lost and never in
// both places.

// The not-granted table of a kind database name (exact comparison); empty for any other text.
QString notGrantedTable(const QString &dbKind);
// database/unReg_DB.mdb under the program folder.
QString notGrantedDbPath(const ProgramFolder &folder);

// (xh, xm) of every student of a table, in xh order. No value (with the
// engine's errors) when the file or the table cannot be read.
std::optional<QList<QPair<QString, QString>>> studentsOf(const QString &dbPath, const QString &table,
                                                         QList<DbError> *errors = nullptr);

// How a move ended.
struct StudentMove
{
    enum Outcome {
        Moved,            // copied and deleted, committed
        AlreadyThere,     // refused: these student numbers are in the target table; nothing moved
        Failed,           // refused by the engine or the files; nothing moved
    };
    Outcome outcome = Failed;
    qint64 moved = 0;
    QStringList alreadyThere;   // AlreadyThere: as the target table holds them
    QList<DbError> errors;      // Failed
};

// Moves the student out of the batch table of the kind database file dbFile
// into the kind's not-granted table. The first move creates the not-granted
// database, the first move of a kind its table with the batch table's
// columns and the unique index on xh.
StudentMove moveOut(const ProgramFolder &folder, const QString &dbKind, const QString &dbFile,
                    const QString &batchTable, const QString &xh);

// Moves the students out of the kind's not-granted table into the batch table.
StudentMove moveIn(const ProgramFolder &folder, const QString &dbKind, const QString &dbFile,
                   const QString &batchTable, const QStringList &xh);
