/*
 * Builds the hand-in package for one batch table. handInPackage derives the package folder, file
 * and table from the kind's database file name. writeHandIn creates the file, copies the rows and
 * the memo folders into it, and then builds the presence list with memoPresence. Its steps run in
 * a fixed order, and it returns with status Failed at the first one that fails. A CaseNamesScope
 * is held while memo paths are resolved, so each folder listing is shared by all lookups.
 */
#include "exchange/handin.h"

#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/memopaths.h"
#include "data/tablecopy.h"
#include "exchange/foldercopy.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString baseName(const QString &dbFile)
{
    // Cuts at the first dot, not the last: a.b.mdb gives a, and a name without a dot is returned
    // whole.
    const qsizetype dot = dbFile.indexOf(u'.');
    return dot < 0 ? dbFile : dbFile.left(dot);
}

HandInPackage handInPackage(const ProgramFolder &folder, const QString &kindDbName)
{
    HandInPackage p;
    const QString base = baseName(getDBFile(kindDbName));
    // An unknown kind yields an empty base, so every text of the package stays empty, and
    // writeHandIn treats that as failure.
    if (base.isEmpty())
        return p;
    p.folder = folder.filePath(u"上缴数据"_s);
    p.file = p.folder + u'/' + base + u"ED.MDB"_s;
    p.table = base + u"ET"_s;
    return p;
}

namespace {

bool memoExists(const ProgramFolder &folder, MemoKind kind, const QString &table, const QString &code,
                const QString &xh)
{
    // A memo counts as present only when its path can be built and a file exists there under some
    // letter case.
    const auto path = memoFilePath(folder, kind, table, code, xh);
    return path && QFileInfo::exists(findFileIgnoringCase(*path));
}

} // namespace

QList<PresenceRow> memoPresence(const ProgramFolder &folder, const QString &kindDbName, const QString &table,
                                const QStringList &students)
{
    CaseNamesScope scope;   // each memo folder listed once for all students
    const QString code = getKindCode(kindDbName);
    // Only kind code XB gets an abstract check; for the other kinds abstract stays unset rather
    // than false.
    const bool doctor = code == u"XB"_s;
    QList<PresenceRow> out;
    out.reserve(students.size());
    for (const QString &xh : students) {
        PresenceRow r;
        r.xh = xh;
        r.results = memoExists(folder, MemoKind::Results, table, code, xh);
        r.resolution = memoExists(folder, MemoKind::Resolution, table, code, xh);
        if (doctor)
            r.abstract = memoExists(folder, MemoKind::Abstract, table, code, xh);
        out.append(r);
    }
    return out;
}

HandInResult writeHandIn(const ProgramFolder &folder, const QString &kindDbName, const QString &table)
{
    CaseNamesScope scope;
    HandInResult result;
    const HandInPackage package = handInPackage(folder, kindDbName);
    const QString source = kindDbPath(folder, getDBFile(kindDbName));
    if (package.file.isEmpty() || source.isEmpty())
        return result;
    // Folder and file failures here return Failed; only createDBFile puts engine errors into the
    // result.
    if (!QDir().mkpath(package.folder))
        return result;
    if (!createDBFile(package.file, &result.errors))
        return result;

    RowCopy copy;
    copy.sourcePath = source;
    copy.sourceTable = table;
    copy.targetPath = package.file;
    copy.targetTable = package.table;
    copy.makeTarget = true;
    copy.replaceRows = true;
    DbError error;
    if (!copyRows(copy, &error)) {
        // An error numbered 0 carries no engine error, so nothing is added and errors stay empty.
        if (error.number != 0)
            result.errors.append(error);
        return result;
    }

    // The memo folders of the batch, merged into the package's.
    const ProgramFolder packageFolder(package.folder);
    const bool doctor = getKindCode(kindDbName) == u"XB"_s;
    // All three memo kind folders are made in the package, Abstract included even for kinds other
    // than XB, before anything is copied.
    for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract})
        if (!QDir().mkpath(memoKindFolder(packageFolder, kind)))
            return result;
    for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract}) {
        if (kind == MemoKind::Abstract && !doctor)
            continue;
        const auto from = memoDirPath(folder, kind, table);
        const auto to = memoDirPath(packageFolder, kind, table);
        if (!from || !to)
            return result;
        // The batch folder is found by name, without regard to case, in the program's folder for
        // that memo kind. When it is absent, that kind is passed over and nothing fails.
        const QString existing = subfolderIgnoringCase(memoKindFolder(folder, kind), QFileInfo(*from).fileName(),
                                                        &result.memos.skipped);
        if (!existing.isEmpty() && !mergeFolderTree(existing, *to, {}, &result.memos)) {
            // The merge stopped on a file; the box text is built from the report, and the status
            // stays Failed.
            result.memoError = notCopiedText(QString(), result.memos);
            return result;
        }
    }

    // The presence list, in the order the table yields its rows.
    Database db;
    // The student numbers are read again from the source database, on a read-only connection,
    // after the copy.
    if (!db.open(source, Database::ReadOnly)) {
        result.errors = db.errors();
        return result;
    }
    const auto rows = db.select(u"SELECT \"xh\" FROM "_s + quoteIdent(table));
    if (!rows) {
        result.errors = db.errors();
        return result;
    }
    // An empty batch reports NoRows even though the package file and its memo folders have already
    // been written.
    if (rows->isEmpty()) {
        result.status = HandInResult::NoRows;
        return result;
    }
    QStringList students;
    for (const QVariantList &r : rows->rows)
        students.append(r.value(0).toString());
    // The presence list checks the program folder's memos, not the package's copies.
    result.rows = memoPresence(folder, kindDbName, table, students);
    result.status = HandInResult::Done;
    return result;
}
