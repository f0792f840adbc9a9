#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The export of chosen columns of a batch table into a table of another
// database file. No windows: values and a status.

// The file prefix of a kind: the first five characters of its database file
// ("xlss_"); empty for an unknown kind.
QString kindFilePrefix(const QString &kindDbName);

// The target file name for a text: unchanged when it holds a "."; otherwise
// the kind's prefix, the text and ".mdb".
QString getExp(const QString &kindDbName, const QString &text);

// The typed file name completed: ".mdb" appended when its upper case holds no
// ".MDB"; then, for the four master-like kinds (XS, XB, ZS, TS), the kind's
// prefix put in front when the name does not hold it (case counts). The two
// other doctor kinds get no prefix.
QString completeExportName(const QString &kindDbName, const QString &typed);

// The default names of a chosen source table: file base name + "ED.mdb",
// table base name + "ET" + table.
struct ExportNames
{
    QString file;
    QString table;
};
ExportNames defaultExportNames(const QString &kindDbName, const QString &table);

struct ExportJob
{
    QString sourcePath;     // the kind database file
    QString sourceTable;
    QStringList columns;    // the chosen columns, in source order
    QString targetPath;     // the target file (created empty when missing)
    QString targetTable;    // a plain name
    bool append = false;    // append to the existing table instead of making it
};

// Runs the export. The target file is created when missing (it stays even when
// the rest fails). A new table is made with the chosen columns, their rows and
// the unique index on xh in one transaction: without xh among the columns,
// nothing but the empty file is left. An append adds the rows whose xh the
// target does not hold, all or none. False with *errors (empty for a failure
// without an engine error, such as no column chosen).
bool exportTable(const ExportJob &job, QList<DbError> *errors);
