#pragma once

#include "data/database.h"
#include "data/programfolder.h"
#include "exchange/foldercopy.h"
#include "exchange/importsource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The import of handed-in data into a kind database: a new "HZ_" table with
// its memo folders, or an append to an existing table with its report and the
// merge of the memo files. No windows: values and a status.

// The file-list pattern of a kind ("xlss*.mdb"); empty for an unknown kind.
QString kindFilePattern(const QString &kindDbName);
// Whether a file name fits a pattern of that form, without regard to case.
bool fitsPattern(const QString &fileName, const QString &pattern);

// The name of a table made from handed-in data: "HZ_" and the name as typed.
QString importTableName(const QString &typed);

// The append's column test: the same names (without case) in the same order.
bool sameColumns(const QStringList &source, const QStringList &target);

// Makes table importTableName(typed) in the kind database with every column and
// row of the source table (an index on xh that allows a number twice), in one transaction, then copies the
// memo files of every batch folder of the source's data/ folder into the new
// table's memo folders (sub-folders in name order), making the memo folders
// that are missing. False with *errors when the table was not made (a name
// that is not a plain name, a table of that name, a source that cannot be
// read); then no memo file is copied. *memos, when given, tells what the memo
// copy left out and where it stopped.
bool importNewTable(const ProgramFolder &folder, ImportSource &source, const QString &sourceTable,
                    const QString &kindDbName, const QString &typed, QList<DbError> *errors,
                    FolderCopyReport *memos = nullptr);

// The memo copies of a new table (part of importNewTable): each memo kind is
// copied even when the one before it stopped; the report keeps the first stop.
FolderCopyReport copyNewTableMemos(const ProgramFolder &folder, const QString &sourceFolder, const QString &newTable);

// One row of the append's report: xh, xm, xb (NULL as an empty text).
using ReportRow = QStringList;

struct AppendReport
{
    QList<ReportRow> known;        // source rows whose xh the target holds
    QList<ReportRow> knownTarget;  // the first target row of each, beside known
    QList<ReportRow> fresh;        // source rows to be inserted
};

struct AppendResult
{
    enum Status { Done, NoRows, Failed };
    Status status = Failed;
    QList<DbError> errors;
    AppendReport report;
    qint64 inserted = 0;
    // Done: what the merge of the memo files left out, and where it stopped;
    // memoError is then the box that says so ("数据已追加，但备注文件 … 没有复制").
    FolderCopyReport memos;
    QString memoError;
};

// Appends the source rows whose xh the target table does not hold, all in one
// transaction (a row the target refuses fails the whole append: nothing is
// inserted), then merges the source folder's data/ into the program's data/,
// leaving alone the existing memo files of the students whose rows were left
// out. The append is Done once its rows are in, whatever the merge did.
// progress(done, total) is called while the rows are compared.
AppendResult appendRows(const ProgramFolder &folder, ImportSource &source, const QString &sourceTable,
                        const QString &kindDbName, const QString &targetTable,
                        const std::function<void(int done, int total)> &progress = {});
