/*
 * Imports handed-in data into a kind database without any window. importNewTable copies a whole
 * source table into a new HZ_ table and then its memo folders through copyNewTableMemos.
 * appendRows first builds a report that sets each source row beside the target's row of the same
 * xh. It then inserts only the rows with a new xh and merges the source's data/ folder into the
 * program's, keeping the existing memos of students already present. Every source is an
 * ImportSource that supplies an SQLite file per table. When the insert is refused, withStudent
 * tries the rows again to name the student whose value caused the error.
 */
#include "exchange/importcore.h"

#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/memopaths.h"
#include "data/tablecopy.h"
#include "exchange/foldercopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

QString kindFilePattern(const QString &kindDbName)
{
    const QString file = getDBFile(kindDbName);
    // Keeps the first four characters of the kind's database file name: xlss_db.mdb gives
    // xlss*.mdb.
    return file.isEmpty() ? QString() : file.left(4) + u"*.mdb"_s;
}

bool fitsPattern(const QString &fileName, const QString &pattern)
{
    // The wildcard becomes an anchored expression, so the whole name must fit: xlss*.mdb matches
    // XLSS_A.MDB but not old_xlss.mdb.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

QString importTableName(const QString &typed)
{
    return u"HZ_"_s + typed;
}

bool sameColumns(const QStringList &source, const QStringList &target)
{
    // The comparison is positional: xh,xm against XH,XM is the same, but xh,xm against xm,xh is
    // not.
    if (source.size() != target.size())
        return false;
    for (qsizetype i = 0; i < source.size(); ++i)
        if (source.at(i).toUpper() != target.at(i).toUpper())
            return false;
    return true;
}

namespace {

const MemoKind kMemoKinds[] = {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract};

// Always returns false so callers can return it directly; an error numbered 0 clears *errors
// instead of being stored.
bool failWith(QList<DbError> *errors, const DbError &e)
{
    if (errors)
        *errors = e.number == 0 ? QList<DbError>() : QList<DbError>{e};
    return false;
}

} // namespace

FolderCopyReport copyNewTableMemos(const ProgramFolder &folder, const QString &sourceFolder, const QString &newTable)
{
    CaseNamesScope scope;
    FolderCopyReport report;
    // With no data folder (of any case) next to the source, the report comes back empty.
    const QString data = subfolderIgnoringCase(sourceFolder, u"data"_s, &report.skipped);
    if (data.isEmpty())
        return report;
    for (MemoKind kind : kMemoKinds) {
        const QString from = subfolderIgnoringCase(data, memoKindFolderName(kind), &report.skipped);
        const auto dest = memoDirPath(folder, kind, newTable);
        // A kind whose source folder is missing, or whose destination path cannot be built, is
        // skipped without recording a stop.
        if (from.isEmpty() || !dest)
            continue;
        // The memo folder of the kind is made too when it is missing: the
        // program folder is to have it anyway.
        const QString target = scope.names().findFolder(*dest);
        if (!QDir().mkpath(target)) {
            report.stop(from, u"不能建立文件夹 '"_s + QDir::toNativeSeparators(target) + u"'。"_s);
            continue;
        }
        // The folder just made is recorded in the scope, so later lookups through the scope find
        // it.
        scope.names().added(target);
        // A failed copy ends this kind's sub-folders only; the outer loop still goes on to the
        // next memo kind.
        for (const QString &sub : subfoldersByName(from, &report.skipped))
            if (!copyFilesByExtension(sub, memoExtension(kind), target, report))
                break;
    }
    return report;
}

bool importNewTable(const ProgramFolder &folder, ImportSource &source, const QString &sourceTable,
                    const QString &kindDbName, const QString &typed, QList<DbError> *errors,
                    FolderCopyReport *memos)
{
    // Typed abc gives HZ_abc; the prefix counts toward the plain-name checks, length included.
    const QString name = importTableName(typed);
    if (!isPlainName(name))
        return failWith(errors, {DbErr::InvalidName, dbErrorText(DbErr::InvalidName, name)});
    const QString target = kindDbPath(folder, getDBFile(kindDbName));
    if (target.isEmpty())
        return failWith(errors, {DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, kindDbName)});
    // sqliteFile fills *errors itself when it fails.
    const auto file = source.sqliteFile(sourceTable, errors);
    if (!file)
        return false;
    RowCopy copy;
    copy.sourcePath = *file;
    copy.sourceTable = sourceTable;
    copy.targetPath = target;
    copy.targetTable = name;
    copy.newTarget = true;
    copy.xhIndex = XhIndex::NonUnique;
    copy.foreignSource = true;
    DbError error;
    if (!copyRows(copy, &error))
        return failWith(errors, error);
    // On success any errors left from earlier steps are cleared.
    if (errors)
        errors->clear();
    // The memo copy runs only after the rows are in, reading from the source file's own folder;
    // its problems are reported through *memos and never turn the result false.
    const FolderCopyReport copied = copyNewTableMemos(folder, QFileInfo(source.path()).absolutePath(), name);
    if (memos)
        *memos = copied;
    return true;
}

