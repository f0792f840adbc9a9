#pragma once

// Batch tables of the committee windows made as the program makes them:
// createTable over the shipped field dictionary, the required columns filled
// with placeholder values and the columns a test cares about with its own.

#include "data/appstate.h"
#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "print/kit/recordingtarget.h"
#include "tempfolder.h"

#include <QHash>
#include <QVariant>

#include <gtest/gtest.h>

namespace committeetest {

using namespace Qt::StringLiterals;

inline const QString XS = u"学历硕士数据库"_s;
inline const QString XB = u"学历博士数据库"_s;
inline const QString ZS = u"专业硕士数据库"_s;
inline const QString ZB = u"专业博士数据库"_s;
inline const QString TS = u"同等学力硕士数据库"_s;

using Row = QHash<QString, QVariant>;

struct Tables
{
    TempProgram tp;
    bool ready = false;

    Tables() { ready = tp.copyManagementDb(); }

    // Creates the batch table in the kind's database file (made when missing).
    bool makeTable(const QString &dbKind, const QString &table)
    {
        const QString path = tp.folder.databaseFile(getDBFile(dbKind));
        return createDBFile(path) && createTable(tp.folder, tp.msg, path, table, getKindCode(dbKind));
    }

    // Adds a student: the given columns (names in lower case), every other
    // required column a placeholder.
    bool addStudent(const QString &dbKind, const QString &table, const Row &given)
    {
        Database manage;
        if (!openManagementDb(tp.folder, manage))
            return false;
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, getKindCode(dbKind));
        if (!dict)
            return false;
        QStringList cols;
        QStringList marks;
        QVariantList values;
        for (const FieldInfoEntry &e : *dict) {
            const QString name = e.fieldname.toLower();
            QVariant v;
            if (given.contains(name))
                v = given.value(name);
            else if (!e.allowempty)
                v = e.fieldtype == u"N"_s   ? QVariant(0)
                    : e.fieldtype == u"R"_s ? QVariant(u"2000-01-01"_s)
                                            : QVariant(u"无"_s);
            else
                continue;
            cols.append(quoteIdent(e.fieldname));
            marks.append(u"?"_s);
            values.append(v);
        }
        Database db;
        if (!db.open(tp.folder.databaseFile(getDBFile(dbKind))))
            return false;
        return db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                           + marks.join(u',') + u")"_s,
                       values);
    }

    // n students xh <prefix>0001 … with a name each.
    bool addStudents(const QString &dbKind, const QString &table, const QString &prefix, int n)
    {
        for (int i = 1; i <= n; ++i)
            if (!addStudent(dbKind, table,
                            Row{{u"xh"_s, QVariant(prefix + QString::number(i).rightJustified(4, u'0'))},
                                {u"xm"_s, QVariant(u"学生"_s + QString::number(i))}}))
                return false;
        return true;
    }

    void select(const QString &dbKind, const QString &table)
    {
        tp.state->gDBKind = dbKind;
        tp.state->gDBFile = getDBFile(dbKind);
        tp.state->gTable = table;
    }
};

#define REQUIRE_SHIPPED(tables)                                                   \
    if (!(tables).ready)                                                          \
    GTEST_SKIP() << "no shipped management database in the build"

// Texts of the recorded entries, in order.
inline QStringList textsOf(const QList<RecordingTarget::Entry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        if (e.type == RecordingTarget::Entry::Text)
            out.append(e.text);
    return out;
}

} // namespace committeetest
