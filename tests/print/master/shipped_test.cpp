// The master's pages over the shipped management database: every column the
// pages read is a column of the kind's batch table, and a professional
// master's row stored in a batch table made from the dictionary prints its
// values (dates stored as the program stores them, counts as numbers).
#include "pagefixture.h"
#include "dictionaryrow.h"

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"

using namespace pagetest;

namespace {

// The columns the pages read, typed from their data models.
const QStringList masterColumns = {
    u"xm"_s, u"xh"_s, u"sfzh"_s, u"xb"_s, u"mz"_s, u"zzmm"_s, u"csrq"_s, u"jg"_s, u"xxfs"_s, u"gb"_s,
    u"lqlb"_s, u"hsxwzymc"_s, u"rxny"_s, u"rsqxl"_s, u"dxbyyx"_s, u"dxbny"_s, u"dxbzy"_s, u"hxsxwxkml"_s,
    u"dsxm"_s, u"dsxb"_s, u"dszc"_s, u"dsdw"_s, u"sslwtm"_s, u"lwztc"_s, u"lwqsrq"_s, u"lwzsrq"_s, u"lwlx"_s,
    u"lwxtly"_s, u"yjfx"_s, u"szyxs"_s, u"gnkwfblws"_s, u"gwkwfblws"_s, u"gnhylws"_s, u"gjhylws"_s,
    u"scisls"_s, u"eisls"_s, u"istpsls"_s, u"gj1djcs"_s, u"gj2djcs"_s, u"gj3djcs"_s, u"gj4djcs"_s,
    u"sb1djcs"_s, u"sb2djcs"_s, u"sb3djcs"_s, u"lwpy1"_s, u"gzdw1"_s, u"zc1"_s, u"lwpy2"_s, u"gzdw2"_s,
    u"zc2"_s, u"lwpy3"_s, u"gzdw3"_s, u"zc3"_s, u"dwhzx"_s, u"zxgzdw"_s, u"zxzc"_s, u"dwhcy1"_s,
    u"cygzdw1"_s, u"cyzc1"_s, u"dwhcy6"_s, u"cygzdw6"_s, u"cyzc6"_s,
};
// What the part-time master's forwarded pages read.
const QStringList partTimeColumns = {u"xh"_s, u"xm"_s, u"sslwtm"_s, u"hszy"_s, u"dsxm"_s, u"dszw"_s, u"dsdw"_s};

} // namespace

TEST(ShippedDatabase, EveryColumnThePagesReadExists)
{
    TempProgram p;
    if (!p.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    Database manage;
    ASSERT_TRUE(openManagementDb(p.folder, manage));
    struct Case
    {
        QString code;
        QStringList columns;
    };
    for (const Case &c : {Case{u"XS"_s, masterColumns}, Case{u"ZS"_s, masterColumns},
                          Case{u"TS"_s, partTimeColumns}}) {
        SCOPED_TRACE(c.code.toStdString());
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, c.code);
        ASSERT_TRUE(dict);
        QStringList names;
        for (const FieldInfoEntry &e : *dict)
            names.append(e.fieldname.toLower());
        for (const QString &col : c.columns)
            EXPECT_TRUE(names.contains(col)) << col.toStdString();
    }
}

TEST(ShippedDatabase, ProfessionalMastersRowPrintsItsValues)
{
    PageFixture f(ZS, u"ZS200601"_s);
    if (!f.program.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    const QString dbPath = f.program.folder.databaseFile(u"zyss_db.mdb"_s);
    ASSERT_TRUE(createDBFile(dbPath));
    ASSERT_TRUE(createTable(f.program.folder, f.program.msg, dbPath, u"ZS200601"_s, u"ZS"_s));

    Database db;
    ASSERT_TRUE(db.open(dbPath));
    // Only the required columns and those the test looks at.
    Database manage;
    ASSERT_TRUE(openManagementDb(f.program.folder, manage));
    const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, u"ZS"_s);
    ASSERT_TRUE(dict);
    const QHash<QString, QVariant> given = {
        {u"xh"_s, u"ZS2006010007"_s}, {u"xm"_s, u"钱多多"_s}, {u"csrq"_s, u"1981-11-02"_s},
        {u"lwqsrq"_s, u"2006-09-01"_s}, {u"lwzsrq"_s, u"2007-05-20"_s}, {u"gnkwfblws"_s, 2},
    };
    ASSERT_TRUE(insertDictionaryRow(db, *dict, u"ZS200601"_s, given));
    const auto rows = db.select(u"SELECT * FROM \"ZS200601\" WHERE xh = ?"_s, {u"ZS2006010007"_s});
    ASSERT_TRUE(rows && rows->size() == 1);
    f.record = PageRecord(*rows);

    auto drawn = [&](const QString &page, int mark) {
        PageFixture g(ZS, u"ZS200601"_s);
        g.record = f.record;
        g.draw(page, mark);
        QStringList out;
        for (const Txt &t : g.texts())
            out.append(t.text);
        return out;
    };
    const QStringList p1 = drawn(u"pageApplyMaster1"_s, 1);
    EXPECT_TRUE(p1.contains(u"1981年11月02日"_s));
    EXPECT_TRUE(p1.contains(u"ZS2006010007 钱多多"_s));
    EXPECT_TRUE(drawn(u"pageApproveMaster1"_s, 5).contains(u"2006年09月至2007年05月"_s));
    EXPECT_TRUE(drawn(u"pageApplyMaster2"_s, 2).contains(u"2"_s));
}
