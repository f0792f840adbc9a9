#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>

#include <optional>

// One row of the field dictionary SSFieldInfo of the management database.
//
// Schema (columns by position, as every reader takes them):
//   0 dbtype TEXT        kind code plus a zero-padded ordering suffix ("ZS001"); print-data rows "D" + code
//   1 fieldname TEXT     column name of the batch table
//   2 fieldcaption TEXT  caption (never an ASCII comma)
//   3 fieldtype TEXT     "C" text, "N" 16-bit whole number, "R" date, "M" memo
//   4 fieldsize INTEGER  size; matters for text columns
//   5 allowempty INTEGER 1 may be empty, 0 required
//   6 tijiao INTEGER     1 when the column goes into the submission files
//   7 px INTEGER         order in the submission files
struct FieldInfoEntry
{
    QString dbtype;
    QString fieldname;
    QString fieldcaption;
    QString fieldtype;
    int fieldsize = 0;
    bool allowempty = true;
    bool tijiao = false;
    int px = 0;

    // The kind code of the row: the first two characters of dbtype.
    QString kindCode() const { return dbtype.left(2); }
};

enum class DictOrder {
    Stored,   // the order in which the rows were written (rowid)
    ByDbtype, // ascending dbtype
};

// Creates the SSFieldInfo table in a (management or fixture) database.
bool createFieldDictionaryTable(Database &db);
bool insertFieldInfo(Database &db, const FieldInfoEntry &entry);

// Reads the dictionary. With a prefix, only rows whose dbtype begins with it
// (compared without regard to letter case).
std::optional<QList<FieldInfoEntry>> readFieldDictionary(Database &db, DictOrder order,
                                                         const QString &dbtypePrefix = QString());

// Opens the management database database/dbmanage.mdb of the program folder.
// The password is a setting of the installation and has no effect on SQLite.
bool openManagementDb(const ProgramFolder &folder, Database &db, Database::Mode mode = Database::ReadOnly);
