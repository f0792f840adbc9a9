#include "data/memopaths.h"

#include "data/casenames.h"
#include "data/memofile.h"
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

} // namespace

TEST(MemoPaths, NamesWithTheKindCodeInTheBatchFolder)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    struct Case { MemoKind kind; QString table, code, xh, relative; };
    const Case cases[] = {
        {MemoKind::Results, u"XS200701"_s, u"XS"_s, u"S001"_s, u"data/chengguo/200701/XSS001.CG"_s},
        {MemoKind::Resolution, u"ZB200801"_s, u"ZB"_s, u"B1"_s, u"data/jueyi/200801/ZBB1.JY"_s},
        {MemoKind::Abstract, u"XB200702"_s, QString(), u"S001"_s, u"data/lunwen/200702/S001.lw"_s},
        // The batch code is the last six characters, whatever stands before them.
        {MemoKind::Results, u"毕业生XS200701"_s, u"XS"_s, u"1"_s, u"data/chengguo/200701/XS1.CG"_s},
        {MemoKind::Results, u"T1"_s, u"TS"_s, u"1"_s, u"data/chengguo/T1/TS1.CG"_s},
        // Tables made by merging handed-in data keep their whole name, any case of the prefix.
        {MemoKind::Results, u"HZ_XS200701"_s, u"XS"_s, u"S1"_s, u"data/chengguo/HZ_XS200701/XSS1.CG"_s},
        {MemoKind::Resolution, u"hz_zs2008"_s, u"ZS"_s, u"S1"_s, u"data/jueyi/hz_zs2008/ZSS1.JY"_s},
        {MemoKind::Abstract, u"HZ_XB200702"_s, QString(), u"S 1"_s, u"data/lunwen/HZ_XB200702/S 1.lw"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(memoFolderName(c.table), QFileInfo(c.relative).dir().dirName()) << qPrintable(c.table);
        const auto path = memoFilePath(folder, c.kind, c.table, c.code, c.xh);
        ASSERT_TRUE(path) << qPrintable(c.relative);
        EXPECT_EQ(*path, folder.filePath(c.relative));
    }
}

TEST(MemoPaths, NamesThatWouldLeaveTheDataFolderGiveNoPath)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    struct Case { QString table, code, xh; };
    const Case cases[] = {
        {u"XS200701"_s, u"XS"_s, u"../../evil"_s},
        {u"XS200701"_s, u"XS"_s, u"a/b"_s},
        {u"XS200701"_s, u"XS"_s, u"a\\b"_s},
        {u"XS200701"_s, u"XS"_s, u".."_s},
        {u"XS200701"_s, u"XS"_s, QString()},
        {u"XS200701"_s, u"XS"_s, u"S1\r\n"_s},
        {u"XS200701"_s, u"XS"_s, u"S\t1"_s},
        {u"XS200701"_s, u"XS"_s, u"S1"_s + QChar(0x85)},
        {u"HZ_../../x"_s, u"XS"_s, u"S1"_s},
        {u"HZ_a/b"_s, u"XS"_s, u"S1"_s},
        {u"HZ_a\\b"_s, u"XS"_s, u"S1"_s},
        {u"XS20..01"_s, u"XS"_s, u"S1"_s},           // ".." within the batch code
        {u"XS20/701"_s, u"XS"_s, u"S1"_s},
        {QString(), u"XS"_s, u"S1"_s},
        {u"HZ_x\u0001"_s, u"XS"_s, u"S1"_s},
    };
    for (const Case &c : cases)
        for (const MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract})
            EXPECT_FALSE(memoFilePath(folder, kind, c.table, kind == MemoKind::Abstract ? QString() : c.code, c.xh)
                             .has_value())
                << qPrintable(c.table) << " / " << qPrintable(c.code) << " / " << qPrintable(c.xh);
    // The kind code is part of the name of results and resolutions.
    for (const MemoKind kind : {MemoKind::Results, MemoKind::Resolution})
        EXPECT_FALSE(memoFilePath(folder, kind, u"XS200701"_s, u"X/"_s, u"S1"_s));
    // A refused table gives no folder either; a refused student number still has one.
    EXPECT_FALSE(memoDirPath(folder, MemoKind::Results, u"HZ_a/b"_s));
    EXPECT_TRUE(memoDirPath(folder, MemoKind::Results, u"XS200701"_s));
}

