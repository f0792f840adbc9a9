/*
 * Moves students between a kind database's batch table and the kind's table in the not-granted
 * database, in either direction, through one shared move routine. move first asks present which
 * chosen numbers the target already holds, and refuses the whole move when any are there.
 * Otherwise it hands copyRows a RowCopy limited to those numbers, with removal from the source.
 * moveOut also creates the not-granted file and lets the target table be made. moveIn copies into
 * the batch table it is given. studentsOf lists a table's students in xh order.
 */
#include "award/notgranted.h"

#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/tablecopy.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// An empty error list becomes one DbErr::Other entry, so every Failed move carries a reason.
StudentMove failed(const QList<DbError> &errors)
{
    StudentMove m;
    m.outcome = StudentMove::Failed;
    m.errors = errors.isEmpty() ? QList<DbError>{{DbErr::Other, dbErrorText(DbErr::Other)}} : errors;
    return m;
}

// The student numbers of the set that the table already holds (none when the
// table does not exist yet). No value when the file cannot be read.
std::optional<QStringList> present(const QString &dbPath, const QString &table, const QStringList &xh,
                                   QList<DbError> *errors)
{
    Database db;
    if (!db.open(dbPath, Database::ReadOnly)) {
        *errors = db.errors();
        return std::nullopt;
    }
    // A target table that does not exist yet holds no student, so the move is not refused.
    if (!db.hasTable(table))
        return QStringList();
    // Any number of students: their numbers go into a temporary table.
    QVariantList numbers;
    numbers.reserve(xh.size());
    for (const QString &x : xh)
        numbers.append(x);
    const QString chosen = u"chosen_xh"_s;
    std::optional<DbRows> rows;
    // The chosen numbers are written into the temporary table chosen_xh and matched with IN
    // against its column v, so the query carries no parameter per student. When tempValues fails,
    // rows stays empty and the database errors are returned.
    if (db.tempValues(chosen, numbers))
        rows = db.select(u"SELECT xh FROM "_s + quoteIdent(table) + u" WHERE xh IN (SELECT \"v\" FROM temp."_s
                         + quoteIdent(chosen) + u") ORDER BY xh"_s);
    if (!rows) {
        *errors = db.errors();
        return std::nullopt;
    }
    QStringList out;
    for (const QVariantList &r : rows->rows)
        out.append(r.at(0).toString());
    return out;
}

StudentMove move(RowCopy copy, const QStringList &xh)
{
    // No student chosen: nothing to move.
    if (xh.isEmpty())
        return failed({{DbErr::Other, u"没有选择学号。"_s}});
    QList<DbError> errors;
    const auto there = present(copy.targetPath, copy.targetTable, xh, &errors);
    if (!there)
        return failed(errors);
    // One student already in the target refuses the whole move, and nothing is copied. The numbers
    // are returned as the target table holds them, in xh order.
    if (!there->isEmpty()) {
        StudentMove m;
        m.outcome = StudentMove::AlreadyThere;
        m.alreadyThere = *there;
        return m;
    }
    // copyRows copies only these student numbers and deletes them from the source. moved is the
    // count it reports.
    copy.onlyXh = xh;
    copy.removeFromSource = true;
    DbError error;
    const auto copied = copyRows(copy, &error);
    if (!copied)
        return failed({error});
    StudentMove m;
    m.outcome = StudentMove::Moved;
    m.moved = *copied;
    return m;
}

} // namespace

QString notGrantedTable(const QString &dbKind)
{
    const DegreeKind *kind = kindByDbName(dbKind);
    if (!kind)
        return QString();
    // The name is "un" followed by the kind's file name up to its first underscore. For example, a
    // file named xlss_DB.mdb gives "unxlss".
    return u"un"_s + QFileInfo(kind->dbFile).fileName().section(u'_', 0, 0);
}

QString notGrantedDbPath(const ProgramFolder &folder)
{
    return folder.databaseFile(u"unReg_DB.mdb"_s);
}

std::optional<QList<QPair<QString, QString>>> studentsOf(const QString &dbPath, const QString &table,
                                                         QList<DbError> *errors)
{
    const auto fail = [errors](const QList<DbError> &list) -> std::optional<QList<QPair<QString, QString>>> {
        if (errors)
            *errors = list;
        return std::nullopt;
    };
    if (!isPlainName(table))
        return fail({{DbErr::InvalidName, dbErrorText(DbErr::InvalidName, table)}});
    Database db;
    if (!db.open(dbPath, Database::ReadOnly))
        return fail(db.errors());
    const auto rows = db.select(u"SELECT xh, xm FROM "_s + quoteIdent(table) + u" ORDER BY xh"_s);
    if (!rows)
        return fail(db.errors());
    QList<QPair<QString, QString>> out;
    out.reserve(rows->size());
    for (const QVariantList &r : rows->rows)
        out.append({r.at(0).toString(), r.at(1).toString()});
    return out;
}

StudentMove moveOut(const ProgramFolder &folder, const QString &dbKind, const QString &dbFile,
                    const QString &batchTable, const QString &xh)
{
    const QString table = notGrantedTable(dbKind);
    const QString source = kindDbPath(folder, dbFile);
    // An unknown kind and a kind file the folder does not give are both reported as a missing
    // file.
    if (table.isEmpty() || source.isEmpty())
        return failed({{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, dbFile)}});
    const QString target = notGrantedDbPath(folder);
    QList<DbError> errors;
    // The not-granted file is created on every moveOut. Its failure stops the move before any row
    // is read.
    if (!createDBFile(target, &errors))
        return failed(errors);
    RowCopy copy;
    copy.sourcePath = source;
    copy.sourceTable = batchTable;
    copy.targetPath = target;
    copy.targetTable = table;
    // makeTarget lets copyRows create the kind's table on the first move out of that kind.
    copy.makeTarget = true;
    StudentMove m = move(copy, {xh});
    // A move reported as Moved with a count of 0 means the batch table held no such student. It is
    // turned into a Failed result that names the student number.
    if (m.outcome == StudentMove::Moved && m.moved == 0)
        return failed({{DbErr::Other, u"当前库中没有学号为 "_s + xh + u" 的记录，没有移出。"_s}});
    return m;
}

StudentMove moveIn(const ProgramFolder &folder, const QString &dbKind, const QString &dbFile,
                   const QString &batchTable, const QStringList &xh)
{
    const QString table = notGrantedTable(dbKind);
    const QString target = kindDbPath(folder, dbFile);
    if (table.isEmpty() || target.isEmpty())
        return failed({{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, dbFile)}});
    RowCopy copy;
    copy.sourcePath = notGrantedDbPath(folder);
    copy.sourceTable = table;
    copy.targetPath = target;
    copy.targetTable = batchTable;
    // No makeTarget is set and the not-granted file is not created here, so the copy goes into the
    // batch table as it stands.
    return move(copy, xh);
}
