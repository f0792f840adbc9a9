/*
 * Derives export file and table names from a kind's database file, and copies chosen columns of a
 * batch table into another database file. The name helpers only build strings. exportTable creates
 * the target file, fills a RowCopy from the job and hands it to copyRows.
 */
#include "exchange/exportcore.h"

#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/tablecopy.h"
#include "exchange/handin.h"

using namespace Qt::StringLiterals;

QString kindFilePrefix(const QString &kindDbName)
{
    return getDBFile(kindDbName).left(5);
}

QString getExp(const QString &kindDbName, const QString &text)
{
    if (text.contains(u'.'))
        return text;
    // A kind whose file starts "xlss_" and the text "2007" give "xlss_2007.mdb"; "a.db" comes back
    // unchanged.
    return kindFilePrefix(kindDbName) + text + u".mdb"_s;
}

QString completeExportName(const QString &kindDbName, const QString &typed)
{
    QString name = typed;
    // The test ignores case, so "a.Mdb" stays as it is, while "a.txt" becomes "a.txt.mdb".
    if (!name.toUpper().contains(u".MDB"_s))
        name += u".mdb"_s;
    const QString code = getKindCode(kindDbName);
    const bool prefixed = code == u"XS"_s || code == u"XB"_s || code == u"ZS"_s || code == u"TS"_s;
    const QString prefix = kindFilePrefix(kindDbName);
    if (prefixed && !name.contains(prefix))
        name = prefix + name;
    return name;
}

ExportNames defaultExportNames(const QString &kindDbName, const QString &table)
{
    const QString base = baseName(getDBFile(kindDbName));
    return {base + u"ED.mdb"_s, base + u"ET"_s + table};
}

bool exportTable(const ExportJob &job, QList<DbError> *errors)
{
    if (errors)
        errors->clear();
    // The file is made before the column check, so an empty column list returns false after the
    // file exists, with errors left empty.
    if (!createDBFile(job.targetPath, errors))
        return false;
    if (job.columns.isEmpty())
        return false;
    RowCopy copy;
    copy.sourcePath = job.sourcePath;
    copy.sourceTable = job.sourceTable;
    copy.targetPath = job.targetPath;
    copy.targetTable = job.targetTable;
    copy.columns = job.columns;
    // In an append, skipKnownXh is set only when xh is among the chosen columns (matched without
    // case); a fresh export sets newTarget instead.
    if (job.append)
        copy.skipKnownXh = job.columns.contains(u"xh"_s, Qt::CaseInsensitive);
    else
        copy.newTarget = true;
    DbError error;
    if (!copyRows(copy, &error)) {
        // An error numbered 0 is not listed, so a failure can come back with errors empty.
        if (errors && error.number != 0)
            errors->append(error);
        return false;
    }
    return true;
}
