/*
 * Tests importing a received hand-in package into another installation. SqliteImportSource reads
 * the package; importNewTable copies a table into a new HZ_-prefixed table with its memo folders;
 * appendRows adds only numbers the target lacks and reports known and fresh students.
 * TwoInstallations has A write a package and B receive a copy. UncleanPackage leaves that copy
 * with a hot journal or a -wal file. Further tests check that refused packages change no file,
 * that a WAL package stays untouched, and how column and file names are matched.
 */
#include "exchange/importcore.h"

#include "craftedjournal.h"
#include "crashchild.h"
#include "data/memopaths.h"
#include "exchange/browsecore.h"
#include "exchange/exportcore.h"
#include "exchange/foldercopy.h"
#include "exchange/frmimport.h"
#include "exchange/handin.h"
#include "exchangefixture.h"
#include "widgets/folderlists.h"

#include <QComboBox>
#include <QListWidget>

#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows are out of number order; the WITHOUT ROWID test relies on this to show a read in key order.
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
        // Memo files are placed through memoFilePath, so texts such as "A results 2007001" can be
        // traced to the student and kind they came from.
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
        // B receives A's whole 上缴数据 folder, package file and memo tree, as a copy.
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
        // B's memo roots exist before any import, so a test can check that nothing was created
        // below them.
        for (const char *d : {"data/chengguo", "data/jueyi", "data/lunwen"})
            QDir().mkpath(b.path(QString::fromLatin1(d)));
    }
};

TEST_F(TwoInstallations, NewTableCopiesRowsWithANonUniqueIndexAndMemosWhereReadersLook)
{
    SqliteImportSource source(package);
    QList<DbError> errors;
    // The new table is named HZ_ plus the typed name, here HZ_XB200701, in B's doctor database.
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
        // Copying 2007003's row onto itself must succeed, which shows the index lets a number in
        // twice; the count of 2 below confirms it.
        EXPECT_TRUE(db.exec(u"INSERT INTO HZ_XB200701 SELECT * FROM HZ_XB200701 WHERE xh = '2007003'"_s))
            << qPrintable(db.lastError().description);
        // Column 3 of EXPLAIN QUERY PLAN is the detail text. It contains USING INDEX when the
        // lookup on xh goes through the index.
        DbQuery plan(db, u"EXPLAIN QUERY PLAN SELECT * FROM HZ_XB200701 WHERE xh = ?1"_s, {u"2007003"_s});
        ASSERT_TRUE(plan.next());
        EXPECT_TRUE(plan.text(3).contains(u"USING INDEX"_s)) << qPrintable(plan.text(3));
    }
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM HZ_XB200701 WHERE xh = '2007003'"_s).toInt(), 2);
    // Memos are filed under the new table's name. findFileIgnoringCase matches whatever case the
    // copied extension has.
    const auto results = memoFilePath(b.folder, MemoKind::Results, u"HZ_XB200701"_s, u"XB"_s, u"2007003"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*results)), "A results 2007003");
    const auto abstract = memoFilePath(b.folder, MemoKind::Abstract, u"HZ_XB200701"_s, u"XB"_s, u"2007002"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*abstract)), "A abstract");

    // The name is taken now: refused, nothing copied again.
    ASSERT_TRUE(writeText(a.path(u"x"_s), ""));
    // A second import under the same typed name must give exactly one TableExists error.
    EXPECT_FALSE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s, &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, DbErr::TableExists);
}

