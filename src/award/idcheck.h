#pragma once

#include "data/database.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The identity-card check of a batch table: every student's identity number
// (sfzh) is tested against the birth date (csrq) and the wrong ones are
// listed with the reason.

// The reasons of a wrong number.
inline constexpr char16_t kWrongLength[] = u"长度不对";
inline constexpr char16_t kWrongDate[] = u"数据有误";

// The reason the stored number is wrong for the stored birth date, or an
// empty text when it is right. The number is trimmed of blanks; one of 15
// characters must hold the birth date as YYMMDD at characters 7 to 12, one of
// 18 characters as YYYYMMDD at characters 7 to 14 (exact text comparisons,
// nothing else tested); any other length is kWrongLength. A missing or
// unreadable birth date matches no number.
QString idCardFault(const QString &birthDate, const QString &storedNumber);

// The unit and major columns the check reads for a kind database name; no
// value for the kinds without a check (专业博士数据库, 同等学力博士数据库)
// and any other text.
struct IdCheckColumns
{
    QString unit;
    QString major;
};
std::optional<IdCheckColumns> idCheckColumns(const QString &dbKind);

// A student whose number is wrong, as the table holds the values.
struct IdCheckRow
{
    QString xh;
    QString xm;
    QString csrq;    // as stored (ISO), empty when none
    QString sfzh;    // as stored, not trimmed
    QString unit;
    QString major;
    QString reason;
};

struct IdCheckResult
{
    qint64 read = 0;            // students read
    QList<IdCheckRow> wrong;    // in unit, then student number order
};

// Reads the batch table of the kind database at dbPath in unit and student
// number order and checks every student. progress(done, total) is called
// for each student once the rows are read. No value, with the engine's
// errors in *errors, when the file or the table cannot be read or the kind
// has no check (DbErr::Other).
std::optional<IdCheckResult> runIdCheck(const QString &dbPath, const QString &dbKind, const QString &table,
                                        QList<DbError> *errors = nullptr,
                                        const std::function<void(qint64 done, qint64 total)> &progress = {});

// The count label's text: the wrong students and the students read, each
// preceded by one blank (" 3/ 120").
QString idCheckCount(qint64 wrong, qint64 read);