namespace {

ReportRow reportRow(const DbQuery &q, int first)
{
    // Three consecutive columns starting at first: 0 gives the source's xh, xm, xb and 3 gives the
    // target's.
    return {q.text(first), q.text(first + 1), q.text(first + 2)};
}

// The append's comparison: every source row in xh order, beside the first
// target row (by rowid) of the same xh, compared as the insert compares.
bool compareRows(Database &db, const QString &sourceSchema, const QString &sourceTable, const QString &targetTable, qint64 total,
                 AppendReport &report, const std::function<void(int, int)> &progress)
{
    const QString target = u"main."_s + quoteIdent(targetTable);
    const QString order = storedOrder(db, sourceSchema, sourceTable, u"s"_s);
    // The subquery groups the target by xh with min(rowid), so by SQLite's bare-column rule xm and
    // xb come from the first row of each xh. found is 1 for a match and NULL from the left join
    // otherwise.
    DbQuery q(db,
              u"SELECT s.\"xh\", s.\"xm\", s.\"xb\", t.\"xh\", t.\"xm\", t.\"xb\", t.\"found\" FROM "_s
                  + quoteIdent(sourceSchema) + u'.' + quoteIdent(sourceTable)
                  + u" AS s LEFT JOIN (SELECT \"xh\", \"xm\", \"xb\", 1 AS \"found\", min(rowid) FROM "_s + target
                  + u" GROUP BY \"xh\") AS t ON t.\"xh\" = s.\"xh\" ORDER BY s.\"xh\", "_s + order);
    int done = 0;
    while (q.next()) {
        // Column 6 is NULL exactly when the left join found no target row of that xh.
        if (!q.value(6).isNull()) {
            report.known.append(reportRow(q, 0));
            report.knownTarget.append(reportRow(q, 3));
        } else {
            report.fresh.append(reportRow(q, 0));
        }
        // total is the source's row count, so done reaches total once every source row has been
        // read.
        if (progress)
            progress(++done, int(total));
    }
    return !q.failed() && q.isValid();
}

// The refused value of a failed append, put with its student: the first
// source row that the target refuses with the same error, found by trying the
// rows one by one in a transaction that is rolled back. The error as it was
// when no row shows it.
DbError withStudent(const QString &sourcePath, const QString &sourceTable, const QString &targetPath,
                    const QString &targetTable, const DbError &error)
{
    static const int valueErrors[] = {DbErr::ValueTooLong, DbErr::TypeMismatch, DbErr::RequiredEmpty,
                                      DbErr::ZeroLength};
    // Only errors about a single value are searched for; any other error is returned unchanged.
    if (std::find(std::begin(valueErrors), std::end(valueErrors), error.number) == std::end(valueErrors))
        return error;
    Database db;
    if (!db.open(targetPath, Database::ReadWrite))
        return error;
    const bool same = isSameFile(sourcePath, targetPath);
    // When source and target are the same file, the source table is read from main instead of
    // being attached.
    const QString schema = same ? u"main"_s : u"import_source"_s;
    if (!same && !db.attach(sourcePath, schema, Database::Foreign))
        return error;
    QStringList sourceColumns;
    for (const BatchColumn &c : batchColumns(db, sourceTable, schema))
        sourceColumns.append(c.name);
    const QStringList targetColumns = db.columns(targetTable);
    QStringList into, from;
    // Columns pair by name without regard to case, in source order. Source columns missing from
    // the target are left out, and target columns missing from the source get their defaults.
    for (const QString &c : sourceColumns)
        for (const QString &t : targetColumns)
            if (t.compare(c, Qt::CaseInsensitive) == 0) {
                into.append(quoteIdent(t));
                from.append(quoteIdent(c));
            }
    // An xh or xm column missing from the source reads as NULL, so the query still runs.
    const auto at = [&](const QString &name) -> QString {
        for (const QString &c : sourceColumns)
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                return u"s."_s + quoteIdent(c);
        return u"NULL"_s;
    };
    const QString source = quoteIdent(schema) + u'.' + quoteIdent(sourceTable);
    // The transaction is never committed here, so none of the trial inserts is kept.
    DbTransaction tx(db);
    if (into.isEmpty() || !tx.isActive())
        return error;
    // Each row's values are read and inserted bound, so that tables made
    // WITHOUT ROWID are tried as well.
    QStringList selected, marks;
    for (const QString &c : from) {
        selected.append(u"s."_s + c);
        // One numbered mark per paired column: ?1, ?2 and so on.
        marks.append(u'?' + QString::number(marks.size() + 1));
    }
    // After the n selected values, xh sits at index n and xm at n + 1.
    const int n = int(selected.size());
    DbQuery rows(db, u"SELECT "_s + selected.join(u", "_s) + u", "_s + at(u"xh"_s) + u", "_s + at(u"xm"_s) + u" FROM "_s
                         + source + u" AS s ORDER BY "_s + storedOrder(db, schema, sourceTable, u"s"_s));
    const QString insert = u"INSERT INTO main."_s + quoteIdent(targetTable) + u" ("_s + into.join(u", "_s)
                           + u") VALUES ("_s + marks.join(u", "_s) + u')';
    while (rows.next()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(rows.value(i));
        // An accepted row stays in the open transaction, so later rows are tried against it, as in
        // the real append.
        if (db.exec(insert, values))
            continue;
        // A row refused with a different error is passed over; only the first row with the same
        // error number names the student.
        if (db.lastError().number == error.number)
            return {error.number, u"学号为 '"_s + rows.text(n) + u"'、姓名为 '"_s + rows.text(n + 1) + u"' 的学生："_s
                                      + error.description};
    }
    return error;
}

} // namespace