TEST_F(TwoInstallations, TypedNamesThatAreNotPlainAreRefused)
{
    SqliteImportSource source(package);
    // A trailing space, a slash, a backslash path and a double quote each give exactly one
    // InvalidName error. No memo folder may then appear under data/chengguo.
    for (const QString &typed : {u"x "_s, u"a/b"_s, u"..\\x"_s, u"x\""_s}) {
        QList<DbError> errors;
        EXPECT_FALSE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, typed, &errors)) << typed.toStdString();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].number, DbErr::InvalidName);
    }
    EXPECT_FALSE(QDir(b.path(u"data/chengguo"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The new table's name, "HZ_" and the typed name, is at most 64 characters:
// it is also the name of its memo folders.
TEST_F(TwoInstallations, NewTableNamesAreLimitedTo64Characters)
{
    SqliteImportSource source(package);
    QList<DbError> errors;
    // "HZ_" is 3 characters, so 62 typed characters make 65 and are refused, while 61 make exactly
    // 64 and are accepted. The error text names the full prefixed name.
    EXPECT_FALSE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, QString(62, u'学'), &errors));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, DbErr::InvalidName);
    EXPECT_EQ(errors[0].description, dbErrorText(DbErr::InvalidName, u"HZ_"_s + QString(62, u'学')));

    const QString typed(61, u'学');
    ASSERT_TRUE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, typed, &errors));
    const auto results = memoFilePath(b.folder, MemoKind::Results, u"HZ_"_s + typed, u"XB"_s, u"2007003"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*results)), "A results 2007003");
}

TEST_F(TwoInstallations, NewTableTakesBatchFoldersInNameOrder)
{
    // A later batch folder holds the same file name: it is copied last and wins.
    ASSERT_TRUE(writeText(b.path(u"上缴数据/data/chengguo/200801/XB2007001.cg"_s), "newer"));
    // A file directly under data/chengguo belongs to no batch folder and must be left out of HZ_N.
    ASSERT_TRUE(writeText(b.path(u"上缴数据/data/chengguo/loose.cg"_s), "loose"));
    SqliteImportSource source(package);
    ASSERT_TRUE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, nullptr));
    const QDir dest(b.path(u"data/chengguo/HZ_N"_s));
    EXPECT_EQ(dest.entryList(QDir::Files, QDir::Name), QStringList({u"XB2007001.CG"_s, u"XB2007003.CG"_s}));
    EXPECT_EQ(readText(dest.filePath(u"XB2007001.CG"_s)), "newer");
}

TEST_F(TwoInstallations, AppendReportsKnownStudentsAndKeepsTheirLocalMemos)
{
    // B already holds 2007001 under its own name 本地张三, so that package row counts as known.
    ASSERT_TRUE(b.batch(u"XB200701"_s, {{u"2007001"_s, u"本地张三"_s, u"男"_s, QVariant(), QVariant()}}));
    const auto local = memoFilePath(b.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007001"_s);
    ASSERT_TRUE(writeText(*local, "B local"));
    SqliteImportSource source(package);
    QList<int> progress;
    const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s,
                                      [&](int done, int total) { progress.append(done * 10 + total); });
    ASSERT_EQ(r.status, AppendResult::Done);
    // known holds the source's version of each student already present, and knownTarget the
    // target's version of the same numbers. fresh holds the rest in source order. Only fresh rows
    // are inserted: 2 of them, giving 3 rows, and 本地张三 is kept.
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
    // Passing false builds HZ_X without the xh index, and the table holds 2007003 twice.
    ASSERT_TRUE(b.batch(u"HZ_X"_s, {{u"2007003"_s, u"王五"_s, u"男"_s, QVariant(), QVariant()},
                                    {u"2007003"_s, u"王五二"_s, u"男"_s, QVariant(), QVariant()}},
                        false));
    SqliteImportSource source(package);
    const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"HZ_X"_s);
    ASSERT_EQ(r.status, AppendResult::Done);
    // knownTarget lists one target row for 2007003 although two exist. The count of 4 is the two
    // old rows plus the fresh 2007001 and 2007002.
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
        // B has no XB200701 batch in this fixture, so this makes an empty target whose Xm takes
        // two characters.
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
    // The target is empty, so all three rows are fresh. 王五王五 has four characters against a width
    // of two, and that one refusal must leave 0 rows and no memo folder 200701.
    const AppendResult r = appendRows(b.folder, source, u"t3"_s, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, AppendResult::Failed);
    ASSERT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(r.errors[0].number, DbErr::ValueTooLong);
    EXPECT_EQ(r.report.fresh.size(), 3);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(b.path(u"data/jueyi/200701"_s)));
}

