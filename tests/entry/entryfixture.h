/*
 * Builds a temporary program folder for the professional master's entry window frmEditZS. It holds
 * a management database with a field dictionary made from the window's descriptor, plus the code
 * tables its lists read; settings files built from that dictionary; and a kind database holding
 * the batch table kTable. ZsProgram's constructor points the program state at this file, section
 * and table, then writes the management database, the settings and the kind database, in that
 * order, because the settings are built from the dictionary written first. Tests add students,
 * read stored values back through fresh read-only connections and open windows that report to
 * FakeHost.
 */
#pragma once

// A small program folder for the professional master's entry window: the
// settings entries of its 112 columns, a kind database with one batch table
// and a management database with the code tables the window's lists read.

#include "data/appstate.h"
#include "data/database.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/settings.h"
#include "entry/entryhost.h"
#include "entry/kinds/frmeditzs.h"
#include "fixturedict.h"
#include "tempfolder.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

namespace entryfixture {

using namespace Qt::StringLiterals;

// The batch table every student is stored in; kSection is the database's section name in both the
// state and the settings.
inline const QString kTable = u"ZS200601"_s;
inline const QString kSection = u"专业硕士数据库"_s;

// Column types and sizes of the fixture dictionary.
inline QString typeOf(const QString &tag)
{
    // Date columns; addStudent stores 2001-02-03 in each of them.
    static const QSet<QString> dates = {u"Csrq"_s, u"Rxny"_s, u"Dxbny"_s, u"Lwqsrq"_s, u"Lwzsrq"_s, u"Hsxwrq"_s, u"Lwdbrq"_s};
    // Number columns; addStudent stores 1 in each of them.
    static const QSet<QString> numbers = {u"Gnkwfblws"_s, u"Gwkwfblws"_s, u"Gnhylws"_s, u"Gjhylws"_s, u"Scisls"_s,
                                          u"Eisls"_s, u"Istpsls"_s, u"Gj1djcs"_s, u"Gj2djcs"_s, u"Gj3djcs"_s,
                                          u"Gj4djcs"_s, u"Sb1djcs"_s, u"Sb2djcs"_s, u"Sb3djcs"_s, u"Hdzxf"_s, u"Xwkzxf"_s};
    if (dates.contains(tag))
        return u"R"_s;
    if (numbers.contains(tag))
        return u"N"_s;
    return u"C"_s;
}

inline int sizeOf(const QString &tag)
{
    // Four columns have their own sizes; every other column gets 50.
    static const QHash<QString, int> sizes = {{u"Xh"_s, 12}, {u"Xm"_s, 10}, {u"Jg"_s, 40}, {u"Sfzh"_s, 18}};
    return sizes.value(tag, 50);
}

// Required: the red-captioned columns, except the optional test date Dxbny.
inline bool requiredOf(const BoxDef &b)
{
    return b.colour == CaptionColour::Red && b.tag != u"Dxbny"_s;
}

struct CodeRow
{
    QString dm;
    QString nr;
};

inline void writeCodeTable(Database &db, const QString &table, const QList<CodeRow> &rows)
{
    db.exec(u"CREATE TABLE "_s + quoteIdent(table) + u" (id INTEGER, dm TEXT, nr TEXT)"_s);
    // ids count from 1 in list order.
    int id = 0;
    for (const CodeRow &r : rows)
        db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" VALUES (?1, ?2, ?3)"_s, {++id, r.dm, r.nr});
}

// A host that records what the window asks of the workspace.
struct FakeHost : EntryHost
{
    QMdiArea *mdiArea() override { return nullptr; }
    void setSaveHint(const QString &text) override { hint = text; }
    void setToolbarShown(bool shown) override { toolbarShown = shown; }
    void entryWindowClosed() override
    {
        // Closing undoes what the window set: the toolbar is shown again and the hint is cleared,
        // so a test can check both after a close.
        ++closed;
        toolbarShown = true;
        hint.clear();
    }
    // The last hint and toolbar state the window set; closed counts how often a window closed.
    QString hint;
    bool toolbarShown = true;
    int closed = 0;
};

struct ZsProgram
{
    TempProgram program;
    FakeHost host;

