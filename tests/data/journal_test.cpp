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

#include <csignal>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool makeDb(const QString &path, const QString &value)
{
    Database db;
    return db.create(path) && db.exec(u"CREATE TABLE \"t\" (\"xh\" TEXT, \"xm\" TEXT)"_s)
           && db.exec(u"INSERT INTO \"t\" VALUES ('S001', ?1)"_s, {value});
}

// A table "t" of n students, each with the name given and a remark long
// enough that the table fills many pages.
bool makeStudents(const QString &path, int n, const QString &value)
{
    Database db;
    if (!db.create(path) || !db.exec(u"CREATE TABLE \"t\" (\"xh\" TEXT, \"xm\" TEXT, \"bz\" TEXT)"_s))
        return false;
    DbTransaction tx(db);
    const QString remark(200, u'备');
    for (int i = 0; i < n; ++i)
        if (!db.exec(u"INSERT INTO \"t\" VALUES (?1, ?2, ?3)"_s, {QString::number(100000 + i), value, remark}))
            return false;
    return tx.commit();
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

// Runs work in a child process and returns its exit code; -1 when it did not
// exit by itself. A guard alarm ends a child that blocks, so that a test whose
// open would hang fails instead.
int inChild(const std::function<int()> &work)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::alarm(30);
        ::_exit(work() & 0xff);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
            // Read as a file from elsewhere it is refused: its journal is hot.
            EXPECT_EQ(valueIn(kind, Database::Foreign), u"<not opened>"_s);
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

// A file from elsewhere is read alone: attached, it cannot be written. With a
// crafted journal beside it that names another file as its super-journal, it
// is refused by every reader, naming it, and nothing around it changes.
TEST(ForeignFile, ReadAloneWithoutItsJournal)
{
    QTemporaryDir program;
    QTemporaryDir received;
    const QString victim = program.filePath(u"dbmanage.mdb"_s);
    const QString package = received.filePath(u"xlbs_dbED.MDB"_s);
    ASSERT_TRUE(makeDb(victim, u"管理"_s));
    ASSERT_TRUE(makeDb(package, u"李四"_s));
    Database db;
    ASSERT_TRUE(db.open(victim, Database::ReadWrite));
    ASSERT_TRUE(db.attach(package, u"p"_s, Database::Foreign));
    EXPECT_EQ(db.scalar(u"SELECT \"xm\" FROM \"p\".\"t\""_s).toString(), u"李四"_s);
    EXPECT_FALSE(db.exec(u"DELETE FROM \"p\".\"t\""_s));
    ASSERT_TRUE(db.detach(u"p"_s));

    ASSERT_TRUE(writeCraftedJournal(package, QFile::encodeName(victim)));
    const auto before = folderBytes(received.path());
    const QString native = QDir::toNativeSeparators(package);
    EXPECT_EQ(valueIn(package, Database::Foreign), u"<not opened>"_s);
    ScriptedMessenger msg;
    EXPECT_TRUE(tableNames(package, msg, Database::Foreign).isEmpty());
    ASSERT_EQ(msg.shown().size(), 1);
    EXPECT_TRUE(msg.last().text.contains(native));
    EXPECT_FALSE(db.attach(package, u"p"_s, Database::Foreign));
    EXPECT_TRUE(db.lastError().description.contains(native));
    db.close();

    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_EQ(folderBytes(received.path()), before);
}

// A super-journal that lists anything but regular files of the database's own
// folder is refused before SQLite rolls the journal back: after a rollback
// SQLite opens every file the super-journal lists, and a pipe among them
// would block the open for ever. A name that does not exist is one SQLite
// passes over without opening anything.
TEST_F(JournalFixture, SuperJournalListingAnythingButRegularFilesOfTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    const QString pipe = folder + u"/pipe-journal"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder + u"/link-journal"_s;
    ASSERT_TRUE(QFile::link(manage, link));
    const QString away = elsewhere.filePath(u"away-journal"_s);
    ASSERT_TRUE(QFile(away).open(QIODevice::WriteOnly));
    const QString super = folder + u"/xlbs_db.mdb-mj0A1B2C9D3"_s;
    const QString journal = kind + u"-journal"_s;
    struct Case { const char *what; QString listed; bool refused; };
    const Case cases[] = {
        {"a pipe in the folder", pipe, true},
        {"a link in the folder", link, true},
        {"a regular file in another folder", away, true},
        {"a device", u"/dev/null"_s, true},
        {"a name that does not exist", folder + u"/gone-journal"_s, false},
        {"a regular file of the folder", manage, false},
    };
    const QString native = QDir::toNativeSeparators(kind);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeCraftedJournal(kind, QFile::encodeName(super)));
        {
            QFile f(super);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QFile::encodeName(journal) + '\0' + QFile::encodeName(c.listed) + '\0');
        }
        const auto before = folderBytes(root);
        const int outcome = inChild([&] {
            for (Database::Mode mode : {Database::ReadOnly, Database::ReadWrite}) {
                Database db;
                if (db.open(kind, mode))
                    return db.scalar(u"SELECT \"xm\" FROM \"t\""_s).toString() == u"张三"_s ? 1 : 3;
                if (db.lastError().number != DbErr::RecoveryNeeded || !db.lastError().description.contains(native))
                    return 2;
            }
            return 0;
        });
        if (c.refused) {
            EXPECT_EQ(outcome, 0);
            EXPECT_TRUE(folderBytes(root) == before);
        } else {
            EXPECT_EQ(outcome, 1);
            EXPECT_FALSE(QFileInfo::exists(journal));
        }
        QFile::remove(journal);
        QFile::remove(super);
    }
}

