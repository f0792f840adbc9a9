/*
 * Checks a batch table's identity numbers against the birth dates. runIdCheck takes the unit and
 * major columns for the kind from idCheckColumns, reads every student in unit then student number
 * order, and keeps each row for which idCardFault gives a reason. Each refusal goes through one
 * helper that fills *errors, so a caller that gets no value always finds at least one error there.
 * A successful run clears *errors.
 */
#include "award/idcheck.h"

#include "data/textutil.h"

#include <QDate>

using namespace Qt::StringLiterals;

QString idCardFault(const QString &birthDate, const QString &storedNumber)
{
    // An empty birth date is never parsed, and a date parseDate cannot read is invalid. In both
    // cases birth stays empty, so no number matches. For 1985-03-07, birth is "19850307".
    const QDate date = birthDate.isEmpty() ? QDate() : parseDate(birthDate);
    const QString birth = date.isValid() ? date.toString(u"yyyyMMdd"_s) : QString();
    const QString number = trimBlanks(storedNumber);
    // A 15-character number compares characters 7 to 12 with the last six digits of birth. For
    // birth "19850307", number.mid(6, 6) must be "850307".
    if (number.size() == 15)
        return number.mid(6, 6) == birth.right(6) && !birth.isEmpty() ? QString() : QString::fromUtf16(kWrongDate);
    if (number.size() == 18)
        return number.mid(6, 8) == birth && !birth.isEmpty() ? QString() : QString::fromUtf16(kWrongDate);
    return QString::fromUtf16(kWrongLength);
}

std::optional<IdCheckColumns> idCheckColumns(const QString &dbKind)
{
    if (dbKind == u"学历硕士数据库" || dbKind == u"专业硕士数据库")
        return IdCheckColumns{u"szyxs"_s, u"hsxwzymc"_s};
    if (dbKind == u"同等学力硕士数据库")
        return IdCheckColumns{u"zzyxs"_s, u"hszy"_s};
    if (dbKind == u"学历博士数据库")
        return IdCheckColumns{u"szdw"_s, u"hbzymc"_s};
    return std::nullopt;
}

std::optional<IdCheckResult> runIdCheck(const QString &dbPath, const QString &dbKind, const QString &table,
                                        QList<DbError> *errors,
                                        const std::function<void(qint64, qint64)> &progress)
{
    // An empty engine error list is replaced by one DbErr::Other entry, so *errors is never empty
    // when no value is returned.
    const auto fail = [errors](const QList<DbError> &list) -> std::optional<IdCheckResult> {
        if (errors)
            *errors = list.isEmpty() ? QList<DbError>{{DbErr::Other, dbErrorText(DbErr::Other)}} : list;
        return std::nullopt;
    };
    const auto columns = idCheckColumns(dbKind);
    if (!columns)
        return fail({{DbErr::Other, dbKind + u"没有身份证号校验。"_s}});
    // The table name is spliced into the SQL text, so only a plain name is accepted.
    if (!isPlainName(table))
        return fail({{DbErr::InvalidName, dbErrorText(DbErr::InvalidName, table)}});
    Database db;
    if (!db.open(dbPath, Database::ReadOnly))
        return fail(db.errors());
    // Each row holds xh, xm, csrq, sfzh, unit and major at positions 0 to 5. The loop reads them
    // by these positions.
    const auto rows = db.select(u"SELECT xh, xm, csrq, sfzh, "_s + quoteIdent(columns->unit) + u", "_s
                                + quoteIdent(columns->major) + u" FROM "_s + quoteIdent(table) + u" ORDER BY "_s
                                + quoteIdent(columns->unit) + u", xh"_s);
    if (!rows)
        return fail(db.errors());

    IdCheckResult result;
    result.read = rows->size();
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    for (qsizetype i = 0; i < rows->size(); ++i) {
        // progress gets the 1-based count before each row is checked, so the last call is (read,
        // read).
        if (progress)
            progress(i + 1, result.read);
        const QVariantList &r = rows->rows.at(i);
        const QString csrq = text(r.at(2));
        const QString sfzh = text(r.at(3));
        const QString reason = idCardFault(csrq, sfzh);
        if (reason.isEmpty())
            continue;
        result.wrong.append({text(r.at(0)), text(r.at(1)), csrq, sfzh, text(r.at(4)), text(r.at(5)), reason});
    }
    if (errors)
        errors->clear();
    return result;
}

QString idCheckCount(qint64 wrong, qint64 read)
{
    return u' ' + QString::number(wrong) + u"/ "_s + QString::number(read);
}
