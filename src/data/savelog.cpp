/*
 * Builds one insert-statement line per saved record and appends it to the day's log file.
 * saveLogItem formats each column's text, saveLogLine joins the items in column order, and
 * appendSaveLog makes the log folder and then appends the line to the file that saveLogPath names
 * for that day.
 */
#include "data/savelog.h"

#include "data/textfile.h"
#include "data/textutil.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString saveLogPath(const ProgramFolder &folder, const QDate &day)
{
    return addSlash(folder.logDir()) + day.toString(u"yyyyMMdd"_s) + u".txt"_s;
}

QString saveLogItem(ColumnType type, const QString &text)
{
    switch (type) {
    case ColumnType::Integer:
        return text;
    case ColumnType::Date:
        // An empty date becomes two apostrophes and is not passed through dateToDisplay.
        if (text.isEmpty())
            return u"''"_s;
        return u'\'' + dateToDisplay(text) + u'\'';
    case ColumnType::Text:
    case ColumnType::Memo:
        break;
    }
    // Text and Memo columns reach this line through the break, so their text is wrapped in
    // apostrophes.
    return u'\'' + text + u'\'';
}

QString saveLogLine(const QString &databasePath, const QString &table, const QStringList &items)
{
    return u"INSERT INTO ["_s + databasePath + u"]."_s + table + u" VALUES("_s + items.join(u',') + u')';
}

bool appendSaveLog(const ProgramFolder &folder, const QString &line, const QDate &day, QString *error)
{
    // The folder is made first because the append opens the file in append mode, which creates a
    // missing file but not a missing folder.
    if (!QDir().mkpath(folder.logDir())) {
        if (error)
            *error = u"不能建立文件夹 '"_s + QDir::toNativeSeparators(folder.logDir()) + u"'。"_s;
        return false;
    }
    return appendTextLine(saveLogPath(folder, day), line, error);
}