// A file from elsewhere that was not closed cleanly is not read at all: read
// alone, a change cut off by a crash shows half done, and changes committed to
// its -wal file do not show. So a hot journal (as SQLite tells one: not
// empty, its first byte not zero, and a header SQLite can read) or a -wal file
// that is not empty beside it refuses it, naming the file and what lies beside
// it, and nothing there changes. So does a journal or -wal file that is not a
// regular file. A journal that SQLite would pass over is no obstacle.
TEST(ForeignFile, UncleanFileIsRefused)
{
    const QString update = u"UPDATE \"t\" SET \"xm\" = '未完成'"_s;
    struct Case { const char *what; const char *beside; std::function<bool(const QString &)> leave; };
    const Case cases[] = {
        {"a change cut off by a crash", "-journal", [&](const QString &db) { return leaveUnfinishedChange(db, update); }},
        {"committed changes in the -wal file", "-wal", [&](const QString &db) { return leaveChangesInWal(db, update); }},
        {"a hot journal of no pages", "-journal", [](const QString &db) { return writeCraftedJournal(db, QByteArray()); }},
        {"a journal that is a link", "-journal",
         [](const QString &db) { return QFile::link(db + u".bak"_s, db + u"-journal"_s); }},
        {"a journal that is a pipe", "-journal",
         [](const QString &db) { return ::mkfifo(QFile::encodeName(db + u"-journal"_s).constData(), 0600) == 0; }},
        {"a -wal file that is a link", "-wal", [](const QString &db) { return QFile::link(db + u".bak"_s, db + u"-wal"_s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir received;
        const QString package = received.filePath(u"xlbs_dbED.MDB"_s);
        ASSERT_TRUE(makeStudents(package, 300, u"原值"_s));
        ASSERT_TRUE(QFile::copy(package, package + u".bak"_s));
        ASSERT_TRUE(c.leave(package));
        const QString beside = package + QString::fromLatin1(c.beside);
        const auto before = folderBytes(received.path());

        const auto namesBoth = [&](const DbError &e) {
            return e.number == DbErr::RecoveryNeeded && e.description.contains(QDir::toNativeSeparators(package))
                   && e.description.contains(QDir::toNativeSeparators(beside));
        };
        Database db;
        EXPECT_FALSE(db.open(package, Database::Foreign));
        EXPECT_TRUE(namesBoth(db.lastError())) << db.lastError().description.toStdString();
        ScriptedMessenger msg;
        EXPECT_TRUE(tableNames(package, msg, Database::Foreign).isEmpty());
        EXPECT_TRUE(msg.shown().size() == 1 && msg.last().text.contains(QDir::toNativeSeparators(beside)));
        QTemporaryDir program;
        Database own;
        ASSERT_TRUE(makeDb(program.filePath(u"dbmanage.mdb"_s), u"管理"_s));
        ASSERT_TRUE(own.open(program.filePath(u"dbmanage.mdb"_s), Database::ReadWrite));
        EXPECT_FALSE(own.attach(package, u"p"_s, Database::Foreign));
        EXPECT_TRUE(namesBoth(own.lastError())) << own.lastError().description.toStdString();
        own.close();
        EXPECT_TRUE(folderBytes(received.path()) == before);
    }

    // Journals that SQLite leaves alone, and an empty -wal file.
    const auto journal = [](QByteArray bytes) {
        return [bytes](const QString &db) {
            QFile f(db + u"-journal"_s);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
    };
    QByteArray zeroed = craftedJournal(QByteArray(), 1);
    zeroed.fill('\0', 28);
    const Case harmless[] = {
        {"an empty journal", "", journal(QByteArray())},
        {"a journal whose header is zeroed", "", journal(zeroed)},
        {"a journal whose header SQLite cannot read", "", journal(QByteArray(600, 'x'))},
        {"an empty -wal file", "", [](const QString &db) { return QFile(db + u"-wal"_s).open(QIODevice::WriteOnly); }},
    };
    for (const Case &c : harmless) {
        SCOPED_TRACE(c.what);
        QTemporaryDir received;
        const QString package = received.filePath(u"xlbs_dbED.MDB"_s);
        ASSERT_TRUE(makeStudents(package, 300, u"原值"_s));
        ASSERT_TRUE(c.leave(package));
        const auto before = folderBytes(received.path());
        EXPECT_EQ(valueIn(package, Database::Foreign), u"原值"_s);
        EXPECT_TRUE(folderBytes(received.path()) == before);
    }
}

// A name of a file from elsewhere is the kernel's: "s/../x.db" with s a link
// into another folder is x.db beside the folder that s points to.
TEST(ForeignFile, DotDotAfterALinkFollowsTheLink)
{
    QTemporaryDir here;
    QTemporaryDir there;
    ASSERT_TRUE(QDir().mkpath(there.filePath(u"sub"_s)));
    ASSERT_TRUE(QFile::link(there.filePath(u"sub"_s), here.filePath(u"s"_s)));
    ASSERT_TRUE(makeDb(here.filePath(u"x.db"_s), u"这里"_s));
    ASSERT_TRUE(makeDb(there.filePath(u"x.db"_s), u"那里"_s));
    const QString chosen = here.path() + u"/s/../x.db"_s;
    ASSERT_TRUE(isSameFile(chosen, there.filePath(u"x.db"_s)));

    EXPECT_EQ(valueIn(chosen, Database::Foreign), u"那里"_s);
    Database db;
    ASSERT_TRUE(db.create(here.filePath(u"own.db"_s)));
    ASSERT_TRUE(db.attach(chosen, u"p"_s, Database::Foreign));
    EXPECT_EQ(db.scalar(u"SELECT \"xm\" FROM \"p\".\"t\""_s).toString(), u"那里"_s);
    db.close();
    // What lies beside the file the kernel finds is what counts.
    ASSERT_TRUE(writeCraftedJournal(there.filePath(u"x.db"_s), QByteArray()));
    EXPECT_EQ(valueIn(chosen, Database::Foreign), u"<not opened>"_s);
}
