/*
 * Writes one batch table of a kind database as a dBase file under database/sbk/, taking its
 * columns from the field dictionary in the management database. writeSbkFile validates the target
 * name and format text, makes the folder, and reads the dictionary's column list. It matches each
 * listed name against the source table's columns without regard to case, then builds the dbf field
 * layout. Rows are streamed in rowid order through dbf::Writer, and the first failure stops the
 * job with its reasons in errs. The student number column xh is selected after the written columns
 * only to name a failing row.
 */
#include "exchange/sbkexport.h"

#include "data/fielddict.h"
#include "data/kinddb.h"
#include "exchange/dbfwriter.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<QStringList> sbkColumnList(Database &manage, const QString &prefix)
{
    // Only rows with tijiao non-zero are read. rowid breaks ties between rows with the same px, so
    // the column order stays stable.
    DbQuery q(manage, u"SELECT fieldname, dbtype FROM \"SSFieldInfo\" WHERE tijiao <> 0 ORDER BY px, rowid"_s);
    if (!q.isValid())
        return std::nullopt;
    QStringList names;
    // The prefix is matched here in C++ so that case counts. Prefix "XS" keeps a dbtype of "XS1"
    // but drops "DXS1" and "xs1".
    while (q.next())
        if (q.text(1).startsWith(prefix, Qt::CaseSensitive))
            names.append(q.text(0));
    // Checked after the loop, because next() returning false alone does not tell the end of the
    // rows from a read error.
    if (q.failed())
        return std::nullopt;
    return names;
}

QString sbkFolder(const ProgramFolder &folder)
{
    return folder.filePath(u"database/sbk"_s);
}

QString sbkTargetPath(const ProgramFolder &folder, const QString &targetName)
{
    return sbkFolder(folder) + u'/' + targetName + u".dbf"_s;
}

bool writeSbkFile(const ProgramFolder &folder, const SbkJob &job, QList<DbError> *errors)
{
    QList<DbError> sink;
    // errs refers either to the caller's list or to a local sink, so the code below can always
    // append or assign. Every call starts with it empty.
    QList<DbError> &errs = errors ? *errors : sink;
    errs.clear();

    if (!isPlainName(job.targetName)) {
        errs.append({DbErr::Other, u"目标数据库名 '"_s + job.targetName + u"' 不能用作文件名。"_s});
        return false;
    }
    const std::optional<dbf::Format> format = dbf::formatFromText(job.formatText);
    if (!format) {
        errs.append({kNoInstallableIsam, u"找不到可安装的 ISAM。"_s});
        return false;
    }
    const QString target = sbkTargetPath(folder, job.targetName);
    const QString dir = sbkFolder(folder);
    // mkdir makes only the final "sbk" level under databaseDir; if databaseDir itself is absent
    // the call fails and CannotOpen is reported for dir.
    if (!QFileInfo(dir).isDir() && !QDir(folder.databaseDir()).mkdir(u"sbk"_s)) {
        errs.append({DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, dir)});
        return false;
    }

    // The dictionary's columns.
    QStringList names;
    {
        // This scope closes the management database before the source file is opened.
        Database manage;
        if (!openManagementDb(folder, manage, Database::ReadOnly)) {
            errs = manage.errors();
            return false;
        }
        const auto list = sbkColumnList(manage, job.prefix);
        if (!list) {
            errs = manage.errors();
            return false;
        }
        names = *list;
    }
    // An empty column list fails with errs still empty, the silent failure the header describes.
    if (names.isEmpty())
        return false;

    Database src;
    if (!src.open(job.sourcePath, Database::ReadOnly)) {
        errs = src.errors();
        return false;
    }
    const QList<BatchColumn> tableColumns = batchColumns(src, job.table);
    if (tableColumns.isEmpty()) {
        errs.append({DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, job.table)});
        return false;
    }
    // Returns a pointer into tableColumns, valid as long as tableColumns lives. The first column
    // whose name matches without case wins.
    const auto columnNamed = [&](const QString &name) -> const BatchColumn * {
        for (const BatchColumn &c : tableColumns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };

    QList<BatchColumn> chosen;
    QStringList select;
    for (const QString &name : std::as_const(names)) {
        const BatchColumn *c = columnNamed(name);
        if (!c) {
            errs.append({DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, name)});
            return false;
        }
        // The copy keeps the source column's other properties for the field layout; only the name
        // is replaced.
        BatchColumn written = *c;
        written.name = name;   // the dictionary's spelling names the field
        chosen.append(written);
        select.append(quoteIdent(name));
    }
    // The student number names the row in a message, whether written or not.
    const BatchColumn *xh = columnNamed(u"xh"_s);
    // xh is appended after the n written columns, so in every row it sits at index n, which
    // rowName reads with q.text(n).
    if (xh)
        select.append(quoteIdent(xh->name));

    DbError fieldError;
    const auto fields = dbf::fieldsFor(*format, chosen, &fieldError);
    if (!fields) {
        errs.append(fieldError);
        return false;
    }

    QString sql = u"SELECT "_s + select.join(u", "_s) + u" FROM "_s + quoteIdent(job.table);
    QVariantList binds;
    // The speciality filter uses a bound parameter (?1), so its value is never spliced into the
    // SQL text.
    if (job.speciality) {
        sql += u" WHERE \"zylx\" = ?1"_s;
        binds.append(*job.speciality);
    }
    sql += u" ORDER BY rowid"_s;

    // The target is opened before the query runs, so a file that cannot be written fails before
    // any row is read.
    dbf::Writer writer(*format, *fields, job.lastUpdate);
    if (!writer.open(target)) {
        errs.append(writer.error());
        return false;
    }
    DbQuery q(src, sql, binds);
    if (!q.isValid()) {
        errs = src.errors();
        return false;
    }
    const int n = int(chosen.size());
    // Holds one view per written column and is refilled for each row before addRow.
    QList<QByteArrayView> values(n);
    qint64 row = 0;
    while (q.next()) {
        ++row;
        for (int i = 0; i < n; ++i)
            values[i] = q.utf8(i);
        // Builds the row's name only when the writer asks for it. Without an xh column the third
        // row is named "第 3 条记录"; with one it is named by the student number.
        const auto rowName = [&q, n, row, xh]() -> QString {
            return xh ? u"学号为 “"_s + q.text(n) + u"” 的学生"_s : u"第 "_s + QString::number(row) + u" 条记录"_s;
        };
        if (!writer.addRow(values, rowName)) {
            errs.append(writer.error());
            return false;
        }
    }
    // A read error part-way through is told apart from the end of the rows only here, after the
    // loop.
    if (q.failed()) {
        errs = src.errors();
        return false;
    }
    // finish() is still required after the last row; a file is reported written only when it
    // succeeds.
    if (!writer.finish()) {
        errs.append(writer.error());
        return false;
    }
    return true;
}
