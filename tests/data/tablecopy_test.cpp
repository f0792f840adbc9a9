/*
 * Tests the table-copy functions against two temporary kind database files: makeTableLike builds
 * an empty table with another table's columns, checks and key, and copyRows copies or moves rows
 * between tables, matching them by column name. The fixture creates both files and fills a batch
 * table in the first with three students. Its helpers open a file read-only to read rows sorted by
 * xh or to read the column definitions. Several tests compare whole file bytes before and after a
 * refused call to show nothing was written. The last test checks that files opened for writing use
 * the rollback journal, so a transaction over an attached file commits or rolls back both files.
 */
#include "data/tablecopy.h"

#include "data/kinddb.h"

#include "filebytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two kind database files; the first holds a batch table made from the one
// column definition, with three students.
struct TableCopyFixture : ::testing::Test
{
    // The directory and its files go away when the fixture ends; a and b are built from it, so it
    // must be declared first, since members are initialised in declaration order.
    QTemporaryDir dir;
    QString a = dir.filePath(u"xlss_db.mdb"_s);
    QString b = dir.filePath(u"HZ_xlss.mdb"_s);
    // Each entry gives name, type, size and a flag as createBatchTable takes them; tables made
    // like XS200701 must read back as exactly this list.
    const QList<BatchColumn> columns = {
        {u"xh"_s, ColumnType::Text, 12, true},
        {u"xm"_s, ColumnType::Text, 8, true},
        {u"nl"_s, ColumnType::Integer, 0, false},
        {u"csrq"_s, ColumnType::Date, 0, false},
        {u"bz"_s, ColumnType::Memo, 0, false},
    };

    void SetUp() override
    {
        // Both files are created empty first, so the tests that copy into b find a file there.
        for (const QString &path : {a, b}) {
            Database db;
            ASSERT_TRUE(db.create(path));
        }
        Database db;
        ASSERT_TRUE(db.open(a));
        ASSERT_TRUE(createBatchTable(db, u"XS200701"_s, columns));
        // The second row leaves nl, csrq and bz null and the third has a quote in its name, so a
        // copy must carry nulls and quoted text unchanged.
        const QVariantList rows[] = {
            {u"S01"_s, u"张三"_s, 30, u"1980-01-02"_s, u"甲"_s},
            {u"S02"_s, u"李四"_s, QVariant(), QVariant(), QVariant()},
            {u"S03"_s, u"O'Neil"_s, 25, u"1979-12-31"_s, u"丙"_s},
        };
        for (const QVariantList &r : rows)
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" (xh, xm, nl, csrq, bz) VALUES (?1, ?2, ?3, ?4, ?5)"_s, r));
    }

    // Rows are ordered by xh so that comparisons do not depend on storage order; a failed select
    // records a test failure and returns an empty list.
    static QList<QVariantList> rows(const QString &path, const QString &table, const QString &columns = u"xh, xm, nl, csrq, bz"_s)
    {
        Database db;
        // EXPECT rather than ASSERT here, because gtest's ASSERT macros return from the function
        // and so work only in functions returning void.
        EXPECT_TRUE(db.open(path, Database::ReadOnly));
        const auto r = db.select(u"SELECT "_s + columns + u" FROM "_s + quoteIdent(table) + u" ORDER BY xh"_s);
        EXPECT_TRUE(r.has_value()) << qPrintable(db.lastError().description);
        return r ? r->rows : QList<QVariantList>();
    }
    static QList<BatchColumn> columnsOf(const QString &path, const QString &table)
    {
        Database db;
        EXPECT_TRUE(db.open(path, Database::ReadOnly));
        return batchColumns(db, table);
    }
};

// Only the paths and tables are set; the tests set condition, removeFromSource or makeTarget on
// the result when they need them.
RowCopy rowCopy(const QString &sourcePath, const QString &sourceTable, const QString &targetPath,
                const QString &targetTable)
{
    RowCopy c;
    c.sourcePath = sourcePath;
    c.sourceTable = sourceTable;
    c.targetPath = targetPath;
    c.targetTable = targetTable;
    return c;
}

} // namespace

