#include "exchange/importcore.h"

#include "data/memopaths.h"
#include "exchange/foldercopy.h"
#include "exchange/handin.h"
#include "exchangefixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QList<QVariantList> kBatch = {
    {u"2007002"_s, u"李四"_s, u"女"_s, u"王教授"_s, u"化学系"_s},
    {u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), u"物理系"_s},
    {u"2007003"_s, u"王五"_s, u"男"_s, u"赵教授"_s, u"数学系"_s},
};

// Installation A writes its package of XB200701 (results and resolutions of
// 2007001 and 2007003, the abstract of 2007002); installation B receives a copy.
struct TwoInstallations : ::testing::Test
{
    ExchangeProgram a;
    ExchangeProgram b;
    QString package;

    void SetUp() override
    {
        ASSERT_TRUE(a.ok && b.ok);
        ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
        for (const char *xh : {"2007001", "2007003"}) {
            const QString x = QString::fromLatin1(xh);
            ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, x),
                                  "A results " + QByteArray(xh)));
            ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s, x),
                                  "A resolution " + QByteArray(xh)));
        }
        ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Abstract, u"XB200701"_s, u"XB"_s, u"2007002"_s),
                              "A abstract"));
        ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
        for (const char *d : {"data/chengguo", "data/jueyi", "data/lunwen"})
            QDir().mkpath(b.path(QString::fromLatin1(d)));
    }
};

TEST_F(TwoInstallations, NewTableCopiesRowsWithANonUniqueIndexAndMemosWhereReadersLook)
{
    SqliteImportSource source(package);
    QList<DbError> errors;
    ASSERT_TRUE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s, &errors));
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM HZ_XB200701"_s).toInt(), 3);
    // Students are looked up through an index on xh that still lets a number in twice.
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM pragma_index_list('HZ_XB200701') WHERE \"unique\" = 0"_s)
                  .toInt(), 1);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM pragma_index_list('HZ_XB200701') WHERE \"unique\" = 1"_s)
                  .toInt(), 0);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT name FROM pragma_index_info((SELECT name FROM pragma_index_list('HZ_XB200701')))"_s)
                  .toString().toLower(), u"xh"_s);
    {
        Database db;
        ASSERT_TRUE(db.open(b.doctorDb()));
        EXPECT_TRUE(db.exec(u"INSERT INTO HZ_XB200701 SELECT * FROM HZ_XB200701 WHERE xh = '2007003'"_s))
            << qPrintable(db.lastError().description);
        DbQuery plan(db, u"EXPLAIN QUERY PLAN SELECT * FROM HZ_XB200701 WHERE xh = ?1"_s, {u"2007003"_s});
        ASSERT_TRUE(plan.next());
        EXPECT_TRUE(plan.text(3).contains(u"USING INDEX"_s)) << qPrintable(plan.text(3));
    }
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM HZ_XB200701 WHERE xh = '2007003'"_s).toInt(), 2);
    const auto results = memoFilePath(b.folder, MemoKind::Results, u"HZ_XB200701"_s, u"XB"_s, u"2007003"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*results)), "A results 2007003");
    const auto abstract = memoFilePath(b.folder, MemoKind::Abstract, u"HZ_XB200701"_s, u"XB"_s, u"2007002"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*abstract)), "A abstract");

    // The name is taken now: refused, nothing copied again.
    ASSERT_TRUE(writeText(a.path(u"x"_s), ""));
    EXPECT_FALSE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s, &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, DbErr::TableExists);
}

TEST_F(TwoInstallations, TypedNamesThatAreNotPlainAreRefused)
{
    SqliteImportSource source(package);
    for (const QString &typed : {u"x "_s, u"a/b"_s, u"..\\x"_s, u"x\""_s}) {
        QList<DbError> errors;
        EXPECT_FALSE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, typed, &errors)) << typed.toStdString();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].number, DbErr::InvalidName);
    }
    EXPECT_FALSE(QDir(b.path(u"data/chengguo"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST_F(TwoInstallations, NewTableTakesBatchFoldersInNameOrder)
{
    // A later batch folder holds the same file name: it is copied last and wins.
    ASSERT_TRUE(writeText(b.path(u"上缴数据/data/chengguo/200801/XB2007001.cg"_s), "newer"));
    ASSERT_TRUE(writeText(b.path(u"上缴数据/data/chengguo/loose.cg"_s), "loose"));
    SqliteImportSource source(package);
    ASSERT_TRUE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, nullptr));
    const QDir dest(b.path(u"data/chengguo/HZ_N"_s));
    EXPECT_EQ(dest.entryList(QDir::Files, QDir::Name), QStringList({u"XB2007001.CG"_s, u"XB2007003.CG"_s}));
    EXPECT_EQ(readText(dest.filePath(u"XB2007001.CG"_s)), "newer");
}

TEST_F(TwoInstallations, AppendReportsKnownStudentsAndKeepsTheirLocalMemos)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {{u"2007001"_s, u"本地张三"_s, u"男"_s, QVariant(), QVariant()}}));
    const auto local = memoFilePath(b.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007001"_s);
    ASSERT_TRUE(writeText(*local, "B local"));
    SqliteImportSource source(package);
    QList<int> progress;
    const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s,
                                      [&](int done, int total) { progress.append(done * 10 + total); });
    ASSERT_EQ(r.status, AppendResult::Done);
    EXPECT_EQ(r.report.known, QList<ReportRow>({{u"2007001"_s, u"张三"_s, u"男"_s}}));
    EXPECT_EQ(r.report.knownTarget, QList<ReportRow>({{u"2007001"_s, u"本地张三"_s, u"男"_s}}));
    EXPECT_EQ(r.report.fresh,
              QList<ReportRow>({{u"2007002"_s, u"李四"_s, u"女"_s}, {u"2007003"_s, u"王五"_s, u"男"_s}}));
    EXPECT_EQ(progress, QList<int>({13, 23, 33}));
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT Xm FROM XB200701 WHERE Xh='2007001'"_s).toString(), u"本地张三"_s);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 3);
    // The kept student's local text stays; the other students' texts arrive.
    EXPECT_EQ(readText(*local), "B local");
    const auto resolution = memoFilePath(b.folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s, u"2007003"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*resolution)), "A resolution 2007003");
    // A memo of the kept student that B did not have arrives too.
    const auto keptResolution = memoFilePath(b.folder, MemoKind::Resolution, u"XB200701"_s, u"XB"_s, u"2007001"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*keptResolution)), "A resolution 2007001");
}