// A package table made WITHOUT ROWID has no rowid: it is read in its primary
// key's order, for the new table, the append and the refused row's student.
TEST_F(TwoInstallations, TableWithoutRowidIsReadInItsKeysOrder)
{
    {
        Database db;
        ASSERT_TRUE(db.open(package));
        // The rows are copied from xlbs_dbET in its order, 2007002 first, but the WITHOUT ROWID
        // table keeps them by key.
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"wr\" (\"Xh\" TEXT PRIMARY KEY, \"Xm\" TEXT, \"Xb\" TEXT) WITHOUT ROWID"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO \"wr\" SELECT Xh, Xm, Xb FROM xlbs_dbET"_s));
    }
    SqliteImportSource source(package);
    QList<DbError> errors;
    ASSERT_TRUE(importNewTable(b.folder, source, u"wr"_s, kDoctor, u"WR"_s, &errors))
        << qPrintable(errors.value(0).description);
    Database db;
    ASSERT_TRUE(db.open(b.doctorDb()));
    // HZ_WR's rowid order shows the read order: 2007001, 2007002, 2007003, the key's order rather
    // than kBatch's.
    const auto rows = db.select(u"SELECT Xh FROM HZ_WR ORDER BY rowid"_s);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows, (QList<QVariantList>{{u"2007001"_s}, {u"2007002"_s}, {u"2007003"_s}}));

    // Xm is two characters wide and 2007001 is already present, so 2007001 is reported known and
    // the other two are inserted.
    ASSERT_TRUE(createBatchTable(db, u"T3"_s,
                                 {{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 2, false},
                                  {u"Xb"_s, ColumnType::Text, 2, false}}));
    ASSERT_TRUE(db.exec(u"INSERT INTO T3 VALUES ('2007001', '本地', '男')"_s));
    AppendResult r = appendRows(b.folder, source, u"wr"_s, kDoctor, u"T3"_s);
    ASSERT_EQ(r.status, AppendResult::Done) << qPrintable(r.errors.value(0).description);
    EXPECT_EQ(r.report.known, QList<ReportRow>({{u"2007001"_s, u"张三"_s, u"男"_s}}));
    EXPECT_EQ(r.inserted, 2);

    // A value too long for the target names its student.
    ASSERT_TRUE(db.exec(u"DELETE FROM T3"_s));
    {
        Database p;
        ASSERT_TRUE(p.open(package));
        // 王五五 has three characters, one more than T3's Xm takes. T3 was emptied, so 2007003 is
        // fresh and reaches the insert.
        ASSERT_TRUE(p.exec(u"UPDATE \"wr\" SET Xm = '王五五' WHERE Xh = '2007003'"_s));
    }
    r = appendRows(b.folder, source, u"wr"_s, kDoctor, u"T3"_s);
    EXPECT_EQ(r.status, AppendResult::Failed);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors[0].number, DbErr::ValueTooLong);
    EXPECT_TRUE(r.errors[0].description.startsWith(u"学号为 '2007003'、姓名为 '王五五' 的学生："_s))
        << qPrintable(r.errors[0].description);
}

