/*
 * Maps each database kind to the columns, ticket types, printer names and page lists used by the
 * college vote-ticket window. It also reads that window's unit and student lists. Kind texts are
 * compared exactly, so a text that matches no kind gets empty column names and an empty printer
 * name. Both readers return nullopt for an unopened database, a table name that isPlainName
 * rejects, a missing column or a failed query. They build their SQL from quoted identifiers and
 * bound values.
 */
#include "print/review/collegelists.h"

#include "data/database.h"
#include "print/kit/outputcore.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAcademicMaster = u"学历硕士数据库"_s;
const QString kAcademicDoctor = u"学历博士数据库"_s;
const QString kProfMaster = u"专业硕士数据库"_s;
const QString kProfDoctor = u"专业博士数据库"_s;
const QString kPartTimeMaster = u"同等学力硕士数据库"_s;
const QString kPartTimeDoctor = u"同等学力博士数据库"_s;

// True only for the three master's kinds; doctoral kinds and unknown texts are false.
bool isMaster(const QString &k)
{
    return k == kAcademicMaster || k == kProfMaster || k == kPartTimeMaster;
}

} // namespace

QString collegeUnitColumn(const QString &dbKind)
{
    // The professional and part-time doctoral kinds have no query field but still list their units
    // by Szdw. Every other kind falls through to collegeQueryField.
    if (dbKind == kProfDoctor || dbKind == kPartTimeDoctor)
        return u"Szdw"_s;
    return collegeQueryField(dbKind);
}

QString collegeQueryField(const QString &dbKind)
{
    if (dbKind == kAcademicMaster || dbKind == kProfMaster)
        return u"Szyxs"_s;
    if (dbKind == kPartTimeMaster)
        return u"Zzyxs"_s;
    if (dbKind == kAcademicDoctor)
        return u"Szdw"_s;
    return QString();
}

QString collegeMajorCode(const QString &dbKind)
{
    if (dbKind == kAcademicMaster || dbKind == kProfMaster)
        return u"Hsxwzydm"_s;
    if (dbKind == kPartTimeMaster)
        return u"Hszym"_s;
    if (dbKind == kAcademicDoctor)
        return u"Hbzydm"_s;
    return QString();
}

QStringList collegeTicketTypes()
{
    return {u"打印学位表决票"_s, u"打印学位表决统计票"_s};
}

QString collegeTicketPrinter(const QString &dbKind, int typeIndex)
{
    if (isMaster(dbKind))
        return typeIndex == 0 ? u"frmOutPutBJ.pageBallotMaster"_s : u"frmOutPutBJ.pageBallotTally"_s;
    if (dbKind == kAcademicDoctor)
        return typeIndex == 0 ? u"frmOutPutBJ.pageBallotDoctor"_s : u"frmOutPutBJ.pageBallotTally"_s;
    return QString();
}

QStringList collegePageItems(const QString &dbKind, int typeIndex, int students)
{
    // Any type index other than 0 plans the tally. Index 0 plans the doctoral ticket for the
    // academic doctor kind and the master's ticket for every other text.
    DocGroup group = DocGroup::Tally;
    if (typeIndex == 0)
        group = dbKind == kAcademicDoctor ? DocGroup::TicketDoctor : DocGroup::TicketMaster;
    // A group without a plan falls back to a default PagePlan. The items are " 1", " 2" and so on
    // up to plan.pages(students), so zero pages give an empty list.
    const PagePlan plan = pagePlan(group).value_or(PagePlan{});
    QStringList items;
    for (int i = 1; i <= plan.pages(students); ++i)
        items.append(u' ' + QString::number(i));
    return items;
}

std::optional<QStringList> readCollegeUnits(Database &db, const QString &table, const QString &unitColumn,
                                            const std::optional<QString> &division)
{
    // Szxb must exist even when no division is given.
    if (!db.isOpen() || !isPlainName(table) || unitColumn.isEmpty() || !hasColumns(db, table, {unitColumn, u"Szxb"_s}))
        return std::nullopt;
    // Values that differ only in blanks at their ends list the same students
    // (the students' filter compares trimmed): one item, in trimmed order.
    QString sql = u"SELECT DISTINCT TRIM("_s + quoteIdent(unitColumn) + u") COLLATE NOCASE FROM "_s + quoteIdent(table)
                  + u" WHERE "_s + quoteIdent(unitColumn) + u" IS NOT NULL"_s;
    QVariantList binds;
    if (division) {
        sql += u" AND \"Szxb\" = ?1"_s;
        // The division is bound exactly as given, without trimming.
        binds.append(*division);
    }
    sql += u" ORDER BY 1"_s;
    DbQuery q(db, sql, binds);
    if (!q.isValid())
        return std::nullopt;
    QStringList units;
    while (q.next())
        units.append(q.text(0).trimmed());
    // A failure partway through the rows discards what was read rather than returning a partial
    // list.
    if (q.failed())
        return std::nullopt;
    // Trimming again in Qt can make two SQL results equal. removeDuplicates drops the later copy
    // and keeps the ascending order.
    units.removeDuplicates();
    return units;
}

std::optional<QList<QStringList>> readCollegeStudents(Database &db, const QString &table,
                                                      const QString &unitColumn, const QString &majorCode,
                                                      const QString &division, const std::optional<QString> &unit)
{
    if (!db.isOpen() || !isPlainName(table) || !hasColumns(db, table, {unitColumn, majorCode, u"Szxb"_s}))
        return std::nullopt;
    QString sql = u"SELECT xh, xm, xb, mz, dsxm FROM "_s + quoteIdent(table) + u" WHERE \"Szxb\" = ?1"_s;
    QVariantList binds{division};
    if (unit) {
        // A unit chosen for a kind without a unit column matches nobody. The result is an empty
        // list, not nullopt.
        if (unitColumn.isEmpty())
            return QList<QStringList>();
        // The unit list shows trimmed values: compare trimmed.
        sql += u" AND TRIM(COALESCE("_s + quoteIdent(unitColumn) + u", '')) = ?2"_s;
        binds.append(unit->trimmed());
    }
    // With a major code the rows group by it and then by xh. For example, the part-time master
    // kind orders by "Hszym", then xh.
    sql += u" ORDER BY "_s + (majorCode.isEmpty() ? QString() : quoteIdent(majorCode) + u", "_s) + u"xh"_s;
    return readStudentRows(db, sql, binds);
}
