#pragma once

// A small program folder for any registered entry window: a field dictionary
// made from the kind's descriptor (every column text, the red-captioned ones
// required), the settings built from it, and a batch table with two students.

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/records.h"
#include "data/settings.h"
#include "entry/entrydescriptor.h"
#include "entry/entryhost.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "fixturedict.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace kindfixture {

using namespace Qt::StringLiterals;

struct Host : EntryHost
{
    QMdiArea *mdiArea() override { return nullptr; }
    void setSaveHint(const QString &) override {}
    void setToolbarShown(bool) override {}
    void entryWindowClosed() override { ++closed; }
    int closed = 0;
};

struct KindProgram
{
    const EntryKind &kind;
    const EntryDescriptor &d;
    TempProgram program;
    Host host;
    QString table;

    explicit KindProgram(const EntryKind &k)
        : kind(k), d(k.descriptor())
    {
        const DegreeKind *dk = kindByNumber(d.kind);
        AppState &s = *program.state;
        s.gKind = d.kind;
        s.gDBFile = dk->dbFile;
        s.gDBKind = dk->dbName;
        table = dk->code + u"200601"_s;
        s.gTable = table;
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        QList<FieldInfoEntry> rows;
        for (int i = 0; i < d.boxCount(); ++i) {
            const BoxDef &b = d.boxes.at(i);
            FieldInfoEntry e;
            e.dbtype = dk->code + u"%1"_s.arg(i + 1, 3, 10, QChar(u'0'));
            e.fieldname = b.tag;
            e.fieldcaption = b.caption.trimmed().isEmpty() ? b.tag : QString(b.caption).remove(u' ');
            e.fieldtype = u"C"_s;
            e.fieldsize = 50;
            e.allowempty = b.colour != CaptionColour::Red;
            e.tijiao = true;
            e.px = i + 1;
            rows << e;
        }
        writeFixtureManagementDb(program.folder.managementDb(), rows);
        buildDBIni(program.folder);
        buildFieldIni(program.folder);
        createTable(program.folder, program.msg, program.folder.databaseFile(s.gDBFile), table, dk->code);
    }

    AppState &state() { return *program.state; }
    ScriptedMessenger &msg() { return program.msg; }

    // Stores a student whose every column holds a short text.
    void addStudent(const QString &xh)
    {
        Database db;
        db.open(program.folder.databaseFile(state().gDBFile));
        QStringList cols, marks;
        QVariantList values;
        for (int i = 0; i < d.boxCount(); ++i) {
            cols << quoteIdent(d.boxes.at(i).tag);
            marks << u"?%1"_s.arg(i + 1);
            // The key column and the box the user types it into (a copy of it, for one kind) hold the number.
            const bool key = i == d.keyBox || d.boxes.at(i).tag.compare(u"xh"_s, Qt::CaseInsensitive) == 0;
            values << (key ? xh : QString(d.boxes.at(i).tag.left(3) + xh.right(2)));
        }
        db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                + marks.join(u',') + u")"_s, values);
    }

    QString stored(const QString &xh, const QString &column)
    {
        Database db;
        db.open(program.folder.databaseFile(state().gDBFile), Database::ReadOnly);
        return db.scalar(u"SELECT "_s + quoteIdent(column) + u" FROM "_s + quoteIdent(table) + u" WHERE xh = ?1"_s, {xh})
            .toString();
    }

    std::unique_ptr<EntryWindow> window() { return std::unique_ptr<EntryWindow>(kind.create(state(), &host)); }
};

// A program folder with the shipped management database (its dictionary and
// code tables), the settings built from it and an empty batch table of the kind.
struct ShippedKind
{
    const EntryKind &kind;
    const EntryDescriptor &d;
    TempProgram program;
    Host host;
    QString table;
    bool ready = false;

    explicit ShippedKind(int number)
        : kind(*entryKind(number)), d(kind.descriptor())
    {
        const DegreeKind *dk = kindByNumber(number);
        AppState &s = *program.state;
        s.gKind = number;
        s.gDBFile = dk->dbFile;
        s.gDBKind = dk->dbName;
        table = dk->code + u"200601"_s;
        s.gTable = table;
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        ready = program.copyManagementDb() && buildDBIni(program.folder) && buildFieldIni(program.folder)
                && createTable(program.folder, program.msg, program.folder.databaseFile(s.gDBFile), table, dk->code);
    }

    AppState &state() { return *program.state; }
    ScriptedMessenger &msg() { return program.msg; }
    int box(const char16_t *tag) const { return boxOfColumn(d, tag); }

    // Stores a student whose every column holds a value of its type (texts
    // short enough for every column, dates, numbers); `more` by column.
    void addStudent(const QString &xh, const QHash<QString, QString> &more = {})
    {
        Database db;
        db.open(program.folder.databaseFile(state().gDBFile));
        QStringList cols, marks;
        QVariantList values;
        for (int i = 0; i < d.boxCount(); ++i) {
            const QString tag = d.boxes.at(i).tag;
            const QString type = getFieldType(state(), tag);
            cols << quoteIdent(tag);
            marks << u"?%1"_s.arg(i + 1);
            if (more.contains(tag))
                values << more.value(tag);
            else if (i == d.keyBox || tag.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
                values << xh;
            else if (type == u"N"_s)
                values << 1;
            else if (type == u"R"_s)
                values << u"2001-02-03"_s;
            else
                values << xh.right(1);
        }
        db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                + marks.join(u',') + u")"_s, values);
    }

    QVariant stored(const QString &xh, const QString &column)
    {
        Database db;
        db.open(program.folder.databaseFile(state().gDBFile), Database::ReadOnly);
        return db.scalar(u"SELECT "_s + quoteIdent(column) + u" FROM "_s + quoteIdent(table) + u" WHERE xh = ?1"_s, {xh});
    }

    std::unique_ptr<EntryWindow> window()
    {
        auto w = std::unique_ptr<EntryWindow>(kind.create(state(), &host));
        w->fillBrowseGrid(gridQuery(table));
        return w;
    }
};

// A name for a kind in test output.
inline std::string kindName(const EntryKind &k)
{
    return k.descriptor().kindCode.toStdString();
}

} // namespace kindfixture