TEST_F(TwoInstallations, EmptySourceSaysNoRows)
{
    // B's target and the package table are both empty, so there is nothing to append and no memo
    // folder may appear.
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

// A received package with a rollback journal beside it that names the
// receiving program's management database as its super-journal is refused,
// naming it, when it is listed, read, browsed, imported or appended from, and
// an export into it is refused: no file changes.
struct Action
{
    const char *what;
    std::function<bool(TwoInstallations &)> run;   // true when it was refused naming the package
    bool writesTheProgram;                         // the kind database and memo folders may change
};

// Accepts only a single RecoveryNeeded error whose text holds the package path with native
// separators. A second error or another code fails the check.
bool namesThePackage(const TwoInstallations &f, const QList<DbError> &errors)
{
    return errors.size() == 1 && errors[0].number == DbErr::RecoveryNeeded
           && errors[0].description.contains(QDir::toNativeSeparators(f.package));
}

bool clickPackageInImportWindow(TwoInstallations &f)
{
    // Drives the import window: choosing the doctor kind fills File1. Clicking the package must
    // list no tables and show exactly one message naming the package.
    frmImport w(*f.b.state);
    w.ComboDB->setCurrentIndex(w.ComboDB->findText(kDoctor));
    w.comboDB_Click();
    const auto found = w.File1->findItems(u"xlbs_dbED.MDB"_s, Qt::MatchExactly);
    // If the package is not listed exactly once, the action counts as not refused.
    if (found.size() != 1)
        return false;
    w.File1->setCurrentItem(found.first());
    w.file1_Click();
    return w.lstTB->count() == 0 && f.b.msg.shown().size() == 1
           && f.b.msg.last().text.contains(QDir::toNativeSeparators(f.package));
}

const Action kActions[] = {
    {"a click on the package in the import window's file list", clickPackageInImportWindow, false},
    {"reading it as an import source",
     [](TwoInstallations &f) {
         SqliteImportSource source(f.package);
         QList<DbError> tables, rows, count;
         // tables, rows and rowCount must each fail with their own single naming error; the chain
         // stops at the first check that does not hold.
         return !source.tables(&tables) && namesThePackage(f, tables)
                && !source.rows(u"xlbs_dbET"_s, {u"Xh"_s}, u"Xh"_s, &rows) && namesThePackage(f, rows)
                && !source.rowCount(u"xlbs_dbET"_s, &count) && namesThePackage(f, count);
     },
     false},
    {"the browse tab's list",
     [](TwoInstallations &f) {
         SqliteImportSource source(f.package);
         QList<DbError> errors;
         // browseRows must return no rows and name the package; no FileStamp is passed.
         return browseRows(source, u"xlbs_dbET"_s, kDoctor, nullptr, &errors).isEmpty() && namesThePackage(f, errors);
     }, false},
    {"an import as a new table",
     [](TwoInstallations &f) {
         SqliteImportSource source(f.package);
         QList<DbError> errors;
         return !importNewTable(f.b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, &errors)
                && namesThePackage(f, errors);
     },
     true},
    {"an append",
     [](TwoInstallations &f) {
         SqliteImportSource source(f.package);
         const AppendResult r = appendRows(f.b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s);
         return r.status == AppendResult::Failed && namesThePackage(f, r.errors);
     },
     true},
    {"an export into it",
     [](TwoInstallations &f) {
         ExportJob job;
         job.sourcePath = f.b.doctorDb();
         job.sourceTable = u"XB200701"_s;
         job.columns = {u"Xh"_s, u"Xm"_s};
         job.targetPath = f.package;
         job.targetTable = u"T"_s;
         QList<DbError> errors;
         // Only the export's error number is checked, not its text.
         return !exportTable(job, &errors) && errors.value(0).number == DbErr::RecoveryNeeded;
     },
     false},
};

TEST_F(TwoInstallations, JournalNamingTheManagementDatabaseChangesNothing)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
    const QString packageFolder = QFileInfo(package).absolutePath();
    const QString manage = b.folder.managementDb();
    const QByteArray manageBytes = fileBytes(manage);
    // The super-journal name is tried in two spellings, the absolute encoded path and a relative
    // one.
    const QByteArray names[] = {QFile::encodeName(manage), "database/dbmanage.mdb"};
    const QString before = QDir::currentPath();
    // Relative names are taken from the working folder: the program folder.
    ASSERT_TRUE(QDir::setCurrent(b.folder.root()));
    for (const QByteArray &name : names) {
        for (const Action &action : kActions) {
            SCOPED_TRACE(std::string(action.what) + " / " + name.toStdString());
            // The journal is written again before each action, since every action must leave it
            // and the package exactly as they were.
            ASSERT_TRUE(writeCraftedJournal(package, name));
            const auto packageBefore = folderBytes(packageFolder);
            const auto programBefore = folderBytes(b.folder.root());
            b.msg.clear();
            EXPECT_TRUE(action.run(*this));
            // The management database is compared every time; the program folder only for actions
            // that may not write to it.
            EXPECT_EQ(fileBytes(manage), manageBytes);
            EXPECT_EQ(folderBytes(packageFolder), packageBefore);
            if (!action.writesTheProgram)
                EXPECT_EQ(folderBytes(b.folder.root()), programBefore);
            // Each import starts from an empty batch table again.
            Database db;
            ASSERT_TRUE(db.open(b.doctorDb()));
            // Return values are ignored, since HZ_N need not exist; these two statements put B
            // back for the next action.
            db.exec(u"DROP TABLE IF EXISTS \"HZ_N\""_s);
            db.exec(u"DELETE FROM \"XB200701\""_s);
        }
    }
    QDir::setCurrent(before);
}

