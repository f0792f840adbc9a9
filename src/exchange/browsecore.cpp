/*
 * Builds the browse list of a handed-in table and writes corrected cells back to it. browseRows
 * stamps the source file and reads the table from the source's SQLite file (for Access, the
 * converted copy). It marks each row with whether memo files for its xh exist in the package.
 * updateRows writes the grid back only while the file's stamp still matches, in one transaction,
 * finding each record by rowid or by a unique xh. Both functions share one cell layout: cell 0 is
 * the running number, cell 1 is xh, and cells 2 to 8 are the browseColumns values.
 */
#include "exchange/browsecore.h"

#include "data/kinds.h"
#include "data/memopaths.h"
#include "data/programfolder.h"
#include "exchange/accesssource.h"
#include "exchange/foldercopy.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool isAccessFile(const QString &path)
{
    // The format is judged by the file header, not by its extension.
    const DbFileFormat format = dbFileFormat(path);
    return format == DbFileFormat::Jet3 || format == DbFileFormat::Jet4;
}

} // namespace

QStringList browseColumns(const QString &kindDbName)
{
    // XS and ZS share one column set. Any other unknown code gives an empty list, so browseRows
    // returns no rows and updateRows succeeds without writing anything.
    const QString code = getKindCode(kindDbName);
    if (code == u"XS"_s || code == u"ZS"_s)
        return {u"xm"_s, u"dsxm"_s, u"dszc"_s, u"szxb"_s, u"Hsxwzymc"_s, u"Hsxwxkml"_s, u"Szyxs"_s};
    if (code == u"XB"_s)
        return {u"xm"_s, u"dsxm"_s, u"dszc"_s, u"szxb"_s, u"Hbzymc"_s, u"Hbml"_s, u"Szdw"_s};
    if (code == u"TS"_s)
        return {u"xm"_s, u"dsxm"_s, u"dszw"_s, u"szxb"_s, u"Hszy"_s, u"Hsml"_s, u"Zzyxs"_s};
    return {};
}

