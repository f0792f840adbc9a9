#pragma once

#include "print/committee/decisioncore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// What the college vote-ticket window lists and prints, without widgets.

// The training-unit column of a kind (the doctoral column Szdw for the two
// doctoral kinds without a ticket); empty for other texts.
QString collegeUnitColumn(const QString &dbKind);
// The training-unit column the window writes into gQueryField; empty for the
// two doctoral kinds without a ticket, which leave it as it was.
QString collegeQueryField(const QString &dbKind);
// The major-code column that orders the list; empty: by xh alone.
QString collegeMajorCode(const QString &dbKind);

// The ticket types of comboPrintType.
QStringList collegeTicketTypes();
// The page printer of the chosen ticket type (index 0 the ballot, any other
// the tally); empty for the kinds without tickets.
QString collegeTicketPrinter(const QString &dbKind, int typeIndex);
// The page list of a ticket for a number of students, by the ticket's plan.
QStringList collegePageItems(const QString &dbKind, int typeIndex, int students);

// The distinct training units (trimmed, ascending, NULL left out) of the
// division's rows, or of every row when no division is given.
std::optional<QStringList> readCollegeUnits(Database &db, const QString &table, const QString &unitColumn,
                                            const std::optional<QString> &division);
// The grid rows (xh, xm, xb, mz, dsxm; NULL as "") of the division's students,
// of one unit when given, ordered by the major code (when given) and xh.
std::optional<QList<QStringList>> readCollegeStudents(Database &db, const QString &table,
                                                      const QString &unitColumn, const QString &majorCode,
                                                      const QString &division, const std::optional<QString> &unit);