// A package left in WAL mode is imported from its main file without a change
// to it: no journal mode switched, no WAL or shared-memory file made.
TEST_F(TwoInstallations, WalPackageIsUnchangedByImport)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
    const QString packageFolder = QFileInfo(package).absolutePath();
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(package).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, and 2 in both
    // marks WAL.
    ASSERT_EQ(fileBytes(package).mid(18, 2), QByteArray("\x02\x02", 2));   // WAL in the header
    // The snapshot is taken after the switch, so the import, append and browse below must add no
    // -wal or -shm file and change no byte.
    const auto before = folderBytes(packageFolder);
    SqliteImportSource source(package);
    QList<DbError> errors;
    ASSERT_TRUE(importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, &errors))
        << errors.value(0).description.toStdString();
    const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, AppendResult::Done);
    // B's XB200701 is empty, so all three rows are inserted.
    EXPECT_EQ(r.inserted, 3);
    EXPECT_EQ(browseRows(source, u"xlbs_dbET"_s, kDoctor).size(), 3);
    EXPECT_EQ(folderBytes(packageFolder), before);
}

// A package of 300 students handed in by A and received by B, then left
// unclean: a change to every student cut off by a crash (some of the changed
// pages already in the file, their old content in a hot journal), or changes
// committed to its -wal file and not yet to the file. Read from its main file
// alone it would show the unfinished names, or none of the committed ones.
// Every reader refuses it naming the package and the file beside it: nothing
// is imported, appended, listed or written, and no file changes.
struct UncleanPackage : ::testing::Test
{
    ExchangeProgram a;
    ExchangeProgram b;
    QString package;
    QByteArray received;

    void SetUp() override
    {
        ASSERT_TRUE(a.ok && b.ok);
        QList<QVariantList> rows;
        // The numbers run from 2007000 to 2007299, so an update of every row touches many pages.
        for (int i = 0; i < 300; ++i)
            rows.append({QString::number(2007000 + i), u"学生"_s, u"男"_s, u"导师"_s, u"物理系"_s});
        ASSERT_TRUE(a.batch(u"XB200701"_s, rows));
        {
            // Remarks long enough that the rows fill many pages.
            Database db;
            ASSERT_TRUE(db.open(a.doctorDb(), Database::ReadWrite));
            ASSERT_TRUE(db.exec(u"UPDATE \"XB200701\" SET \"Bz\" = ?1"_s, {QString(300, u'备')}));
        }
        ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
        package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
        // The received bytes are kept so each case can start again from the clean file.
        received = fileBytes(package);
    }
    // The package as received, then left unclean by leave.
    bool receivedThenLeft(const std::function<bool(const QString &, const QString &)> &leave)
    {
        // Files left beside the package by an earlier case are removed, then the main file is
        // rewritten. The comma expression closes the file before leave runs its update of every
        // name.
        for (const char *beside : {"-journal", "-wal", "-shm"})
            QFile::remove(package + QString::fromLatin1(beside));
        QFile f(package);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(received) == received.size() && (f.close(), true)
               && leave(package, u"UPDATE \"xlbs_dbET\" SET \"Xm\" = '未完成'"_s);
    }
};

// The students whose name the main file alone shows as changed.
int changedReadAlone(const QString &package)
{
    sqlite3 *db = nullptr;
    // immutable=1 makes SQLite read the main file as it stands, ignoring any journal or -wal file
    // beside it.
    const QByteArray uri = "file:" + QFile::encodeName(package) + "?mode=ro&immutable=1";
    // The value -1 stays when the file cannot be opened or counted, and neither readAlone check
    // accepts it.
    int n = -1;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM \"xlbs_dbET\" WHERE \"Xm\" = '未完成'", -1, &q, nullptr) == SQLITE_OK
            && sqlite3_step(q) == SQLITE_ROW)
            n = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return n;
}

