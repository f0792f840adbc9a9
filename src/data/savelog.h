#pragma once

#include "data/kinddb.h"
#include "data/programfolder.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The daily save log: logo/YYYYMMDD.txt in the program folder, one line per
// saved record, written as an insert statement:
//   INSERT INTO [<database path>].<table> VALUES(<item>,<item>,...)
// Nothing reads it back. Values are written as typed (quotes inside a value
// are neither escaped nor doubled).

// The log file of a day.
QString saveLogPath(const ProgramFolder &folder, const QDate &day);

// The item of one column: a number as typed (empty when empty), a date as
// 'YYYY年MM月DD日' when it reads as a date (otherwise as typed), any other text
// in apostrophes. The text is the box's text with blanks around it removed.
QString saveLogItem(ColumnType type, const QString &text);

// The whole line for the items in column order.
QString saveLogLine(const QString &databasePath, const QString &table, const QStringList &items);

// Appends the line to the day's log, creating logo/ and the file when missing.
// False, with nothing appended, when it cannot be written or a character has
// no GBK form; *error then says why.
bool appendSaveLog(const ProgramFolder &folder, const QString &line, const QDate &day = QDate::currentDate(),
                   QString *error = nullptr);