TEST_F(TableCopyFixture, ATableLikeAnotherHasItsColumnsChecksAndIndex)
{
    // The second pass makes the table in a itself, beside its source, so the same-file case is
    // also covered.
    for (const QString &target : {b, a}) {   // another file, then the same file
        DbError error;
        ASSERT_TRUE(makeTableLike(a, u"XS200701"_s, target, u"XS200702"_s, &error)) << qPrintable(error.description);
        EXPECT_EQ(columnsOf(target, u"XS200702"_s), columns);
        EXPECT_TRUE(rows(target, u"XS200702"_s).isEmpty());

        Database db;
        ASSERT_TRUE(db.open(target));
        // One stored row gives the duplicate-key case something to clash with.
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200702\" (xh, xm) VALUES ('S01', '张三')"_s));
        struct Case { QString sql; int number; };
        // Each insert breaks one rule the new table must have taken over: a key unique without
        // regard to case ('s01' against 'S01'), xm at most 8 characters (nine given), xm not
        // empty, a value the integer column refuses (40000) and a real date (30 February).
        const Case refused[] = {
            {u"INSERT INTO \"XS200702\" (xh, xm) VALUES ('s01', 'x')"_s, DbErr::DuplicateKey},   // xh without case
            {u"INSERT INTO \"XS200702\" (xh, xm) VALUES ('S02', '一二三四五六七八九')"_s, DbErr::ValueTooLong},
            {u"INSERT INTO \"XS200702\" (xh, xm) VALUES ('S02', '')"_s, DbErr::ZeroLength},
            {u"INSERT INTO \"XS200702\" (xh, xm, nl) VALUES ('S02', 'x', 40000)"_s, DbErr::TypeMismatch},
            {u"INSERT INTO \"XS200702\" (xh, xm, csrq) VALUES ('S02', 'x', '2007-02-30')"_s, DbErr::TypeMismatch},
        };
        for (const Case &c : refused) {
            EXPECT_FALSE(db.exec(c.sql)) << qPrintable(c.sql);
            EXPECT_EQ(db.lastError().number, c.number) << qPrintable(c.sql);
        }
    }
}

TEST_F(TableCopyFixture, MakingATableLikeAnotherRefusesAndChangesNothing)
{
    ASSERT_TRUE(makeTableLike(a, u"XS200701"_s, b, u"XS200702"_s));
    // Snapshot of b after the first copy; each refused call below must leave it the same byte for
    // byte.
    const QByteArray before = fileBytes(b);
    struct Case { QString source, target; int number; };
    // The cases are a target name already taken, also when it is spelled in another case, a
    // missing source, and names with quotes or path characters, which are refused as invalid
    // names.
    const Case cases[] = {
        {u"XS200701"_s, u"XS200702"_s, DbErr::TableExists},
        {u"XS200701"_s, u"xs200702"_s, DbErr::TableExists},
        {u"nope"_s, u"XS200703"_s, DbErr::TableNotFound},
        {u"XS200701"_s, u"a\"; DROP TABLE x; --"_s, DbErr::InvalidName},
        {u"XS200701"_s, u"../x"_s, DbErr::InvalidName},
    };
    for (const Case &c : cases) {
        DbError error;
        EXPECT_FALSE(makeTableLike(a, c.source, b, c.target, &error)) << qPrintable(c.target);
        EXPECT_EQ(error.number, c.number) << qPrintable(error.description);
        EXPECT_EQ(fileBytes(b), before);
    }
    DbError error;
    // A source file that does not exist is reported as FileNotFound.
    EXPECT_FALSE(makeTableLike(dir.filePath(u"none.mdb"_s), u"XS200701"_s, b, u"XS200703"_s, &error));
    EXPECT_EQ(error.number, DbErr::FileNotFound);
}

