#pragma once

// Small management and kind databases for the tests of the set-up windows.

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "shell/frmparam.h"
#include "tempfolder.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// A management database with a two-column dictionary for the given kinds and
// every code table (spare column bz, dm, nr; gcly with its four extra columns).
inline bool writeSetupManagementDb(const TempProgram &p,
                                   const QStringList &kindCodes = {u"XS"_s, u"XB"_s, u"ZS"_s,
                                                                   u"ZB"_s, u"TS"_s, u"TB"_s})
{
    Database db;
    if (!db.create(p.folder.managementDb()) || !createFieldDictionaryTable(db))
        return false;
    for (const QString &code : kindCodes) {
        FieldInfoEntry xh{code + u"001"_s, u"xh"_s, u"学号"_s, u"C"_s, 20, false, true, 1};
        FieldInfoEntry xm{code + u"002"_s, u"xm"_s, u"姓名"_s, u"C"_s, 50, false, true, 2};
        if (!insertFieldInfo(db, xh) || !insertFieldInfo(db, xm))
            return false;
    }
    for (const auto &t : frmParam::codeTables()) {
        QString sql = u"CREATE TABLE "_s + quoteIdent(t.table) + u" (bz TEXT, dm TEXT, nr TEXT"_s;
        if (t.table == u"gcly"_s)
            sql += u", xkmldm TEXT, xkmlnr TEXT, yjdm TEXT, yjnr TEXT"_s;
        if (!db.exec(sql + u')'))
            return false;
    }
    return true;
}

// Creates the kind database files that are missing.
inline void createKindFiles(const TempProgram &p)
{
    for (const DegreeKind &k : degreeKinds())
        createDBFile(p.folder.databaseFile(k.dbFile));
}

// The ordinary tables of a kind's database file.
inline QStringList kindTables(const TempProgram &p, int kindNumber)
{
    Database db;
    if (!db.open(p.folder.databaseFile(kindByNumber(kindNumber)->dbFile), Database::ReadOnly))
        return {};
    return db.tables();
}

// Box texts shown with a title.
inline QStringList textsTitled(const ScriptedMessenger &msg, const QString &title)
{
    QStringList out;
    for (const auto &s : msg.shown())
        if (s.title == title)
            out.append(s.text);
    return out;
}
