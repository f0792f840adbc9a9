#include "data/fieldsettings.h"

#include "data/appstate.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/settings.h"

#include <QHash>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The four kinds with an entry window get settings entries; the kind of a row
// is compared exactly.
bool hasSettings(const QString &kindCode)
{
    return kindCode == u"XS"_s || kindCode == u"XB"_s || kindCode == u"ZS"_s || kindCode == u"TS"_s;
}

QString flagText(bool value)
{
    return value ? u"True"_s : u"False"_s;
}

std::optional<QList<FieldInfoEntry>> readDictionary(const ProgramFolder &folder, DictOrder order,
                                                    QList<DbError> *errors)
{
    Database db;
    if (!openManagementDb(folder, db, Database::ReadOnly)) {
        if (errors)
            *errors = db.errors();
        return std::nullopt;
    }
    auto rows = readFieldDictionary(db, order);
    if (!rows && errors)
        *errors = db.errors();
    return rows;
}

// Writes the file unless an entry was refused; *errors says why it was not written.
bool saveIni(const IniFile &ini, QList<DbError> *errors)
{
    if (ini.save())
        return true;
    if (errors)
        *errors = {ini.error()};
    return false;
}

QString fieldSettingValue(const AppState &state, const QString &column)
{
    return readIni(state.folder, wzdIni(), kindSection(state.gKind), column);
}

} // namespace

bool buildDBIni(const ProgramFolder &folder, QList<DbError> *errors)
{
    if (errors)
        errors->clear();
    const auto rows = readDictionary(folder, DictOrder::Stored, errors);
    if (!rows)
        return false;

    // Count first, so that FIELDNUM is written once, ahead of the kind's columns,
    // with the value it has after the kind's last row.
    QHash<QString, int> counts;
    for (const FieldInfoEntry &row : *rows)
        if (hasSettings(row.kindCode()))
            ++counts[row.kindCode()];

    // A new file, built completely before it replaces the old one.
    const QString path = folder.filePath(dbIni());
    IniFile ini(path);
    QHash<QString, int> numbers;
    for (const FieldInfoEntry &row : *rows) {
        const QString code = row.kindCode();
        if (!hasSettings(code))
            continue;
        const QString section = kindByCode(code)->dbName;
        const int n = ++numbers[code];
        if (n == 1)
            ini.setValue(section, u"FIELDNUM"_s, u' ' + QString::number(counts.value(code)));
        const QString key = (code == u"XS"_s || code == u"XB"_s ? u"FIELD"_s : u"FIELDNUM"_s) + QString::number(n);
        ini.setValue(section, key,
                     row.fieldcaption + u',' + row.fieldname + u',' + QString::number(row.fieldsize) + u','
                         + row.fieldtype + u',' + flagText(row.allowempty) + u',');
    }
    return saveIni(ini, errors);
}

bool buildFieldIni(const ProgramFolder &folder, QList<DbError> *errors)
{
    if (errors)
        errors->clear();
    for (const DegreeKind &k : degreeKinds())
        if (!createDBFile(folder.databaseFile(k.dbFile), errors))
            return false;

    const auto rows = readDictionary(folder, DictOrder::ByDbtype, errors);
    if (!rows)
        return false;

    const QString path = folder.filePath(wzdIni());
    IniFile ini(path);
    if (!ini.load()) {
        if (errors)
            *errors = {{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, path)}};
        return false;
    }
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const FieldInfoEntry &row = rows->at(i);
        const QString code = row.kindCode();
        if (!hasSettings(code))
            continue;   // still counted: the ordinal is the row's place among all rows
        ini.setValue(kindByCode(code)->dbName, row.fieldname,
                     u' ' + QString::number(i) + u',' + row.fieldtype + u',' + QString::number(row.fieldsize)
                         + u',' + row.fieldcaption + u',' + flagText(row.allowempty) + u',');
    }
    return saveIni(ini, errors);
}

bool ensureFieldSettings(const ProgramFolder &folder, const QString &kindCode, QList<DbError> *errors)
{
    if (errors)
        errors->clear();
    const DegreeKind *kind = kindByCode(kindCode);
    if (!kind || !hasSettings(kindCode))
        return true;

    IniFile wzd(folder.filePath(wzdIni()));
    wzd.load();
    bool fieldsComplete = true;
    {
        const auto rows = readDictionary(folder, DictOrder::ByDbtype, errors);
        if (!rows)
            return false;
        static const QStringList typeLetters = {u"C"_s, u"N"_s, u"R"_s, u"M"_s};
        for (const FieldInfoEntry &row : *rows) {
            if (row.kindCode() != kindCode)
                continue;
            const QString value = wzd.value(kind->dbName, row.fieldname);
            const QString flag = getItem(value, 4).trimmed();
            if (!typeLetters.contains(getItem(value, 1).trimmed())
                || (flag.compare(u"True"_s, Qt::CaseInsensitive) != 0
                    && flag.compare(u"False"_s, Qt::CaseInsensitive) != 0)) {
                fieldsComplete = false;
                break;
            }
        }
    }
    bool countRead = false;
    readIni(folder, dbIni(), kind->dbName, u"FIELDNUM"_s).trimmed().toInt(&countRead);

    if (!fieldsComplete && !buildFieldIni(folder, errors))
        return false;
    if (!countRead && !buildDBIni(folder, errors))
        return false;
    return true;
}

QString getFieldType(const AppState &state, const QString &column)
{
    return getItem(fieldSettingValue(state, column), 1);
}

QHash<QString, QString> getFieldTypes(const AppState &state, const QStringList &columns)
{
    QHash<QString, QString> out;
    IniFile ini(state.folder.filePath(wzdIni()));
    const bool loaded = ini.load();
    const QString section = kindSection(state.gKind);
    for (const QString &c : columns)
        out.insert(c, loaded ? getItem(ini.value(section, c), 1) : QString());
    return out;
}

std::optional<qint16> getFieldSize(const AppState &state, const QString &column)
{
    const QString item = getItem(fieldSettingValue(state, column), 2).trimmed();
    bool ok = false;
    const double v = item.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double whole = std::trunc(v);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(whole);
}