    ZsProgram()
    {
        AppState &s = *program.state;
        s.gKind = 3;
        s.gDBFile = u"zyss_db.mdb"_s;
        s.gDBKind = kSection;
        s.gTable = kTable;
        // The defaults equal the current choice, so the state and the settings written below name
        // the same file, section and table.
        s.gDefDBFile = s.gDBFile;
        s.gDefKind = s.gDBKind;
        s.gDefTable = s.gTable;
        writeManagementDatabase();
        writeSettings();
        writeKindDatabase();
    }

    AppState &state() { return *program.state; }
    ScriptedMessenger &msg() { return program.msg; }

    // The settings files, built from the fixture dictionary as the program builds them.
    void writeSettings()
    {
        buildDBIni(program.folder);
        buildFieldIni(program.folder);
        // DefaultDB holds the file and section, and DefaultTB the table, each followed by a comma.
        writeIni(program.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"zyss_db.mdb,"_s + kSection + u","_s);
        writeIni(program.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, kTable + u","_s);
    }

    // The fixture dictionary of the kind: the window's columns in box order.
    static QList<FieldInfoEntry> dictionary()
    {
        const EntryDescriptor &d = zsDescriptor();
        QList<FieldInfoEntry> rows;
        for (int i = 0; i < d.boxCount(); ++i) {
            const BoxDef &b = d.boxes.at(i);
            FieldInfoEntry e;
            // Entries are numbered by box position and padded to three digits: ZS001, ZS002 and so
            // on.
            e.dbtype = u"ZS%1"_s.arg(i + 1, 3, 10, QChar(u'0'));
            e.fieldname = b.tag;
            // A blank caption falls back to the tag; otherwise all spaces are removed from the
            // caption.
            e.fieldcaption = b.caption.trimmed().isEmpty() ? b.tag : QString(b.caption).remove(u' ');
            e.fieldtype = typeOf(b.tag);
            e.fieldsize = sizeOf(b.tag);
            e.allowempty = !requiredOf(b);
            e.tijiao = true;
            e.px = i + 1;
            rows << e;
        }
        return rows;
    }

    // Makes one column optional or required in the settings.
    void setRequired(const QString &tag, bool required)
    {
        IniFile wzd(program.folder.filePath(wzdIni()));
        wzd.load();
        QStringList items = wzd.value(kSection, tag).split(u',');
        // Item 4 of the entry is False for a required column and True otherwise; the entry must
        // have at least five comma-separated items.
        items[4] = required ? u"False"_s : u"True"_s;
        wzd.setValue(kSection, tag, items.join(u','));
        wzd.save();
    }

    void writeKindDatabase()
    {
        // It takes the program folder, so it runs after the settings are written.
        createTable(program.folder, program.msg, program.folder.databaseFile(u"zyss_db.mdb"_s), kTable, u"ZS"_s);
    }

    // Stores a complete student with the given number and name.
    void addStudent(const QString &xh, const QString &xm, const QHash<QString, QString> &more = {})
    {
        const EntryDescriptor &d = zsDescriptor();
        Database db;
        db.open(program.folder.databaseFile(u"zyss_db.mdb"_s));
        QStringList cols, marks;
        QVariantList values;
        for (int i = 0; i < d.boxCount(); ++i) {
            const QString tag = d.boxes.at(i).tag;
            cols << quoteIdent(tag);
            marks << u"?%1"_s.arg(i + 1);
            const QString type = typeOf(tag);
            // A value in more comes first, then the number and name, then 1 for numbers and a
            // fixed date for dates; text gets the tag's first three letters plus the number's last
            // two digits, so Jg with 2006001 gives Jg01.
            if (more.contains(tag))
                values << more.value(tag);
            else if (tag == u"Xh"_s)
                values << xh;
            else if (tag == u"Xm"_s)
                values << xm;
            else if (type == u"N"_s)
                values << 1;
            else if (type == u"R"_s)
                values << u"2001-02-03"_s;
            else
                values << QString(tag.left(3) + xh.right(2));
        }
        // One insert writes every box column, with numbered placeholders ?1 to ?n in the same
        // order as values.
        db.exec(u"INSERT INTO "_s + quoteIdent(kTable) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                + marks.join(u',') + u")"_s, values);
    }

