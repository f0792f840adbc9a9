/*
 * Exercises buildDBIni and buildFieldIni, which turn the management database's field dictionary
 * into DB.ini and wzd.ini, and the readers getFieldType and getFieldSize, which look up the
 * current kind's section of wzd.ini. The fixture gives each test a fresh temporary program folder
 * and, in SetUp, writes a dictionary whose rows are stored in reverse before any builder runs.
 * Tests compare whole-file bytes to show two things: a repeated build is byte-identical, and a
 * failing build leaves the earlier file untouched. A build can fail on a missing table, a missing
 * file, or a row the ini format cannot hold.
 */
#include "data/fieldsettings.h"

#include "data/kinds.h"
#include "data/settings.h"
#include "data/textfile.h"
#include "fixturedict.h"
#include "tempfolder.h"

#include "filebytes.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The fixture dictionary with each kind's rows stored in reverse, so that the
// stored order differs from the dbtype order.
QList<FieldInfoEntry> storedRows()
{
    QList<FieldInfoEntry> rows = fixtureAllRows();
    // Reversing the whole list also reverses the order in which kinds first appear, so DB.ini
    // sections come out last-to-first relative to fixtureAllRows.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// prog is declared before the two paths, so it is already built when their initialisers call
// prog.path.
struct FieldSettingsTest : ::testing::Test
{
    TempProgram prog;
    QString dbIniPath = prog.path(u"DB.ini"_s);
    QString wzdIniPath = prog.path(u"wzd.ini"_s);

    // A failed write aborts the test here, so no test body runs against a missing or partial
    // dictionary.
    void SetUp() override { ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), storedRows())); }
};

} // namespace

TEST_F(FieldSettingsTest, DbIniHoldsCountsAndColumnsInStoredOrder)
{
    QList<DbError> errors;
    // errors is an out-parameter that stays empty on success.
    ASSERT_TRUE(buildDBIni(prog.folder, &errors));
    EXPECT_TRUE(errors.isEmpty());

    // Sections in the order the dictionary first names their kind; no ZB, TB or print rows.
    IniFile ini(dbIniPath);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), (QStringList{u"同等学力硕士数据库"_s, u"专业硕士数据库"_s, u"学历博士数据库"_s,
                                           u"学历硕士数据库"_s}));

    // Read as raw lines because the blank after "FIELDNUM=" and the key order are only visible in
    // the text itself.
    const QStringList lines = readTextLines(dbIniPath);
    // The three lines after the section header are the count and the first two columns.
    const qsizetype xs = lines.indexOf(u"[学历硕士数据库]"_s);
    ASSERT_GE(xs, 0);
    // FIELDNUM keeps its leading blank; columns are numbered in stored order (reversed here).
    EXPECT_EQ(lines.mid(xs + 1, 3), (QStringList{u"FIELDNUM= 9"_s, u"FIELD1=备注,bz,100,C,True,"_s,
                                                 u"FIELD2=论文摘要,lwzy,0,M,True,"_s}));
    // With nine columns stored in reverse, the student number column that the dbtype order would
    // put first lands at FIELD9.
    EXPECT_EQ(ini.value(u"学历硕士数据库"_s, u"FIELD9"_s), u"学号,xh,20,C,False,"_s);
    // This section numbers its columns as FIELDNUM1, FIELDNUM2 and so on, after the plain FIELDNUM
    // count.
    EXPECT_EQ(ini.keys(u"专业硕士数据库"_s).mid(0, 3),
              (QStringList{u"FIELDNUM"_s, u"FIELDNUM1"_s, u"FIELDNUM2"_s}));
    EXPECT_EQ(ini.value(u"专业硕士数据库"_s, u"FIELDNUM9"_s), u"学号,xh,20,C,False,"_s);
    // Ten keys here means the FIELDNUM count plus nine columns.
    EXPECT_EQ(ini.keys(u"学历博士数据库"_s).size(), 10);
    // readIni is given the file name in lower case and still reaches the file written as DB.ini.
    EXPECT_EQ(readIni(prog.folder, u"db.ini"_s, u"同等学力硕士数据库"_s, u"FIELDNUM"_s), u"9"_s);
    // A kind with no dictionary rows gets no section, so the lookup gives an empty string.
    EXPECT_TRUE(readIni(prog.folder, u"DB.ini"_s, u"专业博士数据库"_s, u"FIELDNUM"_s).isEmpty());
}

TEST_F(FieldSettingsTest, DbIniIsRebuiltWholeAndTheSameEachTime)
{
    // Stale content is seeded first to show that the rebuild replaces the file rather than merging
    // into it.
    ASSERT_TRUE(writeTextLines(dbIniPath, {u"[旧]"_s, u"old=1"_s}));
    ASSERT_TRUE(buildDBIni(prog.folder));
    const QByteArray first = fileBytes(dbIniPath);
    EXPECT_FALSE(first.contains("old=1"));
    ASSERT_TRUE(buildDBIni(prog.folder));
    // A second build over its own output must give the same bytes.
    EXPECT_EQ(fileBytes(dbIniPath), first);
}

