/*
 * Tests the hand-in package written from one batch of a kind database. handInPackage maps a kind
 * to the package file and table under 上缴数据. writeHandIn replaces that table's rows with the batch
 * and copies the memo folders beside it. memoPresence reports which memo files each student has.
 * Each test builds a program folder with ExchangeProgram, fills batches and memo files, then
 * checks the package through SQL and the file tree.
 */
#include "exchange/handin.h"

#include "exchangefixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The rows are not in number order, and 2007001 has a null in its fourth column.
const QList<QVariantList> kBatch = {
    {u"2007002"_s, u"李四"_s, u"女"_s, u"王教授"_s, u"化学系"_s},
    {u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), u"物理系"_s},
    {u"2007003"_s, u"王五"_s, u"男"_s, u"赵教授"_s, u"数学系"_s},
};

TEST(HandInPackage, NamesFollowTheKindDatabase)
{
    const ProgramFolder f(u"/p"_s);
    // A kind outside the three known names gives an empty file and table.
    const struct { QString kind, file, table; } cases[] = {
        {u"学历硕士数据库"_s, u"/p/上缴数据/xlss_dbED.MDB"_s, u"xlss_dbET"_s},
        {u"学历博士数据库"_s, u"/p/上缴数据/xlbs_dbED.MDB"_s, u"xlbs_dbET"_s},
        {u"同等学力博士数据库"_s, u"/p/上缴数据/tdbs_dbED.MDB"_s, u"tdbs_dbET"_s},
        {u"其他"_s, QString(), QString()},
    };
    for (const auto &c : cases) {
        const HandInPackage p = handInPackage(f, c.kind);
        EXPECT_EQ(p.file, c.file) << c.kind.toStdString();
        EXPECT_EQ(p.table, c.table);
    }
    // baseName cuts at the first dot: "a.b.mdb" gives "a", not "a.b".
    EXPECT_EQ(baseName(u"a.b.mdb"_s), u"a"_s);
}

TEST(HandInPackage, FirstExportMakesPackageIndexFoldersAndPresence)
{
    ExchangeProgram a;
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
    // Results and resolution of 2007001 (capital extensions), the abstract of 2007002.
    ASSERT_TRUE(writeText(a.path(u"data/chengguo/200701/XB2007001.CG"_s), "cg1"));
    ASSERT_TRUE(writeText(a.path(u"data/jueyi/200701/XB2007001.JY"_s), "jy1"));
    ASSERT_TRUE(writeText(a.path(u"data/lunwen/200701/2007002.LW"_s), "lw2"));
    // A file two levels down checks that the memo copy goes through subfolders.
    ASSERT_TRUE(writeText(a.path(u"data/chengguo/200701/sub/deep.txt"_s), "deep"));

    const HandInResult r = writeHandIn(a.folder, kDoctor, u"XB200701"_s);
    ASSERT_EQ(r.status, HandInResult::Done);
    const QString pkg = a.path(u"上缴数据/xlbs_dbED.MDB"_s);
    EXPECT_EQ(a.value(pkg, u"SELECT count(*) FROM xlbs_dbET"_s).toInt(), 3);
    EXPECT_EQ(a.value(pkg, u"SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='xlbs_dbET'"_s)
                  .toInt(), 1);
    for (const char *d : {"chengguo", "jueyi", "lunwen"})
        EXPECT_TRUE(QFileInfo(a.path(u"上缴数据/data/"_s + QString::fromLatin1(d))).isDir());
    EXPECT_EQ(readText(a.path(u"上缴数据/data/chengguo/200701/XB2007001.CG"_s)), "cg1");
    EXPECT_EQ(readText(a.path(u"上缴数据/data/chengguo/200701/sub/deep.txt"_s)), "deep");
    EXPECT_EQ(readText(a.path(u"上缴数据/data/lunwen/200701/2007002.LW"_s)), "lw2");

    ASSERT_EQ(r.rows.size(), 3);
    for (const PresenceRow &p : r.rows) {
        // Presence follows the files written above. Only 2007001 has results and resolution, found
        // under XB-prefixed names with capital extensions. Only 2007002 has an abstract, whose
        // file name has no prefix. A doctor package is expected to carry an abstract cell for
        // every row.
        EXPECT_EQ(p.results, p.xh == u"2007001"_s) << p.xh.toStdString();
        EXPECT_EQ(p.resolution, p.xh == u"2007001"_s);
        ASSERT_TRUE(p.abstract.has_value());
        EXPECT_EQ(*p.abstract, p.xh == u"2007002"_s);
    }
}

