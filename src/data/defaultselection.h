#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QString>

class IniFile;

// The default selection: the kind database file, the kind's name and the batch
// table that the entry workspace opens. It is kept in section Default of
// wzd.ini as two comma-terminated lists, DefaultDB = "file,kindname," and
// DefaultTB = "table,". Every reader and writer of those two entries goes
// through here, so a name that would not come back as written (one holding a
// comma, which ends a list item) is never stored.
struct DefaultSelection
{
    QString dbFile;     // item 0 of DefaultDB, e.g. "xlss_db.mdb"
    QString kindName;   // item 1 of DefaultDB, e.g. "学历硕士数据库"
    QString table;      // item 0 of DefaultTB
    // False when either entry is missing or empty (the program was never set up).
    bool stored = false;

    bool operator==(const DefaultSelection &) const = default;
};

// Reads the selection from wzd.ini in the program folder, from a loaded file,
// or from the two entries' texts.
DefaultSelection readDefaultSelection(const ProgramFolder &folder);
DefaultSelection defaultSelection(const IniFile &wzd);
DefaultSelection defaultSelectionOf(const QString &defaultDB, const QString &defaultTB);

// Why the selection cannot be stored (a part holding a comma or a character
// the settings file refuses); empty when it can.
QString defaultSelectionRefusal(const DefaultSelection &selection);

// Writes both entries in one save. False when the selection is refused or the
// file cannot be written: wzd.ini then stays byte for byte as it was and
// *error says why (DbErr::InvalidArgument for a refused name).
bool writeDefaultSelection(const ProgramFolder &folder, const DefaultSelection &selection,
                           DbError *error = nullptr);