TEST_F(TableCopyFixture, RowsAreMatchedByColumnNameNotPosition)
{
    // The target stores its columns in another order and spelling.
    {
        Database db;
        ASSERT_TRUE(db.open(b));
        // The target holds bz, csrq, XM in capitals, xh, nl and an extra column the source lacks;
        // every value must still land under its own name, and extra stays null.
        ASSERT_TRUE(createBatchTable(db, u"HZ_XS200701"_s,
                                     {columns[4], columns[3], {u"XM"_s, ColumnType::Text, 8, true}, columns[0],
                                      columns[2], {u"extra"_s, ColumnType::Text, 10, false}}));
    }
    DbError error;
    const auto copied = copyRows(rowCopy(a, u"XS200701"_s, b, u"HZ_XS200701"_s), &error);
    ASSERT_TRUE(copied) << qPrintable(error.description);
    // All three source rows are counted, including the one with nulls.
    EXPECT_EQ(*copied, 3);
    EXPECT_EQ(rows(b, u"HZ_XS200701"_s, u"xh, xm, nl, csrq, bz, extra"_s),
              (QList<QVariantList>{{u"S01"_s, u"张三"_s, 30, u"1980-01-02"_s, u"甲"_s, QVariant()},
                                   {u"S02"_s, u"李四"_s, QVariant(), QVariant(), QVariant(), QVariant()},
                                   {u"S03"_s, u"O'Neil"_s, 25, u"1979-12-31"_s, u"丙"_s, QVariant()}}));
    EXPECT_EQ(rows(a, u"XS200701"_s).size(), 3);   // a copy leaves the source
}

TEST_F(TableCopyFixture, AConditionChoosesTheRowsAndAMoveRemovesThem)
{
    RowCopy copy = rowCopy(a, u"XS200701"_s, b, u"XS200701"_s);
    // nl >= 25 chooses S01 (30) and S03 (25); S02 has a null nl and is not chosen, so 2 rows move.
    copy.condition = query::Condition::where(u"nl"_s, query::Operator::GreaterOrEqual, 25);
    copy.removeFromSource = true;
    // b has no XS200701 yet; makeTarget lets copyRows create it like the source, which columnsOf
    // then confirms.
    copy.makeTarget = true;
    DbError error;
    const auto moved = copyRows(copy, &error);
    ASSERT_TRUE(moved) << qPrintable(error.description);
    EXPECT_EQ(*moved, 2);
    EXPECT_EQ(columnsOf(b, u"XS200701"_s), columns);
    const auto there = rows(b, u"XS200701"_s, u"xh"_s);
    EXPECT_EQ(there, (QList<QVariantList>{{u"S01"_s}, {u"S03"_s}}));
    // The move removed S01 and S03 from the source, so only S02 is left.
    EXPECT_EQ(rows(a, u"XS200701"_s, u"xh"_s), QList<QVariantList>{{u"S02"_s}});

    // A condition on a column the source lacks copies nothing.
    copy.condition = query::Condition::where(u"nope"_s, query::Operator::Equal, 1);
    EXPECT_FALSE(copyRows(copy, &error));
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
}

TEST_F(TableCopyFixture, AFailureLeavesBothFilesAsTheyWere)
{
    ASSERT_TRUE(makeTableLike(a, u"XS200701"_s, b, u"XS200701"_s));
    {
        // The third row will clash with a student already there.
        Database db;
        ASSERT_TRUE(db.open(b));
        // 's03' clashes with the source's 'S03' because the key ignores case, so the third row of
        // the move fails.
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" (xh, xm) VALUES ('s03', '已有')"_s));
    }
    // A failed move must neither leave the first two rows in b nor remove anything from a.
    const QByteArray beforeA = fileBytes(a);
    const QByteArray beforeB = fileBytes(b);
    RowCopy move = rowCopy(a, u"XS200701"_s, b, u"XS200701"_s);
    move.removeFromSource = true;
    DbError error;
    EXPECT_FALSE(copyRows(move, &error));
    EXPECT_EQ(error.number, DbErr::DuplicateKey);
    EXPECT_EQ(fileBytes(a), beforeA);
    EXPECT_EQ(fileBytes(b), beforeB);

    // A source column the target lacks: refused before anything is written.
    {
        Database db;
        ASSERT_TRUE(db.open(b));
        ASSERT_TRUE(createBatchTable(db, u"small"_s, {columns[0], columns[1]}));
    }
    const QByteArray beforeSmall = fileBytes(b);
    EXPECT_FALSE(copyRows(rowCopy(a, u"XS200701"_s, b, u"small"_s), &error));
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
    // The description names a missing column; nl is one that small lacks.
    EXPECT_TRUE(error.description.contains(u"nl"_s));
    EXPECT_EQ(fileBytes(b), beforeSmall);

    // No target table and none to be made.
    EXPECT_FALSE(copyRows(rowCopy(a, u"XS200701"_s, b, u"XS209999"_s), &error));
    EXPECT_EQ(error.number, DbErr::TableNotFound);
    EXPECT_EQ(fileBytes(b), beforeSmall);
}