TEST(MemoPaths, LookupsIgnoreCaseOfFilesAndFolders)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // Written by another program: lower-case extension, folder spelt otherwise.
    const QString stored = folder.filePath(u"data/chengguo/hz_xs200701/xss1.cg"_s);
    ASSERT_TRUE(touch(stored));
    ASSERT_TRUE(touch(folder.filePath(u"data/jueyi/200701/XSS2.JY"_s)));

    const auto results = memoFilePath(folder, MemoKind::Results, u"HZ_XS200701"_s, u"XS"_s, u"S1"_s);
    ASSERT_TRUE(results);
    EXPECT_EQ(findFileIgnoringCase(*results), stored);
    // An exact match is found as it is.
    const auto resolution = memoFilePath(folder, MemoKind::Resolution, u"XS200701"_s, u"XS"_s, u"S2"_s);
    EXPECT_EQ(findFileIgnoringCase(*resolution), *resolution);
    // A new file goes into the folder that exists, under the name asked for.
    const auto fresh = memoFilePath(folder, MemoKind::Results, u"HZ_XS200701"_s, u"XS"_s, u"S9"_s);
    EXPECT_EQ(findFileIgnoringCase(*fresh), folder.filePath(u"data/chengguo/hz_xs200701/XSS9.CG"_s));
    // Nothing there at all: the path as given.
    const auto none = memoFilePath(folder, MemoKind::Abstract, u"XB200702"_s, QString(), u"S1"_s);
    EXPECT_EQ(findFileIgnoringCase(*none), *none);
}

// The memo folders are part of the program folder: the build lays them out,
// and makeMemoFolders (run at start-up) makes those that are missing.
TEST(MemoPaths, TheProgramFolderHasItsMemoFolders)
{
    const QString app = qEnvironmentVariable("OSTREVIN_APP_DIR");
    ASSERT_FALSE(app.isEmpty());
    QTemporaryDir dir;
    const ProgramFolder fresh(dir.path());
    ASSERT_TRUE(QDir().mkpath(fresh.filePath(u"data/jueyi"_s)));
    ASSERT_TRUE(makeMemoFolders(fresh));
    for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract}) {
        EXPECT_TRUE(QFileInfo(memoKindFolder(ProgramFolder(app), kind)).isDir()) << int(kind);
        EXPECT_TRUE(QFileInfo(memoKindFolder(fresh, kind)).isDir()) << int(kind);
    }
    // A file in the way is reported.
    QTemporaryDir other;
    const ProgramFolder blocked(other.path());
    ASSERT_TRUE(touch(blocked.filePath(u"data/lunwen"_s)));
    QString failed;
    EXPECT_FALSE(makeMemoFolders(blocked, &failed));
    EXPECT_EQ(failed, memoKindFolder(blocked, MemoKind::Abstract));
}

// Lookups in one scope list a folder once, and what the scope is told of
// stays found.
TEST(MemoPaths, OneScopeListsAFolderOnce)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"m"_s);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(touch(folder + u"/xs"_s + QString::number(i) + u".cg"_s));
    CaseNamesScope scope;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(findFileIgnoringCase(folder + u"/XS"_s + QString::number(i) + u".CG"_s),
                  folder + u"/xs"_s + QString::number(i) + u".cg"_s);
        EXPECT_EQ(entryIgnoringCase(folder, u"XS"_s + QString::number(i + 50) + u".CG"_s), QString());
    }
    EXPECT_EQ(scope.names().listings(), 1);
    ASSERT_TRUE(touch(folder + u"/NEW.cg"_s));
    noteEntryAdded(folder + u"/NEW.cg"_s);
    EXPECT_EQ(entryIgnoringCase(folder, u"new.CG"_s), folder + u"/NEW.cg"_s);
    ASSERT_TRUE(QFile::remove(folder + u"/xs1.cg"_s));
    noteEntryRemoved(folder + u"/xs1.cg"_s);
    EXPECT_EQ(entryIgnoringCase(folder, u"XS1.CG"_s), QString());
    EXPECT_EQ(scope.names().listings(), 1);
}