AppendResult appendRows(const ProgramFolder &folder, ImportSource &source, const QString &sourceTable,
                        const QString &kindDbName, const QString &targetTable,
                        const std::function<void(int, int)> &progress)
{
    AppendResult result;
    const QString targetPath = kindDbPath(folder, getDBFile(kindDbName));
    if (targetPath.isEmpty()) {
        result.errors = {{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, kindDbName)}};
        return result;
    }
    const auto file = source.sqliteFile(sourceTable, &result.errors);
    if (!file)
        return result;
    // A failed count returns with the source's errors; a count of 0 gives NoRows before the target
    // is opened.
    const auto total = source.rowCount(sourceTable, &result.errors);
    if (!total)
        return result;
    if (*total == 0) {
        result.status = AppendResult::NoRows;
        return result;
    }

    // The report: read before the insert, it shows what the insert is to do.
    {
        Database db;
        if (!db.open(targetPath, Database::ReadWrite)) {
            result.errors = db.errors();
            return result;
        }
        // The kind database itself as the source is read on its own connection.
        const bool same = isSameFile(*file, targetPath);
        if (!same && !db.attach(*file, u"import_source"_s, Database::Foreign)) {
            result.errors = db.errors();
            return result;
        }
        if (!compareRows(db, same ? u"main"_s : u"import_source"_s, sourceTable, targetTable, *total, result.report, progress)) {
            result.errors = db.errors();
            return result;
        }
    }

    RowCopy copy;
    copy.sourcePath = *file;
    copy.sourceTable = sourceTable;
    copy.targetPath = targetPath;
    copy.targetTable = targetTable;
    // Rows whose xh the target already holds, the report's known rows, are left out.
    copy.skipKnownXh = true;
    copy.foreignSource = true;
    DbError error;
    const auto inserted = copyRows(copy, &error);
    if (!inserted) {
        // An error numbered 0 leaves errors empty; a value error gets its student through
        // withStudent.
        if (error.number != 0)
            result.errors = {withStudent(*file, sourceTable, targetPath, targetTable, error)};
        return result;
    }
    result.inserted = *inserted;

    // The memo files, merged; those of the students left out stay as they are here.
    result.status = AppendResult::Done;
    CaseNamesScope scope;
    const QString from =
        subfolderIgnoringCase(QFileInfo(source.path()).absolutePath(), u"data"_s, &result.memos.skipped);
    if (!from.isEmpty()) {
        const QString code = getKindCode(kindDbName);
        // keep holds lower-case keys of the form "kind folder/file name", one for each memo file a
        // known student could have.
        QSet<QString> keep;
        for (const ReportRow &r : result.report.known)
            for (MemoKind kind : kMemoKinds) {
                const QString name = memoFileName(kind, code, r.value(0));
                if (!name.isEmpty())
                    keep.insert(memoKindFolderName(kind).toLower() + u'/' + name.toLower());
            }
        // Only the first and last parts of a relative path are compared, so a file counts by its
        // kind folder and name whatever batch folder lies between them.
        const auto keepExisting = [&keep](const QString &relative) {
            const QStringList parts = relative.split(u'/');
            return parts.size() >= 2 && keep.contains(parts.first().toLower() + u'/' + parts.last().toLower());
        };
        // The merge's return value is not checked; what it left out is recorded in result.memos.
        mergeFolderTree(from, folder.dataDir(), keepExisting, &result.memos);
    }
    result.memoError = notCopiedText(u"数据已追加"_s, result.memos);
    return result;
}
