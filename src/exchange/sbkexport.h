#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The submission and print-data files: one batch table of a kind database
// written as a dBase/FoxPro table into database/sbk/ of the program folder,
// with the columns that the field dictionary marks for it.

// The engine's answer to a format it does not know.
inline constexpr int kNoInstallableIsam = 3170;

// The columns of one file form: the names (`fieldname`) of the SSFieldInfo rows
// marked for submission (`tijiao`) whose `dbtype` begins with prefix (exactly:
// case counts), in `px` order. No value when the dictionary cannot be read
// (the engine's errors stay in db).
std::optional<QStringList> sbkColumnList(Database &manage, const QString &prefix);

// The folder and file of a target name typed by the user: database/sbk/ and
// the name followed by ".dbf" (taken whole: "abc.dbf" gives abc.dbf.dbf).
QString sbkFolder(const ProgramFolder &folder);
QString sbkTargetPath(const ProgramFolder &folder, const QString &targetName);

struct SbkJob
{
    QString sourcePath;                 // the kind database file
    QString table;                      // the batch table, from the file's own list
    QString prefix;                     // dictionary prefix: "XS" (submission), "DXS" (print data)
    QString formatText;                 // "FoxPro 2.5;" ...: compared without case, blanks trimmed
    QString targetName;                 // a plain name (isPlainName)
    std::optional<QString> speciality;  // only rows whose zylx equals this
    QDate lastUpdate = QDate::currentDate();
};

// Writes the file of the job (creating database/sbk/ when missing). True when
// the file is in place. On failure the target and its memo file are as they
// were and *errors holds the reasons, one box each; no errors means a failure
// that shows nothing (the dictionary has no column for the prefix).
bool writeSbkFile(const ProgramFolder &folder, const SbkJob &job, QList<DbError> *errors);