    QVariant stored(const QString &xh, const QString &column)
    {
        // Each call opens its own read-only connection, so it reads what is in the file, not what
        // a window holds.
        Database db;
        db.open(program.folder.databaseFile(u"zyss_db.mdb"_s), Database::ReadOnly);
        return db.scalar(u"SELECT "_s + quoteIdent(column) + u" FROM "_s + quoteIdent(kTable) + u" WHERE xh = ?1"_s, {xh});
    }

    int storedCount()
    {
        Database db;
        db.open(program.folder.databaseFile(u"zyss_db.mdb"_s), Database::ReadOnly);
        return db.scalar(u"SELECT count(*) FROM "_s + quoteIdent(kTable)).toInt();
    }

    void writeManagementDatabase()
    {
        writeFixtureManagementDb(program.folder.managementDb(), dictionary());
        Database db;
        db.open(program.folder.managementDb());
        // All code tables are written in one transaction, which is committed at the end.
        DbTransaction tx(db);
        writeCodeTable(db, u"xbm"_s, {{u"1"_s, u"男"_s}, {u"2"_s, u"女"_s}});
        writeCodeTable(db, u"mzm"_s, {{u"01"_s, u"汉族"_s}, {u"02"_s, u"蒙古族"_s}, {u"03"_s, u"回族"_s}, {u"11"_s, u"满族"_s}});
        writeCodeTable(db, u"zzmmm"_s, {{u"01"_s, u"中共党员"_s}, {u"03"_s, u"共青团员"_s}, {u"13"_s, u"群众"_s}});
        writeCodeTable(db, u"gbm"_s, {{u"156"_s, u"中国"_s}});
        writeCodeTable(db, u"xxfsm"_s, {{u"1"_s, u"脱产"_s}, {u"2"_s, u"在职"_s}});
        writeCodeTable(db, u"lqlbm"_s, {{u"1"_s, u"非定向"_s}});
        writeCodeTable(db, u"xlm"_s, {{u"2"_s, u"本科"_s}});
        writeCodeTable(db, u"dxbyyxm"_s, {{u"10001"_s, u"北京大学"_s}, {u"10002"_s, u"中国人民大学"_s}, {u"10003"_s, u"清华大学"_s}});
        writeCodeTable(db, u"dxbzy"_s, {{u"080605"_s, u"计算机科学与技术"_s}});
        writeCodeTable(db, u"xkmlm"_s, {{u"08"_s, u"工学"_s}, {u"20"_s, u"专业硕士"_s}});
        writeCodeTable(db, u"bsdw"_s, {{u"10001"_s, u"北京大学"_s}});
        writeCodeTable(db, u"szxb"_s, {{u"1"_s, u"理学部"_s}, {u"2"_s, u"工学部"_s}});
        writeCodeTable(db, u"bsxkzydm"_s, {{u"081201"_s, u"计算机系统结构"_s}, {u"081202"_s, u"计算机软件与理论"_s}});
        writeCodeTable(db, u"gcly"_s, {{u"430101"_s, u"机械工程"_s}, {u"430112"_s, u"计算机技术"_s}});
        writeCodeTable(db, u"yjxk"_s, {{u"0812"_s, u"计算机科学与技术"_s}, {u"2009"_s, u"公共管理硕士"_s}});
        writeCodeTable(db, u"fpdw"_s, {{u"10"_s, u"高等学校"_s}});
        writeCodeTable(db, u"lwlxm"_s, {{u"1"_s, u"应用研究"_s}});
        writeCodeTable(db, u"lwxtlym"_s, {{u"1"_s, u"国家项目"_s}});
        writeCodeTable(db, u"zylx"_s, {{u"1"_s, u"MPA"_s}, {u"2"_s, u"EMBA"_s}, {u"3"_s, u"工程硕士"_s},
                                      {u"4"_s, u"高校教师"_s}, {u"5"_s, u"社会工作"_s}});
        // Here the first value repeats over several rows, so each group has more than one row.
        writeCodeTable(db, u"xueyuan"_s, {{u"理学部"_s, u"数学学院"_s}, {u"理学部"_s, u"物理学院"_s},
                                         {u"工学部"_s, u"机械学院"_s}});
        tx.commit();
    }

    std::unique_ptr<frmEditZS> window()
    {
        // The window reports to host, a member of this fixture, so the fixture must outlive the
        // window.
        return std::make_unique<frmEditZS>(state(), &host);
    }
};

} // namespace entryfixture
