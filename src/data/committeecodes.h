#pragma once

#include "data/programfolder.h"

#include <QString>
#include <QStringList>

#include <optional>

// The code tables of the management database that the committee windows
// list: divisions (学部) and the degree sub-committees of a division.

// The third column (nr) of every row of a code table, trimmed, in stored
// order; no value when the database or the table cannot be read or the name
// is not a plain table name.
std::optional<QStringList> readCodeTexts(const ProgramFolder &folder, const QString &table);

// The sub-committees (xkfwh.nr, trimmed) of a division (xkfwh.dm equal to
// it, bound), in stored order; no value when the table cannot be read.
std::optional<QStringList> readSubCommittees(const ProgramFolder &folder, const QString &division);
