/*
 * Gives each test its own program folder. SetUp writes a management database from dictionary(),
 * adds an empty counter table and creates six empty kind database files. makeTable then fills a
 * batch table, and stored, counters, putCounter and failCounterKey read or change what the
 * numbering code wrote. The kind of a table comes from its first two characters, which choose both
 * its file (fileOf) and its columns; a second letter B marks a doctoral kind. Every helper that
 * touches a store opens its own Database for that one step, so nothing stays open between calls.
 */
#pragma once

// A program folder with a small management database (a dictionary of the
// columns that numbering touches, and an empty counter table xwbh) and the
// kind database files, for the numbering tests.

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "fixturedict.h"
#include "tempfolder.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// One row for makeTable; zylx is written only for ZS and TS tables, and an empty number or date is
// stored as a null rather than as empty text.
struct Student
{
    QString xh;
    QString xm;
    QString zylx;              // TS and ZS
    QString number = {};       // stored certificate number
    QString date = {};         // stored award date, ISO
    QString zydm = u"0101"_s;  // speciality code: the grid's first order
};

// state refers into tp, so tp must stay declared before it: members are initialised in declaration
// order.
struct AwardFixture : ::testing::Test
{
    TempProgram tp;
    AppState &state = *tp.state;

    // Dictionary rows for six kinds; each field's dbtype is its kind code plus its place in the
    // kind's list, so the master kind's five fields become XS001 to XS005, and each caption equals
    // the field name.
    static QList<FieldInfoEntry> dictionary()
    {
        struct Col { const char16_t *name; const char16_t *type; int size; bool allowEmpty; };
        auto kind = [](const QString &code, QList<Col> cols) {
            QList<FieldInfoEntry> out;
            int n = 0;
            for (const Col &c : cols) {
                FieldInfoEntry e;
                // ++n counts from 1 and rightJustified pads to three digits: ZS has the five
                // master columns plus Zylx, so Zylx becomes ZS006.
                e.dbtype = code + QString::number(++n).rightJustified(3, u'0');
                e.fieldname = QString::fromUtf16(c.name);
                e.fieldcaption = e.fieldname;
                e.fieldtype = QString::fromUtf16(c.type);
                e.fieldsize = c.size;
                e.allowempty = c.allowEmpty;
                out.append(e);
            }
            return out;
        };
        const QList<Col> master = {{u"Xh", u"C", 20, false}, {u"Xm", u"C", 20, false}, {u"Hsxwzydm", u"C", 6, true},
                                   {u"Ssxwzsbh", u"C", 20, true}, {u"Hsxwrq", u"R", 8, true}};
        const QList<Col> doctor = {{u"Xh", u"C", 20, false}, {u"Xm", u"C", 20, false}, {u"Hbzydm", u"C", 6, true},
                                   {u"Bsxwzsbh", u"C", 20, true}, {u"Hbxwrq", u"R", 8, true}};
        // ZS reuses the master columns and adds the type column, while XB, ZB and TB all share the
        // doctor columns.
        QList<Col> zs = master;
        zs.append({u"Zylx", u"C", 20, true});
        // TS names its speciality and date columns Hszym and Hsrq; makeTable and stored() pick
        // these names for TS tables.
        const QList<Col> ts = {{u"Xh", u"C", 20, false}, {u"Xm", u"C", 20, false}, {u"Hszym", u"C", 6, true},
                               {u"Hsrq", u"R", 8, true}, {u"Ssxwzsbh", u"C", 20, true}, {u"Zylx", u"C", 20, true}};
        QList<FieldInfoEntry> rows;
        rows += kind(u"XS"_s, master);
        rows += kind(u"XB"_s, doctor);
        rows += kind(u"ZS"_s, zs);
        rows += kind(u"ZB"_s, doctor);
        rows += kind(u"TS"_s, ts);
        rows += kind(u"TB"_s, doctor);
        return rows;
    }

