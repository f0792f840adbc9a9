// Rollback journals beside the program's own database files: one left by a
// crash is rolled back, super-journal and all; one that names any other file
// as its super-journal is refused with a message naming the database, and no
// file changes. Files from elsewhere are read alone: their journals are never
// read, let alone rolled back.
#include "craftedjournal.h"
#include "crashchild.h"
#include "scriptedmessenger.h"

#include "data/database.h"
#include "data/kinddb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool makeDb(const QString &path, const QString &value)
{
    Database db;
    return db.create(path) && db.exec(u"CREATE TABLE \"t\" (\"xh\" TEXT, \"xm\" TEXT)"_s)
           && db.exec(u"INSERT INTO \"t\" VALUES ('S001', ?1)"_s, {value});
}

QString valueIn(const QString &path, Database::Mode mode = Database::ReadOnly)
{
    Database db;
    return db.open(path, mode) ? db.scalar(u"SELECT \"xm\" FROM \"t\""_s).toString() : u"<not opened>"_s;
}

// A program folder's database/ with a kind file and the management database,
// which the crafted journals name.
struct JournalFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString root = dir.path();
    QString folder = root + u"/database"_s;
    QString kind = folder + u"/xlbs_db.mdb"_s;
    QString manage = folder + u"/dbmanage.mdb"_s;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(makeDb(kind, u"张三"_s));
        ASSERT_TRUE(makeDb(manage, u"管理"_s));
    }
};

// Runs work with the working folder set to folder (relative super-journal
// names are taken from there), then sets it back.
template<typename F>
void inFolder(const QString &folder, F work)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    work();
    QDir::setCurrent(before);
}

} // namespace

TEST_F(JournalFixture, JournalNamingAnotherFileRefusesTheOpenAndChangesNothing)
{
    // A name in the database's own folder with SQLite's super-journal pattern
    // that does not list this journal is not SQLite's for it either.
    const QString lookalike = folder + u"/xlbs_db.mdb-mj0A1B2C9D3"_s;
    ASSERT_TRUE(makeDb(lookalike, u"别的"_s));
    QTemporaryDir elsewhere;
    const QString otherFolder = elsewhere.filePath(u"xlbs_db.mdb-mj0A1B2C9D3"_s);
    ASSERT_TRUE(makeDb(otherFolder, u"别处"_s));
    struct Case { const char *what; QByteArray super; };
    const Case cases[] = {
        {"absolute name of the management database", QFile::encodeName(manage)},
        {"relative name of the management database", "database/dbmanage.mdb"},
        {"name with dot-dot into the folder", QFile::encodeName(folder + u"/../database/dbmanage.mdb"_s)},
        {"super-journal name not listing the journal", QFile::encodeName(lookalike)},
        {"super-journal name in another folder", QFile::encodeName(otherFolder)},
    };
    const QString native = QDir::toNativeSeparators(kind);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeCraftedJournal(kind, c.super));
        const auto before = folderBytes(root);
        const auto elsewhereBefore = folderBytes(elsewhere.path());
        inFolder(root, [&] {
            for (Database::Mode mode : {Database::ReadOnly, Database::ReadWrite}) {
                Database db;
                EXPECT_FALSE(db.open(kind, mode)) << mode;
                EXPECT_EQ(db.lastError().number, DbErr::RecoveryNeeded) << mode;
                EXPECT_TRUE(db.lastError().description.contains(native)) << mode;
            }
            ScriptedMessenger msg;
            EXPECT_TRUE(tableNames(kind, msg).isEmpty());
            ASSERT_EQ(msg.shown().size(), 1);
            EXPECT_TRUE(msg.last().text.contains(native));
            // Attached to a connection that writes: refused the same way.
            Database other;
            ASSERT_TRUE(other.open(manage, Database::ReadWrite));
            EXPECT_FALSE(other.attach(kind, u"k"_s));
            EXPECT_EQ(other.lastError().number, DbErr::RecoveryNeeded);
            other.close();
            // Read as a file from elsewhere, the main file alone shows its table.
            EXPECT_EQ(valueIn(kind, Database::Foreign), u"张三"_s);
        });
        EXPECT_TRUE(QFileInfo::exists(manage));
        EXPECT_EQ(folderBytes(root), before);
        EXPECT_EQ(folderBytes(elsewhere.path()), elsewhereBefore);
        QFile::remove(kind + u"-journal"_s);
    }
}

// A journal without a super-journal, or one that SQLite wrote for a
// transaction over two of the program's files, is rolled back as before.
TEST_F(JournalFixture, JournalsSqliteLeftAreRolledBack)
{
    ASSERT_TRUE(writeCraftedJournal(kind, QByteArray()));
    EXPECT_EQ(valueIn(kind), u"张三"_s);
    EXPECT_FALSE(QFileInfo::exists(kind + u"-journal"_s));

    // One transaction over the kind file and the management database, killed
    // while the second file is written: both journals name the super-journal.
    ASSERT_TRUE(runKilledAtFirstWrite(manage, [this] {
        Database db;
        if (!db.open(kind, Database::ReadWrite) || !db.attach(manage, u"m"_s))
            return;
        DbTransaction tx(db);
        db.exec(u"UPDATE main.\"t\" SET \"xm\" = '改过'"_s);
        db.exec(u"UPDATE \"m\".\"t\" SET \"xm\" = '改过'"_s);
        tx.commit();
    }));
    ASSERT_TRUE(QFileInfo::exists(kind + u"-journal"_s));
    ASSERT_TRUE(QFileInfo::exists(manage + u"-journal"_s));
    const QStringList supers = QDir(folder).entryList({u"*-mj*"_s}, QDir::Files);
    ASSERT_EQ(supers.size(), 1);

    EXPECT_EQ(valueIn(kind), u"张三"_s);
    EXPECT_EQ(valueIn(manage), u"管理"_s);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{u"dbmanage.mdb"_s, u"xlbs_db.mdb"_s}));
}

// A file from elsewhere is read alone: with a crafted journal beside it, it
// lists and reads its own tables, attached it cannot be written, and nothing
// around it changes.
TEST(ForeignFile, ReadAloneWithoutItsJournal)
{
    QTemporaryDir program;
    QTemporaryDir received;
    const QString victim = program.filePath(u"dbmanage.mdb"_s);
    const QString package = received.filePath(u"xlbs_dbED.MDB"_s);
    ASSERT_TRUE(makeDb(victim, u"管理"_s));
    ASSERT_TRUE(makeDb(package, u"李四"_s));
    ASSERT_TRUE(writeCraftedJournal(package, QFile::encodeName(victim)));
    const auto before = folderBytes(received.path());

    EXPECT_EQ(valueIn(package, Database::Foreign), u"李四"_s);
    ScriptedMessenger msg;
    EXPECT_EQ(tableNames(package, msg, Database::Foreign), QStringList{u"t"_s});
    EXPECT_TRUE(msg.nothingShown());
    Database db;
    ASSERT_TRUE(db.open(victim, Database::ReadWrite));
    ASSERT_TRUE(db.attach(package, u"p"_s, Database::Foreign));
    EXPECT_EQ(db.scalar(u"SELECT \"xm\" FROM \"p\".\"t\""_s).toString(), u"李四"_s);
    EXPECT_FALSE(db.exec(u"DELETE FROM \"p\".\"t\""_s));
    db.close();

    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_EQ(folderBytes(received.path()), before);
}
