#include "data/defaultselection.h"

#include "data/settings.h"
#include "data/textfile.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Default"_s;
const QString kDbKey = u"DefaultDB"_s;
const QString kTableKey = u"DefaultTB"_s;

QString dbEntry(const DefaultSelection &s)
{
    return s.dbFile + u',' + s.kindName + u',';
}

QString tableEntry(const DefaultSelection &s)
{
    return s.table + u',';
}

} // namespace

DefaultSelection defaultSelection(const IniFile &wzd)
{
    return defaultSelectionOf(wzd.value(kSection, kDbKey), wzd.value(kSection, kTableKey));
}

DefaultSelection defaultSelectionOf(const QString &db, const QString &table)
{
    DefaultSelection s;
    s.dbFile = getItem(db, 0);
    s.kindName = getItem(db, 1);
    s.table = getItem(table, 0);
    s.stored = !db.isEmpty() && !table.isEmpty();
    return s;
}

DefaultSelection readDefaultSelection(const ProgramFolder &folder)
{
    IniFile wzd(folder.filePath(wzdIni()));
    wzd.load();
    return defaultSelection(wzd);
}

QString defaultSelectionRefusal(const DefaultSelection &selection)
{
    const QString why = u"”含有逗号“,”，不能设为缺省（缺省设置以逗号分隔各项）。"_s;
    if (selection.table.contains(u','))
        return u"数据表“"_s + selection.table + why;
    if (selection.kindName.contains(u','))
        return u"数据库类型“"_s + selection.kindName + why;
    if (selection.dbFile.contains(u','))
        return u"数据库文件“"_s + selection.dbFile + why;
    // The settings file trims its values: a leading blank would be lost.
    const auto leadingBlank = [](const QString &t) { return !t.isEmpty() && t.front().isSpace(); };
    const QString blank = u"”以空格开头，不能设为缺省。"_s;
    if (leadingBlank(selection.table))
        return u"数据表“"_s + selection.table + blank;
    if (leadingBlank(selection.dbFile))
        return u"数据库文件“"_s + selection.dbFile + blank;
    // Nor would a value longer than a read returns come back whole.
    for (const QString &entry : {dbEntry(selection), tableEntry(selection)})
        if (toGbk(entry).size() > kIniValueMaxBytes)
            return u"“"_s + entry + u"”太长，不能设为缺省。"_s;
    QString refusal = iniRefusal(kSection, kDbKey, dbEntry(selection));
    if (refusal.isEmpty())
        refusal = iniRefusal(kSection, kTableKey, tableEntry(selection));
    return refusal;
}

bool writeDefaultSelection(const ProgramFolder &folder, const DefaultSelection &selection, DbError *error)
{
    const QString refusal = defaultSelectionRefusal(selection);
    if (!refusal.isEmpty()) {
        if (error)
            *error = {DbErr::InvalidArgument, refusal};
        return false;
    }
    IniFile wzd(folder.filePath(wzdIni()));
    const bool ok = wzd.load() && wzd.setValue(kSection, kDbKey, dbEntry(selection))
                    && wzd.setValue(kSection, kTableKey, tableEntry(selection)) && wzd.save();
    if (error)
        *error = ok ? DbError() : wzd.error();
    return ok;
}