TEST_F(FieldSettingsTest, FailingDictionaryLeavesTheOldDbIni)
{
    ASSERT_TRUE(buildDBIni(prog.folder));
    const QByteArray before = fileBytes(dbIniPath);

    // A management database without the dictionary table, then none at all.
    {
        // The Database goes out of scope at the closing brace, so the empty file is closed before
        // the build opens it.
        QFile::remove(prog.folder.managementDb());
        Database db;
        ASSERT_TRUE(db.create(prog.folder.managementDb()));
    }
    QList<DbError> errors;
    EXPECT_FALSE(buildDBIni(prog.folder, &errors));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.last().number, DbErr::TableNotFound);
    EXPECT_EQ(fileBytes(dbIniPath), before);

    QFile::remove(prog.folder.managementDb());
    // errors is reused from the first attempt, so the check reads its last entry.
    EXPECT_FALSE(buildDBIni(prog.folder, &errors));
    EXPECT_EQ(errors.last().number, DbErr::FileNotFound);
    EXPECT_EQ(fileBytes(dbIniPath), before);

    // SetUp never wrote wzd.ini, so a failing buildFieldIni must not create one.
    EXPECT_FALSE(buildFieldIni(prog.folder, &errors));
    EXPECT_FALSE(QFileInfo::exists(wzdIniPath));
}

TEST_F(FieldSettingsTest, FieldSettingsCountEveryRowInDbtypeOrder)
{
    // A Default section written beforehand must survive the build (checked at the end).
    ASSERT_TRUE(writeIni(prog.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"ZS200702,"_s));
    QList<DbError> errors;
    ASSERT_TRUE(buildFieldIni(prog.folder, &errors));
    EXPECT_TRUE(errors.isEmpty());

    // Every kind database file now exists.
    for (const DegreeKind &k : degreeKinds())
        EXPECT_TRUE(QFileInfo::exists(prog.folder.databaseFile(k.dbFile))) << k.dbFile.toStdString();

    // The ordinal counts every row of the dictionary, print rows and other kinds too.
    QStringList dbtypes;
    // Every dictionary row's dbtype, sorted; a row's index in this list is the ordinal its wzd.ini
    // value starts with.
    for (const FieldInfoEntry &e : fixtureAllRows())
        dbtypes.append(e.dbtype);
    dbtypes.sort();
    for (const FieldInfoEntry &e : fixtureAllRows()) {
        const DegreeKind *k = kindByCode(e.kindCode());
        // Rows of an unknown kind, or of a kind without an entry window, get no line in wzd.ini.
        if (!k || !kindHasEntryWindow(k->code))
            continue;
        // Value layout: a blank, the ordinal, type, size, caption, True or False for allowempty,
        // and a trailing comma. For example, the row xh gives " 33,C,20,学号,False,".
        const QString expected = u' ' + QString::number(dbtypes.indexOf(e.dbtype)) + u',' + e.fieldtype + u','
                                 + QString::number(e.fieldsize) + u',' + e.fieldcaption + u','
                                 + (e.allowempty ? u"True"_s : u"False"_s) + u',';
        const QStringList lines = readTextLines(wzdIniPath);
        EXPECT_TRUE(lines.contains(e.fieldname + u'=' + expected)) << e.dbtype.toStdString();
    }
    // As the format describes it: XS001 stands after 6 print rows and the 27 rows of TB, TS, XB.
    EXPECT_EQ(readIni(prog.folder, wzdIni(), u"学历硕士数据库"_s, u"xh"_s), u"33,C,20,学号,False,"_s);
    EXPECT_TRUE(readTextLines(wzdIniPath).contains(u"xh= 33,C,20,学号,False,"_s));

    IniFile ini(wzdIniPath);
    ASSERT_TRUE(ini.load());
    // The Default section that was already there stays first, ahead of the kind sections.
    EXPECT_EQ(ini.sections(), (QStringList{u"Default"_s, u"同等学力硕士数据库"_s, u"学历博士数据库"_s,
                                           u"学历硕士数据库"_s, u"专业硕士数据库"_s}));
    EXPECT_EQ(ini.value(u"Default"_s, u"DefaultTB"_s), u"ZS200702,"_s);
}

TEST_F(FieldSettingsTest, FieldSettingsRunTwiceAndKeepRemovedColumns)
{
    ASSERT_TRUE(buildFieldIni(prog.folder));
    const QByteArray first = fileBytes(wzdIniPath);
    ASSERT_TRUE(buildFieldIni(prog.folder));
    EXPECT_EQ(fileBytes(wzdIniPath), first);

    // An existing kind database file is left as it is.
    const QString xlss = prog.folder.databaseFile(u"xlss_db.mdb"_s);
    const QByteArray db = fileBytes(xlss);

    QList<FieldInfoEntry> rows = storedRows();
    // Dropping the bz rows from the dictionary does not drop the bz line that an earlier build put
    // in wzd.ini.
    rows.removeIf([](const FieldInfoEntry &e) { return e.fieldname == u"bz"_s; });
    ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), rows));
    ASSERT_TRUE(buildFieldIni(prog.folder));
    EXPECT_FALSE(readIni(prog.folder, wzdIni(), u"学历硕士数据库"_s, u"bz"_s).isEmpty());
    EXPECT_EQ(fileBytes(xlss), db);
}

