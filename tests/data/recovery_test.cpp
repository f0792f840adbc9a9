// A save cut off by a crash: the rollback journal it leaves is rolled back by
// the next open, read-only ones included, so no table and no row goes missing.
#include "crashchild.h"
#include "filebytes.h"
#include "recordfixture.h"

#include "data/database.h"
#include "data/kinddb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A kind database with one batch table of two students.
struct CrashFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString folder = dir.filePath(u"database"_s);
    QString path = folder + u"/xlbs_db.mdb"_s;
    QString journal = path + u"-journal"_s;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(db.execScript(u"CREATE TABLE \"XB200702\" (xh TEXT NOT NULL, xm TEXT);"
                                  "CREATE UNIQUE INDEX \"XB200702_xh\" ON \"XB200702\"(xh);"
                                  "INSERT INTO \"XB200702\" VALUES ('S001', '张三'), ('S002', '李四');"_s));
    }

    // A save (old row out, new row in) killed inside its commit.
    bool killSave()
    {
        return runKilledAtFirstWrite(path, [this] {
            Database db;
            if (!db.open(path, Database::ReadWrite))
                return;
            DbTransaction tx(db);
            db.exec(u"DELETE FROM \"XB200702\" WHERE xh = 'S001'"_s);
            db.exec(u"INSERT INTO \"XB200702\" VALUES ('S001', '王五')"_s);
            tx.commit();
        });
    }
};

QStringList names(Database &db)
{
    QStringList out;
    const auto rows = db.select(u"SELECT xm FROM \"XB200702\" ORDER BY xh"_s);
    if (rows)
        for (const QVariantList &r : rows->rows)
            out.append(r.at(0).toString());
    return out;
}

} // namespace

TEST_F(CrashFixture, ReadOnlyOpenRollsBackTheJournalOfAKilledSave)
{
    ASSERT_TRUE(killSave());
    ASSERT_TRUE(QFileInfo::exists(journal)) << "the kill left no journal";

    Database db;
    ASSERT_TRUE(db.open(path, Database::ReadOnly)) << db.lastError().description.toStdString();
    EXPECT_TRUE(db.errors().isEmpty());
    EXPECT_EQ(db.tables(), QStringList{u"XB200702"_s});
    EXPECT_EQ(names(db), (QStringList{u"张三"_s, u"李四"_s}));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(db.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);

    // The table list of the windows shows the table, with no message.
    ScriptedMessenger msg;
    db.close();
    ASSERT_TRUE(killSave());
    EXPECT_EQ(tableNames(path, msg), QStringList{u"XB200702"_s});
    EXPECT_TRUE(msg.nothingShown());
}

// Where the journal cannot be rolled back (the file or its folder may not be
// written), the open fails naming the file that needs recovery, and a later
// open with the rights recovers it.
TEST_F(CrashFixture, UnwritableFileOrFolderNamesTheFileThatNeedsRecovery)
{
    struct Case { const char *what; QFile::Permissions file; };
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const Case cases[] = {
        {"read-only file and folder", readOnly},
        {"read-only folder", readOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther},
    };
    const QFile::Permissions folderOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther;
    const QFile::Permissions folderClosed = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    for (const Case &c : cases) {
        ASSERT_TRUE(killSave()) << c.what;
        ASSERT_TRUE(QFileInfo::exists(journal)) << c.what;
        QFile::setPermissions(path, c.file);
        QFile::setPermissions(folder, folderClosed);

        const QString native = QDir::toNativeSeparators(path);
        const int outcome = runWithoutWriteRights(folder, [&] {
            int bits = 0;
            for (Database::Mode mode : {Database::ReadOnly, Database::ReadWrite}) {
                Database db;
                if (db.open(path, mode))
                    bits |= 1;   // opened on a file that could not be recovered
                const DbError e = db.lastError();
                if (e.number != DbErr::RecoveryNeeded || !e.description.contains(native)
                    || !e.description.contains(u"恢复"_s))
                    bits |= 2;
            }
            if (!QFileInfo::exists(journal))
                bits |= 4;
            ScriptedMessenger msg;
            if (!tableNames(path, msg).isEmpty() || msg.shown().size() != 1
                || !msg.last().text.contains(native))
                bits |= 8;
            return bits;
        });
        QFile::setPermissions(folder, folderOpen);
        QFile::setPermissions(path, readOnly | QFile::WriteOwner);
        if (outcome < 0)
            GTEST_SKIP() << "no process without write rights could be made";
        EXPECT_EQ(outcome, 0) << c.what;

        // With the rights back, the next open recovers the file.
        Database db;
        ASSERT_TRUE(db.open(path, Database::ReadOnly)) << c.what;
        EXPECT_EQ(names(db), (QStringList{u"张三"_s, u"李四"_s})) << c.what;
        EXPECT_FALSE(QFileInfo::exists(journal)) << c.what;
    }
}

// The record routines after a save killed inside its commit: the table is
// listed, the grid and a load show the student as before the save.
TEST_F(RecordFixture, SaveKilledInsideItsCommitLeavesTheStudentAsBefore)
{
    insertStudents({u"S001"_s, u"S002"_s});
    fillStudent(u"S001"_s, u"新名字"_s);
    ASSERT_TRUE(runKilledAtFirstWrite(dbPath(), [this] { saveRecord(state, window); }));
    ASSERT_TRUE(QFileInfo::exists(dbPath() + u"-journal"_s));
    tp.msg.clear();

    EXPECT_EQ(tableNames(dbPath(), tp.msg), QStringList{table});
    fillGridFromTable();
    EXPECT_EQ(gridColumn(2), (QStringList{u"学生S001"_s, u"学生S002"_s}));
    window.set(u"Xm"_s, QString());
    loadRecord(state, u"SELECT * FROM "_s + quoteIdent(table) + u" WHERE Xh = ?1"_s, {u"S001"_s}, window);
    EXPECT_EQ(window.get(u"Xm"_s), u"学生S001"_s);
    EXPECT_TRUE(tp.msg.nothingShown()) << tp.msg.texts().join(u" | "_s).toStdString();
}