namespace {

// The entries lying in the direct sub-folders of a memo folder, lower case.
QSet<QString> namesInSubfolders(const QString &memoFolder)
{
    QSet<QString> out;
    // A missing memo folder gives an empty set, so no row shows that memo as present.
    if (memoFolder.isEmpty())
        return out;
    for (const QString &sub : subfoldersByName(memoFolder))
        for (const QString &e : QDir(sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            out.insert(e.toLower());
    return out;
}

} // namespace

PackageMemos readPackageMemos(const QString &sourceFolder)
{
    PackageMemos out;
    // The package's data/ is laid out like the program folder's.
    const QString data = subfolderIgnoringCase(sourceFolder, u"data"_s);
    if (data.isEmpty())
        return out;
    const auto memoFolder = [&](MemoKind kind) { return subfolderIgnoringCase(data, memoKindFolderName(kind)); };
    out.results = namesInSubfolders(memoFolder(MemoKind::Results));
    out.resolutions = namesInSubfolders(memoFolder(MemoKind::Resolution));
    out.abstracts = namesInSubfolders(memoFolder(MemoKind::Abstract));
    return out;
}

QList<BrowseRow> browseRows(ImportSource &source, const QString &table, const QString &kindDbName,
                            FileStamp *readFrom, QList<DbError> *errors)
{
    QList<BrowseRow> out;
    if (errors)
        errors->clear();
    // Stamped before the read: a change during the read changes the stamp.
    if (readFrom)
        *readFrom = FileStamp::of(source.path());
    const QStringList columns = browseColumns(kindDbName);
    // *errors was cleared above, so an empty result with empty errors means the kind has no
    // columns.
    if (columns.isEmpty())
        return out;
    // An Access file is browsed in its reader's converted copy of the table.
    const auto file = source.sqliteFile(table, errors);
    if (!file)
        return out;
    Database db;
    if (!db.open(*file, Database::Foreign)) {
        if (errors)
            *errors = db.errors();
        return out;
    }
    QStringList quoted{quoteIdent(u"xh"_s)};
    for (const QString &c : columns)
        quoted.append(quoteIdent(c));
    // Each row keeps its record's rowid; a table without rowids gives none.
    const QString from = u" FROM "_s + quoteIdent(table) + u" ORDER BY \"xh\""_s;
    // Selecting rowid fails to prepare on a table without rowids, and that failure is how the case
    // is detected. Any other prepare error fails again in the NULL fallback and is reported from
    // db.errors().
    auto query = std::make_unique<DbQuery>(db, u"SELECT rowid, "_s + quoted.join(u", "_s) + from);
    const bool keyed = query->isValid();
    if (!keyed)
        query = std::make_unique<DbQuery>(db, u"SELECT NULL, "_s + quoted.join(u", "_s) + from);
    DbQuery &q = *query;
    if (!q.isValid()) {
        if (errors)
            *errors = db.errors();
        return out;
    }
    const PackageMemos memos = readPackageMemos(QFileInfo(source.path()).absolutePath());
    const QString code = getKindCode(kindDbName);
    const bool doctor = code == u"XB"_s;
    const auto cell = [](bool present) { return present ? u"有"_s : u"没有"_s; };
    while (q.next()) {
        // The running number starts with a space, so the third row gives " 3". The loop starts at
        // 1 to skip query column 0 (the rowid), leaving xh followed by the seven columns.
        QStringList row{u' ' + QString::number(out.size() + 1)};
        for (int i = 1; i < q.columnCount(); ++i)
            row.append(q.text(i));
        const QString xh = q.text(1);
        const auto has = [&](const QSet<QString> &names, MemoKind kind) {
            const QString name = memoFileName(kind, code, xh);
            // An empty memo name for this kind and xh counts as absent.
            return !name.isEmpty() && names.contains(name.toLower());
        };
        row.append(cell(has(memos.results, MemoKind::Results)));
        row.append(cell(has(memos.resolutions, MemoKind::Resolution)));
        // The abstract column is looked up only for XB and shows "没有" for every other kind.
        row.append(cell(doctor && has(memos.abstracts, MemoKind::Abstract)));
        out.append({row, keyed ? std::optional<qint64>(q.value(0).toLongLong()) : std::nullopt});
    }
    if (q.failed()) {
        if (errors)
            *errors = db.errors();
        // A failed step discards the rows already read, so a partial list is never returned.
        return {};
    }
    return out;
}

int compareCells(const QString &a, const QString &b)
{
    bool okA = false;
    bool okB = false;
    // Both cells are trimmed and parsed. For " 10" against "9" the numeric comparison gives 1,
    // whereas comparing as text would put " 10" first. "1.0" against "1" gives 0. If either cell
    // is not a number, the untrimmed text is compared.
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    if (okA && okB)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b);
}

bool updateRows(const QString &sourcePath, const QString &table, const QString &kindDbName,
                const QList<BrowseRow> &gridRows, FileStamp *readFrom, QList<DbError> *errors)
{
    const auto failWith = [errors](const QList<DbError> &e) {
        if (errors)
            *errors = e;
        return false;
    };
    const QStringList columns = browseColumns(kindDbName);
    // A kind without columns has nothing to write and succeeds.
    if (columns.isEmpty())
        return true;
    Database db;
    if (!QFileInfo(sourcePath).isFile())
        return failWith({{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, sourcePath)}});
    // Access files are read only.
    if (isAccessFile(sourcePath))
        return failWith({{DbErr::ReadOnly, dbErrorText(DbErr::ReadOnly)}});
    // Opened for writing, a file that was not closed cleanly would be rolled
    // back or take in its -wal file, and the grid's cells, read from its main
    // file alone, would be written over what it then holds.
    if (const auto refusal = uncleanRefusal(sourcePath))
        return failWith({*refusal});
    // A null readFrom is refused as a changed file, so only a grid read with a stamp can be
    // written back.
    if (!readFrom || FileStamp::of(sourcePath) != *readFrom)
        return failWith({{DbErr::FileChanged, dbErrorText(DbErr::FileChanged)}});
    if (!db.open(sourcePath, Database::ReadWrite))
        return failWith(db.errors());
    QStringList quoted;
    for (const QString &c : columns)
        quoted.append(quoteIdent(c));
    DbTransaction tx(db);
    if (!tx.isActive())
        return failWith(db.errors());
    // The record of a row: by its rowid, while it still holds the row's xh;
    // a row without one, by its xh when one record alone holds it.
    const QString from = u" FROM "_s + quoteIdent(table);
    // ifnull lets a record whose xh is NULL match a row whose xh cell is empty.
    DbQuery byRowid(db, u"SELECT rowid, "_s + quoted.join(u", "_s) + from + u" WHERE rowid = ?1 AND ifnull(\"xh\", '') = ?2"_s);
    // A duplicated xh matches nothing here, so that grid row is skipped rather than written to the
    // wrong record.
    DbQuery byXh(db, u"SELECT rowid, "_s + quoted.join(u", "_s) + from + u" WHERE \"xh\" = ?1 AND (SELECT count(*)"_s
                         + from + u" WHERE \"xh\" = ?1) = 1"_s);
    for (const BrowseRow &gridRow : gridRows) {
        const QStringList &row = gridRow.cells;
        DbQuery &find = gridRow.rowid ? byRowid : byXh;
        if (!find.isValid())
            return failWith(db.errors());
        // value(1) gives an empty string for a short row instead of failing.
        const bool bound = gridRow.rowid ? find.rebind({*gridRow.rowid, row.value(1)}) : find.rebind({row.value(1)});
        // A row with no matching record is skipped. Only a failed step aborts the write.
        if (!bound || !find.next()) {
            if (find.failed())
                return failWith(db.errors());
            continue;
        }
        const qint64 rowid = find.value(0).toLongLong();
        QStringList sets;
        QVariantList binds;
        // Only columns whose text differs are set, numbered in order, with the rowid bound last.
        // If xm and szxb changed in an XS row, xm takes ?1, szxb takes ?2 and rowid takes ?3.
        for (int i = 0; i < columns.size(); ++i) {
            const QString text = row.value(2 + i);
            if (text == find.text(1 + i))
                continue;
            binds.append(text);
            sets.append(quoted.at(i) + u" = ?"_s + QString::number(binds.size()));
        }
        if (sets.isEmpty())
            continue;
        binds.append(rowid);
        // A refused UPDATE returns before the commit.
        if (!db.exec(u"UPDATE "_s + quoteIdent(table) + u" SET "_s + sets.join(u", "_s) + u" WHERE rowid = ?"_s
                         + QString::number(binds.size()),
                     binds))
            return failWith(db.errors());
    }
    if (!tx.commit())
        return failWith(db.errors());
    // The stamp is taken after closing, so it reflects the file as closing leaves it. readFrom is
    // known to be non-null from the check above.
    db.close();
    *readFrom = FileStamp::of(sourcePath);
    if (errors)
        errors->clear();
    return true;
}