TEST_F(UncleanPackage, IsNeitherImportedAppendedBrowsedNorWritten)
{
    struct Unclean { const char *what; const char *beside; std::function<bool(const QString &, const QString &)> leave;
                     std::function<bool(int)> readAlone; };
    // After a cut-off update, the main file alone shows between 1 and 299 changed names. With the
    // changes committed to the -wal file, it shows none.
    const Unclean uncleans[] = {
        {"a change cut off by a crash", "-journal", leaveUnfinishedChange, [](int n) { return n > 0 && n < 300; }},
        {"changes committed to the -wal file", "-wal", leaveChangesInWal, [](int n) { return n == 0; }},
    };
    struct Reader { const char *what; std::function<QList<DbError>(UncleanPackage &)> run; };
    const Reader readers[] = {
        {"an import as a new table",
         [](UncleanPackage &f) {
             SqliteImportSource source(f.package);
             QList<DbError> errors;
             importNewTable(f.b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, &errors);
             return errors;
         }},
        {"an append",
         [](UncleanPackage &f) {
             SqliteImportSource source(f.package);
             return appendRows(f.b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s).errors;
         }},
        {"the browse list",
         [](UncleanPackage &f) {
             SqliteImportSource source(f.package);
             FileStamp stamp;
             QList<DbError> errors;
             // Returned rows mean the browse was not refused, so the errors are dropped and the
             // size check below fails.
             if (!browseRows(source, u"xlbs_dbET"_s, kDoctor, &stamp, &errors).isEmpty())
                 errors.clear();
             return errors;
         }},
        {"更新 of every row",
         [](UncleanPackage &f) {
             QList<BrowseRow> rows;
             for (int i = 0; i < 300; ++i)
                 rows.append({{u" 1"_s, QString::number(2007000 + i), u"改正"_s, u"导师"_s, QString(), QString(),
                               QString(), QString(), u"物理系"_s, u"没有"_s, u"没有"_s, u"没有"_s},
                              std::nullopt});
             FileStamp stamp = FileStamp::of(f.package);
             QList<DbError> errors;
             updateRows(f.package, u"xlbs_dbET"_s, kDoctor, rows, &stamp, &errors);
             return errors;
         }},
    };
    for (const Unclean &u : uncleans) {
        for (const Reader &r : readers) {
            SCOPED_TRACE(std::string(u.what) + " / " + r.what);
            ASSERT_TRUE(receivedThenLeft(u.leave));
            // Before each reader, the main file alone must show the expected unclean state; the
            // count is printed on failure.
            EXPECT_TRUE(u.readAlone(changedReadAlone(package))) << changedReadAlone(package);
            const auto before = folderBytes(b.folder.root());
            const QList<DbError> errors = r.run(*this);
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0].number, DbErr::RecoveryNeeded);
            EXPECT_TRUE(errors[0].description.contains(QDir::toNativeSeparators(package)));
            // The error text must name both the package and the file beside it, the -journal or
            // the -wal.
            EXPECT_TRUE(errors[0].description.contains(QDir::toNativeSeparators(package + QString::fromLatin1(u.beside))));
            EXPECT_TRUE(folderBytes(b.folder.root()) == before);
        }
    }
}

TEST(ImportColumns, AppendNeedsTheSameNamesInTheSameOrder)
{
    // Names compare without regard to case, but order and count matter: XH,XM fits xh,Xm, but not
    // XM,XH or a shorter or longer list. Two empty lists count as the same.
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
    // kindFilePattern gives the kind's prefix followed by a wildcard and .mdb.
    EXPECT_EQ(kindFilePattern(u"学历硕士数据库"_s), u"xlss*.mdb"_s);
    EXPECT_EQ(kindFilePattern(u"同等学力博士数据库"_s), u"tdbs*.mdb"_s);
    // fitsPattern ignores case and matches the whole name: the prefix must start the name, and a
    // trailing .bak breaks the .mdb ending.
    const struct { QString name; bool fits; } cases[] = {
        {u"xlss_dbED.MDB"_s, true}, {u"XLSS_DB.mdb"_s, true}, {u"xlss.mdb"_s, true},
        {u"xlbs_db.mdb"_s, false}, {u"axlss.mdb"_s, false}, {u"xlss_db.mdb.bak"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fitsPattern(c.name, u"xlss*.mdb"_s), c.fits) << c.name.toStdString();
}

} // namespace
