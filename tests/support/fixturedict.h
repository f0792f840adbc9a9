#pragma once

#include "data/fielddict.h"

#include <QList>
#include <QString>

// Small field dictionaries for tests.

// Creates a management database at the path (replacing any file there) that
// holds the SSFieldInfo table with these rows, written in the order given.
bool writeFixtureManagementDb(const QString &path, const QList<FieldInfoEntry> &rows);

// A few realistic dictionary rows of one kind ("XS", "XB", ...), dbtype
// kind code + "001".."009":
//   xh   C 20  required, in the submission files (px 1)
//   xm   C 50  required (px 2)
//   xb   C 2   required
//   mz   C 20  may be empty
//   dsxm C 50  may be empty
//   sci  N     may be empty (a 16-bit whole number)
//   csrq R     may be empty (a date)
//   lwzy M     may be empty (a memo)
//   bz   C 100 may be empty, not in the submission files
QList<FieldInfoEntry> fixtureKindRows(const QString &kindCode);

// fixtureKindRows for every kind in kind order, plus one print-data row
// ("D" + code) per kind that readers must leave out.
QList<FieldInfoEntry> fixtureAllRows();