TEST(HandInPackage, AnotherBatchReplacesRowsAndKeepsEarlierMemoFolders)
{
    ExchangeProgram a;
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
    ASSERT_TRUE(a.batch(u"XB200702"_s, {{u"2008001"_s, u"新生"_s, u"女"_s, QVariant(), QVariant()}}));
    ASSERT_TRUE(writeText(a.path(u"data/chengguo/200701/XB2007001.CG"_s), "cg1"));
    ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
    // The second click of the window repeats it: the table exists now.
    ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
    const HandInResult r = writeHandIn(a.folder, kDoctor, u"XB200702"_s);
    ASSERT_EQ(r.status, HandInResult::Done);
    const QString pkg = a.path(u"上缴数据/xlbs_dbED.MDB"_s);
    // The later batch replaces the rows rather than adding to them, while the 200701 memo folder
    // copied earlier stays.
    EXPECT_EQ(a.value(pkg, u"SELECT group_concat(Xh) FROM xlbs_dbET"_s).toString(), u"2008001"_s);
    EXPECT_TRUE(QFileInfo::exists(a.path(u"上缴数据/data/chengguo/200701/XB2007001.CG"_s)));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_FALSE(r.rows[0].results);
}

TEST(HandInPackage, EmptyBatchEmptiesThePackageAndSaysNoRows)
{
    ExchangeProgram a;
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
    ASSERT_TRUE(a.batch(u"XB200709"_s, {}));
    ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
    // An empty batch still deletes the three earlier rows before reporting NoRows.
    EXPECT_EQ(writeHandIn(a.folder, kDoctor, u"XB200709"_s).status, HandInResult::NoRows);
    EXPECT_EQ(a.value(a.path(u"上缴数据/xlbs_dbED.MDB"_s), u"SELECT count(*) FROM xlbs_dbET"_s).toInt(), 0);
}

// The rows of the package are replaced in one transaction: an insert that
// fails after the delete leaves the earlier rows in place.
TEST(HandInPackage, FailedInsertKeepsTheEarlierPackageRows)
{
    ExchangeProgram a;
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
    const QString pkg = a.path(u"上缴数据/xlbs_dbED.MDB"_s);
    // The package table exists before writeHandIn runs, so the hand-in meets a column one
    // character wide.
    QDir().mkpath(a.path(u"上缴数据"_s));
    {
        Database db;
        ASSERT_TRUE(db.create(pkg));
        // A name column too narrow for "张三" etc.: every insert is refused.
        ASSERT_TRUE(createBatchTable(db, u"xlbs_dbET"_s,
                                     {{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 1, false}}));
        ASSERT_TRUE(db.exec(u"INSERT INTO xlbs_dbET (Xh, Xm) VALUES ('old', 'x')"_s));
    }
    const HandInResult r = writeHandIn(a.folder, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, HandInResult::Failed);
    EXPECT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(a.value(pkg, u"SELECT group_concat(Xh) FROM xlbs_dbET"_s).toString(), u"old"_s);
    // The memo step was not reached.
    EXPECT_FALSE(QFileInfo::exists(a.path(u"上缴数据/data"_s)));
}

TEST(HandInPackage, MasterKindHasNoAbstractCell)
{
    ExchangeProgram a;
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(writeText(a.path(u"data/jueyi/200701/XS9.jy"_s), "x"));
    // For number 9, the master kind finds a resolution through a lower-case .jy file. Rows come
    // back in the order of the given list, 9 then 8, and have no abstract value.
    const auto rows = memoPresence(a.folder, u"学历硕士数据库"_s, u"XS200701"_s, {u"9"_s, u"8"_s});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].resolution);
    EXPECT_FALSE(rows[1].resolution);
    EXPECT_FALSE(rows[0].abstract.has_value());
}

} // namespace
