/*
 * Builds, in a temporary program folder, batch tables with only the columns the identity check
 * reads, and scripts the table picker the check window calls. makeTable and insert find each
 * table's database file from the first two letters of its name, its kind code. picks queues the
 * tables the picker hands out in order and writes each into the shared AppState. The picker stays
 * installed until TearDown clears it.
 */
#pragma once

// Batch tables of the identity check and the not-granted moves in a
// temporary program folder: the columns the check reads, typed as the kind
// databases type them, and a scripted picker.

#include "data/database.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "shell/picker.h"
#include "tempfolder.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// Lets gtest print QString values in failure messages, quoted and as UTF-8.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The fields after sfzh have defaults, so a brace list of four values gets the usual unit and
// major.
struct IdStudent
{
    QString xh;
    QString xm;
    QVariant csrq;   // ISO date or null
    QVariant sfzh;   // as stored, or null
    QString unit = u"信息学院"_s;
    QString major = u"计算机应用技术"_s;
};

struct CheckFixture : ::testing::Test
{
    TempProgram tp;
    // Bound to the state that tp owns; tp is declared first, so it exists before this reference is
    // set.
    AppState &state = *tp.state;
    QList<qint16> pickModes;

    // The installed picker captures this fixture, so it is removed before the fixture goes away.
    void TearDown() override { setTablePicker({}); }

    static const DegreeKind &kindOf(const QString &table)
    {
        // "TS200701" gives "TS"; the code must be a known kind, as the result is dereferenced
        // unchecked.
        return *kindByCode(table.left(2));
    }
    QString pathOf(const QString &table) const { return tp.folder.databaseFile(kindOf(table).dbFile); }

    // The unit and major columns of a kind, as the check reads them.
    static QStringList unitMajor(const QString &code)
    {
        if (code == u"TS")
            return {u"zzyxs"_s, u"hszy"_s};
        if (code == u"XB" || code == u"ZB" || code == u"TB")
            return {u"szdw"_s, u"hbzymc"_s};
        return {u"szyxs"_s, u"hsxwzymc"_s};
    }

    static QList<BatchColumn> columnsOf(const QString &code)
    {
        const QStringList um = unitMajor(code);
        // Six columns with the unit and major last, in the order that insert binds its values.
        return {{u"xh"_s, ColumnType::Text, 20, true},   {u"xm"_s, ColumnType::Text, 20, true},
                {u"csrq"_s, ColumnType::Date, 0, false}, {u"sfzh"_s, ColumnType::Text, 30, false},
                {um[0], ColumnType::Text, 40, false},    {um[1], ColumnType::Text, 40, false}};
    }

    void makeTable(const QString &table, const QList<IdStudent> &students)
    {
        const QString path = pathOf(table);
        // A failing ASSERT here returns only from this helper, not from the calling test.
        ASSERT_TRUE(createDBFile(path));
        Database db;
        ASSERT_TRUE(db.open(path));
        const QList<BatchColumn> cols = columnsOf(table.left(2));
        ASSERT_TRUE(createBatchTable(db, table, cols)) << qPrintable(db.lastError().description);
        insert(table, students);
    }

    void insert(const QString &table, const QList<IdStudent> &students)
    {
        Database db;
        // Each call opens its own connection, so rows can be added to a table built earlier in the
        // test.
        ASSERT_TRUE(db.open(pathOf(table)));
        const QStringList um = unitMajor(table.left(2));
        for (const IdStudent &s : students)
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" (xh, xm, csrq, sfzh, "_s + um[0] + u", "_s
                                    + um[1] + u") VALUES (?1, ?2, ?3, ?4, ?5, ?6)"_s,
                                {s.xh, s.xm, s.csrq, s.sfzh, s.unit, s.major}))
                << qPrintable(db.lastError().description);
    }

    // xh of a table's rows in xh order.
    QStringList xhOf(const QString &path, const QString &table)
    {
        Database db;
        if (!db.open(path, Database::ReadOnly))
            return {u"<no file>"_s};
        const auto rows = db.select(u"SELECT xh FROM "_s + quoteIdent(table) + u" ORDER BY xh"_s);
        if (!rows)
            return {u"<no table>"_s};
        QStringList out;
        for (const QVariantList &r : rows->rows)
            out.append(r.at(0).toString());
        return out;
    }

    // The next picks: a table, or nothing for a cancel.
    void picks(QList<std::optional<QString>> tables)
    {
        // Shared, so every copy of the picker takes from the same queue; an empty queue answers as
        // a cancel.
        auto queue = std::make_shared<QList<std::optional<QString>>>(std::move(tables));
        setTablePicker([queue, this](AppState &s, qint16 mode, QWidget *) -> std::optional<TablePick> {
            pickModes.append(mode);
            const std::optional<QString> t = queue->isEmpty() ? std::nullopt : queue->takeFirst();
            if (!t) {
                s.gPickResult = pickCancel;
                return std::nullopt;
            }
            const DegreeKind &k = kindOf(*t);
            // Writes the same file, kind and table into AppState that it returns.
            s.gDBFile = k.dbFile;
            s.gDBKind = k.dbName;
            s.gTable = *t;
            s.gPickResult = pickOK;
            return TablePick{k.dbFile, k.dbName, *t};
        });
    }
};
