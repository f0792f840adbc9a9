/*
 * Reads trimmed third-column texts from management-database tables; both readers build a query for
 * one helper, which opens the database, steps every row and gives no value on any failure.
 */
#include "data/committeecodes.h"

#include "data/database.h"
#include "data/fielddict.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<QStringList> thirdColumn(const ProgramFolder &folder, const QString &sql, const QVariantList &binds)
{
    Database db;
    if (!openManagementDb(folder, db))
        return std::nullopt;
    DbQuery q(db, sql, binds);
    // A result with fewer than three columns gives no value.
    if (!q.isValid() || q.columnCount() < 3)
        return std::nullopt;
    QStringList out;
    while (q.next())
        out.append(q.text(2).trimmed());
    if (q.failed())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QStringList> readCodeTexts(const ProgramFolder &folder, const QString &table)
{
    if (!isPlainName(table))
        return std::nullopt;
    // The name is spliced into the SQL, not bound, so it must first pass isPlainName.
    return thirdColumn(folder, u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY rowid"_s, {});
}

std::optional<QStringList> readSubCommittees(const ProgramFolder &folder, const QString &division)
{
    return thirdColumn(folder, u"SELECT beiyong, dm, nr FROM xkfwh WHERE dm = ?1 ORDER BY rowid"_s, {division});
}