    // The counter table starts empty, so every counter key is absent until putCounter or the code
    // under test writes one; a fatal failure here stops the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(writeFixtureManagementDb(tp.folder.managementDb(), dictionary()));
        Database db;
        ASSERT_TRUE(db.open(tp.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"CREATE TABLE xwbh (dbn VARCHAR(50), xwbh VARCHAR(20))"_s));
        for (const QString &f : {u"xlss_db.mdb"_s, u"xlbs_db.mdb"_s, u"zyss_db.mdb"_s, u"zybs_db.mdb"_s,
                                 u"tdss_db.mdb"_s, u"tdbs_db.mdb"_s})
            ASSERT_TRUE(createDBFile(tp.folder.databaseFile(f)));
    }

    // Maps a table's two-letter kind to its file; any code not listed, TB included, falls through
    // to the last file.
    static QString fileOf(const QString &table)
    {
        const QString code = table.left(2);
        if (code == u"XS") return u"xlss_db.mdb"_s;
        if (code == u"XB") return u"xlbs_db.mdb"_s;
        if (code == u"ZS") return u"zyss_db.mdb"_s;
        if (code == u"ZB") return u"zybs_db.mdb"_s;
        if (code == u"TS") return u"tdss_db.mdb"_s;
        return u"tdbs_db.mdb"_s;
    }
    // True for XB, ZB and TB; the name must have at least two characters, since at(1) is not
    // range-checked.
    static bool doctoral(const QString &table) { return table.at(1) == u'B'; }

    // A batch table of the kind its name begins with, holding the students.
    void makeTable(const QString &table, const QList<Student> &students)
    {
        // createTable is given the kind code, i.e. the table name's first two characters, along
        // with the table's file.
        const QString path = tp.folder.databaseFile(fileOf(table));
        ASSERT_TRUE(createTable(tp.folder, tp.msg, path, table, table.left(2)));
        Database db;
        ASSERT_TRUE(db.open(path));
        const QString code = table.left(2);
        for (const Student &s : students) {
            // An empty text becomes a null QVariant, so an unnumbered student has null number and
            // date columns.
            const QVariant number = s.number.isEmpty() ? QVariant() : QVariant(s.number);
            const QVariant date = s.date.isEmpty() ? QVariant() : QVariant(s.date);
            bool ok = false;
            // Four insert shapes: doctoral kinds and XS write no type; ZS and TS also write zylx;
            // TS uses its own speciality and date columns.
            if (doctoral(table))
                ok = db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                 + u" (Xh, Xm, Hbzydm, Bsxwzsbh, Hbxwrq) VALUES (?1, ?2, ?3, ?4, ?5)"_s,
                             {s.xh, s.xm, s.zydm, number, date});
            else if (code == u"XS")
                ok = db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                 + u" (Xh, Xm, Hsxwzydm, Ssxwzsbh, Hsxwrq) VALUES (?1, ?2, ?3, ?4, ?5)"_s,
                             {s.xh, s.xm, s.zydm, number, date});
            else if (code == u"ZS")
                ok = db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                 + u" (Xh, Xm, Hsxwzydm, Ssxwzsbh, Hsxwrq, Zylx) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"_s,
                             {s.xh, s.xm, s.zydm, number, date, s.zylx});
            else
                ok = db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                 + u" (Xh, Xm, Hszym, Ssxwzsbh, Hsrq, Zylx) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"_s,
                             {s.xh, s.xm, s.zydm, number, date, s.zylx});
            // The store's error text goes into the message; the ASSERT leaves this helper at the
            // first failing row, so later students are not written.
            ASSERT_TRUE(ok) << qPrintable(db.lastError().description);
        }
    }

    // (number, date) of a student as stored; date ISO.
    QPair<QString, QString> stored(const QString &table, const QString &xh)
    {
        Database db;
        // EXPECT rather than ASSERT, because fatal assertions need a void function; a failed open
        // still goes on to the select.
        EXPECT_TRUE(db.open(tp.folder.databaseFile(fileOf(table)), Database::ReadOnly));
        // Column names follow makeTable: doctoral kinds use Bsxwzsbh and Hbxwrq, TS uses Hsrq and
        // the other master kinds Hsxwrq.
        const QString num = doctoral(table) ? u"Bsxwzsbh"_s : u"Ssxwzsbh"_s;
        const QString date = doctoral(table) ? u"Hbxwrq"_s : (table.startsWith(u"TS") ? u"Hsrq"_s : u"Hsxwrq"_s);
        const auto rows = db.select(u"SELECT "_s + num + u", "_s + date + u" FROM "_s + quoteIdent(table)
                                        + u" WHERE xh = ?1"_s,
                                    {xh});
        // A failed select or an unknown xh gives an empty pair; when several rows share the xh,
        // only the first is returned.
        if (!rows || rows->isEmpty())
            return {};
        return {rows->rows[0][0].toString(), rows->rows[0][1].toString()};
    }

    // The table has no key, so a test can also put a second row under the same key.
    void putCounter(const QString &key, const QString &value)
    {
        Database db;
        ASSERT_TRUE(db.open(tp.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"INSERT INTO xwbh (dbn, xwbh) VALUES (?1, ?2)"_s, {key, value}));
    }

    // Every counter row in store order, as "key=value".
    QStringList counters()
    {
        // ORDER BY rowid gives the order of insertion, letting a test check the order in which
        // counters were written; a failed select gives an empty list.
        Database db;
        EXPECT_TRUE(db.open(tp.folder.managementDb(), Database::ReadOnly));
        QStringList out;
        if (const auto rows = db.select(u"SELECT dbn, xwbh FROM xwbh ORDER BY rowid"_s))
            for (const QVariantList &r : rows->rows)
                out.append(r[0].toString() + u'=' + r[1].toString());
        return out;
    }

    // Makes writes of one counter key fail (as a locked or damaged store would).
    void failCounterKey(const QString &key)
    {
        // The two triggers abort any insert and any delete of a row with this key, so a write
        // fails whether it inserts a new row or deletes the old one first. The key is pasted into
        // the SQL and must hold no quote. The trigger names are fixed, so only one key per test
        // can be made to fail.
        Database db;
        ASSERT_TRUE(db.open(tp.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"CREATE TRIGGER fail_ins BEFORE INSERT ON xwbh WHEN new.dbn = '"_s + key
                            + u"' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
        ASSERT_TRUE(db.exec(u"CREATE TRIGGER fail_del BEFORE DELETE ON xwbh WHEN old.dbn = '"_s + key
                            + u"' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    }
};