TEST_F(FieldSettingsTest, FieldTypeAndSizeOfTheCurrentKind)
{
    ASSERT_TRUE(buildFieldIni(prog.folder));
    AppState &state = *prog.state;

    // With gKind 0, both lookups find nothing for a field that other kinds do have.
    state.gKind = 0;
    EXPECT_TRUE(getFieldType(state, u"xh"_s).isEmpty());
    EXPECT_FALSE(getFieldSize(state, u"xh"_s).has_value());

    state.gKind = 3;
    // The field name is matched without regard to case, so "XH" finds xh.
    EXPECT_EQ(getFieldType(state, u"XH"_s), u"C"_s);
    EXPECT_EQ(getFieldSize(state, u"xh"_s), std::optional<qint16>(20));
    EXPECT_EQ(getFieldType(state, u"csrq"_s), u"R"_s);
    EXPECT_EQ(getFieldType(state, u"sci"_s), u"N"_s);
    EXPECT_TRUE(getFieldType(state, u"nosuch"_s).isEmpty());
    EXPECT_FALSE(getFieldSize(state, u"nosuch"_s).has_value());

    state.gKind = 4;   // a kind without settings
    EXPECT_FALSE(getFieldSize(state, u"xh"_s).has_value());

    // Item 2 as written by hand: a fraction is dropped, text and overflow give no value.
    state.gKind = 1;
    // kindSection gives the section name of kind 1, where the hand-written values go.
    const QString section = kindSection(1);
    struct Case { QString value; std::optional<qint16> size; };
    // Only the size item counts. It is parsed as a whole number that must fit qint16: 12.7 gives
    // 12, blanks around 30 are accepted, and 32767 is the largest value kept, so 40000 gives none.
    const Case cases[] = {
        {u" 1,C,12.7,学号,False,"_s, 12},
        {u" 1,C, 30 ,学号,False,"_s, 30},
        {u" 1,C,abc,学号,False,"_s, std::nullopt},
        {u" 1,C,,学号,False,"_s, std::nullopt},
        {u" 1,C,40000,学号,False,"_s, std::nullopt},
        {u" 1,C,32767,学号,False,"_s, 32767},
    };
    for (const Case &c : cases) {
        // Each case overwrites the same key t, so only the current value is read.
        ASSERT_TRUE(writeIni(prog.folder, wzdIni(), section, u"t"_s, c.value));
        EXPECT_EQ(getFieldSize(state, u"t"_s), c.size) << c.value.toStdString();
    }
}

TEST_F(FieldSettingsTest, ADictionaryRowTheSettingsFileRefusesWritesNothing)
{
    ASSERT_TRUE(buildFieldIni(prog.folder));
    ASSERT_TRUE(buildDBIni(prog.folder));
    const QByteArray wzdBefore = fileBytes(wzdIniPath);
    const QByteArray dbBefore = fileBytes(dbIniPath);

    // A caption with a line break would start a section of its own in either file.
    struct Case { QString fieldname, caption; };
    // Cases: a caption containing CR LF and a header, a field name containing '=', a field name
    // that is itself a section header, and a caption with a Hangul character.
    const Case cases[] = {
        {u"xm"_s, u"姓名\r\n[Maintenance]"_s},
        {u"x=y"_s, u"姓名"_s},
        {u"[Maintenance]"_s, u"姓名"_s},
        {u"xm"_s, u"姓名한"_s},
    };
    for (const Case &c : cases) {
        QList<FieldInfoEntry> rows = storedRows();
        for (FieldInfoEntry &e : rows)
            if (e.dbtype == u"XS002"_s) {
                e.fieldname = c.fieldname;
                e.fieldcaption = c.caption;
            }
        ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), rows));
        QList<DbError> errors;
        EXPECT_FALSE(buildFieldIni(prog.folder, &errors)) << qPrintable(c.caption);
        // The refused row yields exactly one InvalidArgument error, and wzd.ini keeps its earlier
        // bytes.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().number, DbErr::InvalidArgument);
        EXPECT_EQ(fileBytes(wzdIniPath), wzdBefore);
        // DB.ini names the column in its values only, so only the caption can be refused there.
        if (c.fieldname == u"xm"_s) {
            EXPECT_FALSE(buildDBIni(prog.folder, &errors)) << qPrintable(c.caption);
            EXPECT_EQ(errors.first().number, DbErr::InvalidArgument);
        }
        // Whether or not DB.ini was rebuilt in this case, its bytes stay as before.
        EXPECT_EQ(fileBytes(dbIniPath), dbBefore);
    }
}