namespace {

// Gives a folder a change time of its own, so that a change made in the same
// tick of the file system's clock as the program's own is told apart.
bool moveFolderTime(const QString &folder)
{
    const timespec times[2] = {{978307200, 0}, {978307200, 0}};   // 2001-01-01
    return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

// Memo saves one after another (each its own operation, as the entry window
// and the memo editor make them) list their folder once, not once per save,
// and still see what others changed in the folder between two saves.
TEST(MemoPaths, SavesOneAfterAnotherListTheFolderOnce)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(makeMemoFolders(folder));
    const auto pathOf = [&](int n) {
        return *memoFilePath(folder, MemoKind::Results, u"XS200701"_s, u"XS"_s, u"S"_s + QString::number(n));
    };
    const QString batch = QFileInfo(pathOf(1)).path();
    ASSERT_EQ(writeMemoFile(pathOf(0), u"第一个"_s), MemoWrite::Written);
    const qint64 before = CaseNames::threadListings();
    for (int n = 1; n <= 60; ++n)
        ASSERT_EQ(writeMemoFile(pathOf(n), u"成果"_s + QString::number(n)), MemoWrite::Written);
    EXPECT_LE(CaseNames::threadListings() - before, 1);
    EXPECT_EQ(namesIn(batch).size(), 61);

    struct Change
    {
        const char *what;
        std::function<bool()> make;
        int student;            // saved next
        QStringList expected;   // the student's files afterwards
    };
    const QList<Change> changes = {
        {"a file in other case put there by another program",
         [&] { return touch(batch + u"/xss61.cg"_s); }, 61, {u"XSS61.CG"_s}},
        {"a file of the listing removed by another program",
         [&] { return QFile::remove(pathOf(5)); }, 5, {u"XSS5.CG"_s}},
        {"a file renamed to other case by another program",
         [&] { return QFile::rename(pathOf(7), batch + u"/xss7.Cg"_s); }, 7, {u"XSS7.CG"_s}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        ASSERT_TRUE(moveFolderTime(batch));
        ASSERT_EQ(writeMemoFile(pathOf(c.student), u"新的成果"_s), MemoWrite::Written);
        QStringList files;
        for (const QString &name : namesIn(batch))
            if (name.compare(u"XSS"_s + QString::number(c.student) + u".CG"_s, Qt::CaseInsensitive) == 0)
                files << name;
        EXPECT_EQ(files, c.expected);
        EXPECT_EQ(readMemoFile(pathOf(c.student)), u"新的成果"_s);
    }
}

namespace {

constexpr qint64 kSecond = 1'000'000'000;

// The stamps of a file system whose time stamps step by whole seconds (a
// device of its own), with a clock the test sets: a folder takes the clock's
// second as its stamp time whenever its real stamp shows that it changed. In
// place for its lifetime.
class SecondStamps : public FolderStampSource
{
public:
    SecondStamps() : m_previous(setFolderStampSource(this)) {}
    ~SecondStamps() override { setFolderStampSource(m_previous); }
    SecondStamps(const SecondStamps &) = delete;
    SecondStamps &operator=(const SecondStamps &) = delete;

    // The clock, in milliseconds.
    void setNow(qint64 ms) { m_now = ms * 1'000'000; }

    FolderStamp stamp(const QString &folder) const override
    {
        const FolderStamp real = FolderStampSource::stamp(folder);
        if (!real.exists)
            return real;
        Seen &seen = m_seen[folder];
        if (!(seen.real == real)) {
            seen.real = real;
            seen.second = m_now / kSecond;
        }
        FolderStamp coarse = real;
        coarse.dev = -1;
        coarse.mtimeSec = coarse.ctimeSec = seen.second;
        coarse.mtimeNsec = coarse.ctimeNsec = 0;
        return coarse;
    }
    qint64 now() const override { return m_now; }

private:
    struct Seen
    {
        FolderStamp real;
        qint64 second = 0;
    };
    const FolderStampSource *m_previous;
    qint64 m_now = 0;
    mutable QHash<QString, Seen> m_seen;
};

} // namespace

// On a file system whose stamps step by seconds, another program's change in
// the same second as a listing, or as a change of the program's own, leaves
// the folder's stamp as it was: the next operation lists the folder again
// and sees the change.
TEST(MemoPaths, ChangesByOthersInTheSecondOfAListingAreSeen)
{
    struct Case
    {
        const char *what;
        bool ourSave;    // our first step saves a memo (else it reads a missing one)
        bool thenSave;   // they write a student's memo in other case and we save it
                         // (else they write a memo and we read it)
    };
    const Case cases[] = {
        {"our save, their file in other case, our save of that student", true, true},
        {"our save, their memo, our read of it", true, false},
        {"our read, their memo, our read of it", false, false},
        {"our read, their file in other case, our save of that student", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SecondStamps stamps;
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        ASSERT_TRUE(makeMemoFolders(folder));
        const auto pathOf = [&](const QString &xh) {
            return *memoFilePath(folder, MemoKind::Results, u"XS200701"_s, u"XS"_s, xh);
        };
        const QString batch = QFileInfo(pathOf(u"S1"_s)).path();
        // The batch folder was last changed long ago.
        stamps.setNow(900'000);
        ASSERT_TRUE(touch(pathOf(u"S0"_s)));
        stamps.stamp(batch);

        if (c.ourSave) {
            stamps.setNow(1'000'200);
            ASSERT_EQ(writeMemoFile(pathOf(u"S1"_s), u"成果"_s), MemoWrite::Written);
        } else {
            // Our read lists the folder in the second of another change.
            stamps.setNow(1'000'100);
            ASSERT_TRUE(touch(batch + u"/xss7.cg"_s));
            stamps.setNow(1'000'200);
            ASSERT_EQ(readMemoFile(pathOf(u"S9"_s)), QString());
        }
        // Another program writes a memo file in the same second.
        stamps.setNow(1'000'600);
        QFile theirs(batch + (c.thenSave ? u"/xss2.cg"_s : u"/xss3.cg"_s));
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly) && theirs.write("theirs\r\n") == 8);
        theirs.close();
        stamps.setNow(1'000'800);
        if (c.thenSave) {
            ASSERT_EQ(writeMemoFile(pathOf(u"S2"_s), u"我们的"_s), MemoWrite::Written);
            QStringList files;
            for (const QString &name : namesIn(batch))
                if (name.compare(u"XSS2.CG"_s, Qt::CaseInsensitive) == 0)
                    files << name;
            EXPECT_EQ(files, QStringList({u"XSS2.CG"_s}));
            EXPECT_EQ(readMemoFile(pathOf(u"S2"_s)), u"我们的"_s);
        } else {
            EXPECT_EQ(readMemoFile(pathOf(u"S3"_s)), u"theirs"_s);
        }
    }
}

// Once the clock has passed the step of the folder's last change, a listing
// made then is trusted until the folder changes: reads one after another do
// not list it again.
TEST(MemoPaths, AListingPastTheStepIsTrustedAgain)
{
    SecondStamps stamps;
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(makeMemoFolders(folder));
    const auto pathOf = [&](int n) {
        return *memoFilePath(folder, MemoKind::Results, u"XS200701"_s, u"XS"_s, u"S"_s + QString::number(n));
    };
    stamps.setNow(2'000'100);
    ASSERT_EQ(writeMemoFile(pathOf(1), u"成果"_s), MemoWrite::Written);
    // Within the step of our change: each read lists the folder again.
    const qint64 racy = CaseNames::threadListings();
    stamps.setNow(2'000'500);
    EXPECT_EQ(readMemoFile(pathOf(9)), QString());
    EXPECT_EQ(readMemoFile(pathOf(9)), QString());
    EXPECT_EQ(CaseNames::threadListings() - racy, 2);
    // Past it: listed once more, then trusted.
    const qint64 past = CaseNames::threadListings();
    for (qint64 ms = 2'003'000; ms < 2'003'010; ++ms) {
        stamps.setNow(ms);
        EXPECT_EQ(readMemoFile(pathOf(9)), QString());
    }
    EXPECT_EQ(CaseNames::threadListings() - past, 1);
    // A change by another program afterwards moves the stamp, and is seen.
    stamps.setNow(2'004'000);
    ASSERT_TRUE(touch(QFileInfo(pathOf(1)).path() + u"/xss9.cg"_s));
    EXPECT_TRUE(QFileInfo(findFileIgnoringCase(pathOf(9))).isFile());
}
