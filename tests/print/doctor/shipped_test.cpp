// The doctor's pages over the shipped management database: every column the
// pages read is a column of the doctor's batch table (and there is no
// direct-entry column), and a row stored in a batch table made from the
// dictionary prints its values (dates and counts as the program stores them).
#include "doctorfixture.h"
#include "../master/dictionaryrow.h"

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"

using namespace doctortest;

namespace {

// The columns the pages read, typed from their data models.
QStringList doctorColumns()
{
    // Single columns of the applicant, the thesis, the reviewers and the publication counts.
    QStringList c = {
        u"xh"_s, u"xm"_s, u"xb"_s, u"mz"_s, u"zzmm"_s, u"jg"_s, u"sfzh"_s, u"hbzymc"_s, u"hbml"_s, u"lqlb"_s,
        u"byjfx"_s, u"dsxm"_s, u"dszc"_s, u"dsdw"_s, u"rbqxl"_s, u"hxsml"_s, u"dxbyyx"_s, u"dxbzy"_s,
        u"ssxwdw"_s, u"hszymc"_s, u"hsml"_s, u"szdw"_s, u"bslwtm"_s, u"lwztc"_s, u"lwqzrq"_s, u"lwlx"_s,
        u"lwzs"_s, u"lwxtly"_s, u"bz"_s, u"lwpy1"_s, u"lwpy2"_s, u"zc1"_s, u"zc2"_s, u"gzdw1"_s, u"gzdw2"_s,
        u"py1bdf"_s, u"py2bdf"_s, u"dwhzx"_s, u"zxzc"_s, u"zxgzdw"_s, u"zxbdf"_s, u"csrq"_s, u"rxny"_s,
        u"dxbny"_s, u"hsxwrq"_s, u"gnkw"_s, u"gwkw"_s, u"gnhy"_s, u"gjhy"_s, u"sci"_s, u"ei"_s, u"istp"_s,
        u"gj1"_s, u"gj2"_s, u"gj3"_s, u"gj4"_s, u"sb1"_s, u"sb2"_s, u"sb3"_s, u"zls"_s,
    };
    // Ten peer experts of four columns each, numbered 1 to 10.
    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        c << u"thzjxm"_s + n << u"thzjzc"_s + n << u"thzjdw"_s + n << u"th"_s + n + u"bdf"_s;
    }
    // Six committee members of four columns each.
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        c << u"dwhcy"_s + n << u"cyzc"_s + n << u"cygzdw"_s + n << u"dcy"_s + n + u"bdf"_s;
    }
    return c;
}

} // namespace

TEST(ShippedDatabase, EveryColumnTheDoctorsPagesReadExists)
{
    TempProgram p;
    // The test is skipped when the build has no management database to copy.
    if (!p.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    Database manage;
    ASSERT_TRUE(openManagementDb(p.folder, manage));
    // The names are lowercased, so a column is found whatever case the dictionary stores it in.
    const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, u"XB"_s);
    ASSERT_TRUE(dict);
    QStringList names;
    for (const FieldInfoEntry &e : *dict)
        names.append(e.fieldname.toLower());
    for (const QString &col : doctorColumns())
        EXPECT_TRUE(names.contains(col)) << col.toStdString();
    // sfzb must not be among the XB columns.
    EXPECT_FALSE(names.contains(u"sfzb"_s));
}

TEST(ShippedDatabase, DoctorsRowPrintsItsValues)
{
    DoctorFixture f;
    if (!f.program.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    // Creates an empty database file and the batch table XB200701, with its columns taken from the
    // XB dictionary.
    const QString dbPath = f.program.folder.databaseFile(u"xlbs_db.mdb"_s);
    ASSERT_TRUE(createDBFile(dbPath));
    ASSERT_TRUE(createTable(f.program.folder, f.program.msg, dbPath, u"XB200701"_s, u"XB"_s));

    Database db;
    ASSERT_TRUE(db.open(dbPath));
    Database manage;
    ASSERT_TRUE(openManagementDb(f.program.folder, manage));
    const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, u"XB"_s);
    ASSERT_TRUE(dict);
    // Dates are given as yyyy-MM-dd strings and gnkw as an integer; insertDictionaryRow fills
    // every column left out.
    const QHash<QString, QVariant> given = {
        {u"xh"_s, u"XB2007010007"_s}, {u"xm"_s, u"钱多多"_s}, {u"csrq"_s, u"1981-11-02"_s},
        {u"rxny"_s, u"2004-09-01"_s}, {u"gnkw"_s, 2}, {u"hbml"_s, u"工学"_s}, {u"hbzymc"_s, u"软件工程"_s},
    };
    ASSERT_TRUE(insertDictionaryRow(db, *dict, u"XB200701"_s, given));
    const auto rows = db.select(u"SELECT * FROM \"XB200701\" WHERE xh = ?"_s, {u"XB2007010007"_s});
    ASSERT_TRUE(rows && rows->size() == 1);

    // Each page is drawn by a fresh fixture whose record is the selected row. It returns the text
    // of every drawn entry in order.
    auto drawn = [&](const QString &page, int mark) {
        DoctorFixture g;
        g.record = PageRecord(*rows);
        g.draw(page, mark);
        QStringList out;
        for (const Txt &t : g.texts())
            out.append(t.text);
        return out;
    };
    const QStringList p1 = drawn(u"pageApplyDoctor1"_s, 1);
    // csrq 1981-11-02 prints with year, month and day; rxny 2004-09-01 prints with year and month
    // only.
    EXPECT_TRUE(p1.contains(u"1981年11月02日"_s));
    EXPECT_TRUE(p1.contains(u"2004年09月"_s));
    // The footer joins the number and the name with one blank.
    EXPECT_TRUE(p1.contains(u"XB2007010007 钱多多"_s));
    // The count gnkw, stored as 2, prints as 2 on page two.
    EXPECT_TRUE(drawn(u"pageApplyDoctor2"_s, 2).contains(u"2"_s));
    // hbml and hbzymc print joined by two blanks on approval form (一).
    EXPECT_TRUE(drawn(u"pageApproveDoctor1"_s, 4).contains(u"工学  软件工程"_s));
}