TEST_F(TwoInstallations, AppendIntoTableWithoutIndexStillLeavesKnownNumbersOut)
{
    ASSERT_TRUE(b.batch(u"HZ_X"_s, {{u"2007003"_s, u"王五"_s, u"男"_s, QVariant(), QVariant()},
                                    {u"2007003"_s, u"王五二"_s, u"男"_s, QVariant(), QVariant()}},
                        false));
    SqliteImportSource source(package);
    const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"HZ_X"_s);
    ASSERT_EQ(r.status, AppendResult::Done);
    EXPECT_EQ(r.report.knownTarget, QList<ReportRow>({{u"2007003"_s, u"王五"_s, u"男"_s}}));
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM HZ_X"_s).toInt(), 4);
}

// A row the target refuses for another reason than a known number fails the
// whole append: nothing inserted, no memo merged.
TEST_F(TwoInstallations, RefusedRowFailsTheWholeAppend)
{
    {
        Database db;
        ASSERT_TRUE(db.open(b.doctorDb()));
        ASSERT_TRUE(createBatchTable(db, u"XB200701"_s,
                                     {{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 2, false},
                                      {u"Xb"_s, ColumnType::Text, 2, false}}));
    }
    // The source's name column of 王五 is too long for the target only in one row.
    {
        Database db;
        ASSERT_TRUE(db.open(package));
        ASSERT_TRUE(db.exec(u"UPDATE xlbs_dbET SET Xm = '王五王五' WHERE Xh = '2007003'"_s));
    }
    // Same columns for the comparison: a source table of three columns.
    {
        Database db;
        ASSERT_TRUE(db.open(package));
        ASSERT_TRUE(db.exec(u"CREATE TABLE t3 AS SELECT Xh, Xm, Xb FROM xlbs_dbET"_s));
    }
    SqliteImportSource source(package);
    const AppendResult r = appendRows(b.folder, source, u"t3"_s, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, AppendResult::Failed);
    ASSERT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(r.errors[0].number, DbErr::ValueTooLong);
    EXPECT_EQ(r.report.fresh.size(), 3);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(b.path(u"data/jueyi/200701"_s)));
}

TEST_F(TwoInstallations, EmptySourceSaysNoRows)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
    {
        Database db;
        ASSERT_TRUE(db.open(package));
        ASSERT_TRUE(db.exec(u"DELETE FROM xlbs_dbET"_s));
    }
    SqliteImportSource source(package);
    EXPECT_EQ(appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s).status, AppendResult::NoRows);
    EXPECT_FALSE(QFileInfo::exists(b.path(u"data/jueyi/200701"_s)));
}

TEST(ImportColumns, AppendNeedsTheSameNamesInTheSameOrder)
{
    const struct { QStringList source, target; bool same; } cases[] = {
        {{u"XH"_s, u"XM"_s}, {u"xh"_s, u"Xm"_s}, true},
        {{u"XH"_s, u"XM"_s}, {u"XM"_s, u"XH"_s}, false},
        {{u"XH"_s, u"XM"_s}, {u"XH"_s}, false},
        {{u"XH"_s}, {u"XH"_s, u"XM"_s}, false},
        {{}, {}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sameColumns(c.source, c.target), c.same) << c.source.join(u',').toStdString();
}

TEST(ImportFiles, KindPatternsMatchWithoutCase)
{
    EXPECT_EQ(kindFilePattern(u"学历硕士数据库"_s), u"xlss*.mdb"_s);
    EXPECT_EQ(kindFilePattern(u"同等学力博士数据库"_s), u"tdbs*.mdb"_s);
    const struct { QString name; bool fits; } cases[] = {
        {u"xlss_dbED.MDB"_s, true}, {u"XLSS_DB.mdb"_s, true}, {u"xlss.mdb"_s, true},
        {u"xlbs_db.mdb"_s, false}, {u"axlss.mdb"_s, false}, {u"xlss_db.mdb.bak"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitsPattern(c.name, u"xlss*.mdb"_s), c.fits) << c.name.toStdString();
}

} // namespace