TEST_F(TableCopyFixture, OneFileIsNeverAttachedToItself)
{
    // Another spelling and a link both name the same file.
    const QString link = dir.filePath(u"link.mdb"_s);
    // On systems with symbolic links, link and a are now two names for one file.
    ASSERT_TRUE(QFile::link(a, link));
    for (const QString &other : {link, QString(dir.path() + u"/./xlss_db.mdb"_s)}) {
        Database db;
        ASSERT_TRUE(db.open(a));
        // Attaching the open file to itself is refused with CannotOpen, whichever spelling names
        // it.
        EXPECT_FALSE(db.attach(other, u"self"_s)) << qPrintable(other);
        EXPECT_EQ(db.lastError().number, DbErr::CannotOpen);
    }
    // The copy then runs on the one file.
    DbError error;
    // The target is named through the link, yet the new table is read back from a, so the copy ran
    // inside the one file.
    RowCopy copy = rowCopy(a, u"XS200701"_s, link, u"XS200799"_s);
    copy.makeTarget = true;
    const auto copied = copyRows(copy, &error);
    ASSERT_TRUE(copied) << qPrintable(error.description);
    EXPECT_EQ(*copied, 3);
    EXPECT_EQ(rows(a, u"XS200799"_s), rows(a, u"XS200701"_s));
    // A table onto itself is no copy.
    EXPECT_FALSE(copyRows(rowCopy(a, u"XS200701"_s, link, u"xs200701"_s), &error));
    // xs200701 names the source table itself, because table names compare without regard to case.
    EXPECT_EQ(error.number, DbErr::TableExists);
}

TEST(JournalMode, FilesOpenedForWritingUseTheRollbackJournal)
{
    QTemporaryDir dir;
    const QString main = dir.filePath(u"main.mdb"_s);
    const QString other = dir.filePath(u"other.mdb"_s);
    // Files that another program left in WAL mode.
    for (const QString &path : {main, other}) {
        Database db;
        ASSERT_TRUE(db.create(path));
        // A newly created file starts in delete mode.
        EXPECT_EQ(db.journalMode(), u"delete"_s);
        // SQLite stores WAL mode in the file itself, so it is still set when the file is reopened
        // below.
        ASSERT_TRUE(db.execScript(u"PRAGMA journal_mode = WAL; CREATE TABLE t (x);"_s));
        EXPECT_EQ(db.journalMode(), u"wal"_s);
    }
    Database db;
    ASSERT_TRUE(db.open(main));
    // Opening for writing switches the main file back to delete mode.
    EXPECT_EQ(db.journalMode(), u"delete"_s);
    ASSERT_TRUE(db.attach(other, u"o"_s));
    // The attached file is switched too; with WAL, SQLite makes a transaction over several files
    // atomic only per file, not across all of them.
    EXPECT_EQ(db.journalMode(u"o"_s), u"delete"_s);

    // A commit over both files writes both or neither.
    {
        DbTransaction tx(db);
        ASSERT_TRUE(db.exec(u"INSERT INTO main.t VALUES (1)"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO o.t VALUES (1)"_s));
        ASSERT_TRUE(tx.commit());
    }
    {
        // There is no commit, so leaving the block rolls back both inserts and each table keeps
        // its one row.
        DbTransaction tx(db);
        ASSERT_TRUE(db.exec(u"INSERT INTO main.t VALUES (2)"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO o.t VALUES (2)"_s));
    }   // rolled back
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM main.t"_s).toInt(), 1);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM o.t"_s).toInt(), 1);
    db.close();
    EXPECT_FALSE(QFile::exists(main + u"-wal"_s));
    EXPECT_FALSE(QFile::exists(other + u"-wal"_s));
}
