// The memo copies of the hand-in, the new-table import and the append: files
// from elsewhere are copied as regular files only (no link followed, no pipe
// opened), names of any length fit, and a copy that stops says which file.
#include "data/casenames.h"
#include "data/memopaths.h"
#include "exchange/foldercopy.h"
#include "exchange/frmimport.h"
#include "exchange/handin.h"
#include "exchange/importcore.h"
#include "exchangefixture.h"
#include "shell/startup.h"
#include "widgets/folderlists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QList<QVariantList> kBatch = {
    {u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), u"物理系"_s},
    {u"2007002"_s, u"李四"_s, u"女"_s, u"王教授"_s, u"化学系"_s},
};

bool makeLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).path());
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

bool makePipe(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Runs work. Should it still run after 10 s, the pipes are opened for
// writing and closed again and again, which ends a read blocked on them, so
// that a hanging copy fails the test instead of hanging it. True when work
// ended by itself.
template <typename Work>
bool endsWithoutHelp(const QStringList &pipes, Work work)
{
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool helped = false;
    std::thread guard([&] {
        std::unique_lock lock(m);
        if (cv.wait_for(lock, std::chrono::seconds(10), [&] { return done; }))
            return;
        helped = true;
        while (!done) {
            for (const QString &p : pipes) {
                const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
        }
    });
    work();
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    guard.join();
    return !helped;
}

// The names of a folder's entries as the file system holds them.
QList<QByteArray> rawNames(const QString &folder)
{
    QList<QByteArray> out;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *e = ::readdir(dir))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                out.append(QByteArray(e->d_name));
        ::closedir(dir);
    }
    return out;
}

// Writes a file at a path given by its bytes.
bool writeRaw(const QByteArray &path, const QByteArray &text)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    return ::close(fd) == 0 && ok;
}

enum class Op { HandIn, NewTable, Append };

const char *opName(Op op)
{
    switch (op) {
    case Op::HandIn: return "hand-in";
    case Op::NewTable: return "new table";
    case Op::Append: return "append";
    }
    return "";
}

struct Outcome
{
    bool ok = false;             // the operation's rows went in
    FolderCopyReport memos;
    QString memoError;
};

// Installation A holds XB200701 with two memo files; B holds a copy of A's
// package. Each operation copies one batch folder of results: the hand-in
// from A's data/ into A's package, the imports from B's package into B's data/.
struct MemoCopies : ::testing::Test
{
    ExchangeProgram a;
    ExchangeProgram b;
    QTemporaryDir outside;

    void SetUp() override
    {
        ASSERT_TRUE(a.ok && b.ok && outside.isValid());
        ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
        ASSERT_TRUE(writeText(a.path(u"data/chengguo/200701/XB2007001.CG"_s), "A results 1"));
        ASSERT_TRUE(writeText(a.path(u"data/jueyi/200701/XB2007001.JY"_s), "A resolution 1"));
        ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
        ASSERT_TRUE(writeText(outside.filePath(u"secret"_s), "outside"));
        ASSERT_TRUE(writeText(outside.filePath(u"far/XB2007009.CG"_s), "far away"));
    }

    // The results folder of the batch that the operation copies from.
    QString sourceFolder(Op op) const
    {
        return op == Op::HandIn ? a.path(u"data/chengguo/200701"_s) : b.path(u"上缴数据/data/chengguo/200701"_s);
    }
    // The folder the results arrive in.
    QString targetFolder(Op op) const
    {
        switch (op) {
        case Op::HandIn: return a.path(u"上缴数据/data/chengguo/200701"_s);
        case Op::NewTable: return b.path(u"data/chengguo/HZ_N"_s);
        case Op::Append: return b.path(u"data/chengguo/200701"_s);
        }
        return QString();
    }

    Outcome run(Op op)
    {
        Outcome out;
        switch (op) {
        case Op::HandIn: {
            const HandInResult r = writeHandIn(a.folder, kDoctor, u"XB200701"_s);
            out.ok = r.status == HandInResult::Done;
            out.memos = r.memos;
            out.memoError = r.memoError;
            break;
        }
        case Op::NewTable: {
            SqliteImportSource source(b.path(u"上缴数据/xlbs_dbED.MDB"_s));
            QList<DbError> errors;
            out.ok = importNewTable(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"N"_s, &errors, &out.memos);
            out.memoError = notCopiedText(u"数据已导入"_s, out.memos);
            break;
        }
        case Op::Append: {
            SqliteImportSource source(b.path(u"上缴数据/xlbs_dbED.MDB"_s));
            const AppendResult r = appendRows(b.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s);
            out.ok = r.status == AppendResult::Done && r.inserted == 2;
            out.memos = r.memos;
            out.memoError = r.memoError;
            break;
        }
        }
        return out;
    }
};

const Op kOps[] = {Op::HandIn, Op::NewTable, Op::Append};

TEST_F(MemoCopies, LinksAreNotFollowedAndPipesNotOpened)
{
    for (Op op : kOps) {
        SCOPED_TRACE(opName(op));
        const QString from = sourceFolder(op);
        const QString fileLink = from + u"/XB2007002.CG"_s;
        const QString pipe = from + u"/XB2007004.CG"_s;
        ASSERT_TRUE(makeLink(outside.filePath(u"secret"_s), fileLink));
        ASSERT_TRUE(makePipe(pipe));
        // A linked batch folder (the new table copies every batch folder) and
        // a linked folder inside the batch folder (the merges copy every depth).
        const QString batchLink = QFileInfo(from).path() + u"/200709"_s;
        const QString folderLink = from + u"/far"_s;
        ASSERT_TRUE(makeLink(outside.filePath(u"far"_s), batchLink));
        ASSERT_TRUE(makeLink(outside.filePath(u"far"_s), folderLink));

        Outcome out;
        EXPECT_TRUE(endsWithoutHelp({pipe}, [&] { out = run(op); })) << "the copy waited on a pipe";
        EXPECT_TRUE(out.ok);
        EXPECT_TRUE(out.memoError.isEmpty()) << out.memoError.toStdString();

        const QString to = targetFolder(op);
        EXPECT_EQ(readText(to + u"/XB2007001.CG"_s), "A results 1");
        for (const QString &name : {u"XB2007002.CG"_s, u"XB2007004.CG"_s, u"far"_s, u"XB2007009.CG"_s})
            EXPECT_FALSE(QFileInfo::exists(to + u'/' + name) || QFileInfo(to + u'/' + name).isSymLink())
                << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(to).path() + u"/200709"_s));
        EXPECT_TRUE(out.memos.skipped.contains(fileLink));
        EXPECT_TRUE(out.memos.skipped.contains(pipe));
        if (op == Op::NewTable)
            EXPECT_TRUE(out.memos.skipped.contains(batchLink));
        else
            EXPECT_TRUE(out.memos.skipped.contains(folderLink));
        // What lies outside is untouched.
        EXPECT_EQ(readText(outside.filePath(u"secret"_s)), "outside");

        for (const QString &p : {fileLink, pipe, batchLink, folderLink})
            ASSERT_TRUE(QFile::remove(p));
    }
}

// Names that are no valid text in the file-name encoding (a byte 0xff or
// 0xfe, a cut UTF-8 sequence) would all read as one name with a replacement
// character: they are not copied, and the report names them by their bytes.
// A file whose name truly holds that character is copied as any other.
TEST_F(MemoCopies, NamesThatAreNoTextAreSkippedAndNamed)
{
    const struct { QByteArray raw; QString shown; } broken[] = {
        {"XB1\xff.CG", u"XB1\\xFF.CG"_s},
        {"XB1\xfe.CG", u"XB1\\xFE.CG"_s},
        {"XB1\xe4\xb8.CG", u"XB1\\xE4\\xB8.CG"_s},
    };
    const QByteArray replacement = "XB1\xef\xbf\xbd.CG";   // U+FFFD, valid UTF-8
    for (Op op : kOps) {
        SCOPED_TRACE(opName(op));
        const QString from = sourceFolder(op);
        const QByteArray fromRaw = QFile::encodeName(from);
        for (const auto &b : broken)
            ASSERT_TRUE(writeRaw(fromRaw + '/' + b.raw, b.raw));
        ASSERT_TRUE(writeRaw(fromRaw + '/' + replacement, "valid"));
        // A batch folder and a folder inside the batch folder whose names are no text.
        const QString parent = QFileInfo(from).path();
        const QByteArray batchRaw = QFile::encodeName(parent) + "/2007\xff" "1";
        const QByteArray subRaw = fromRaw + "/sub\xfe";
        ASSERT_EQ(::mkdir(batchRaw.constData(), 0755), 0);
        ASSERT_TRUE(writeRaw(batchRaw + "/XB2007008.CG", "8"));
        ASSERT_EQ(::mkdir(subRaw.constData(), 0755), 0);

        const Outcome out = run(op);
        EXPECT_TRUE(out.ok);
        EXPECT_TRUE(out.memoError.isEmpty()) << out.memoError.toStdString();

        // One file arrived, the one whose name is text, with its own content.
        const QString to = targetFolder(op);
        QList<QByteArray> arrived;
        for (const QByteArray &name : rawNames(to))
            if (name.startsWith("XB1") || name.startsWith("sub"))
                arrived.append(name);
        EXPECT_EQ(arrived, QList<QByteArray>({replacement}));
        EXPECT_EQ(readText(QFile::decodeName(QFile::encodeName(to) + '/' + replacement)), "valid");
        EXPECT_FALSE(QFileInfo::exists(to + u"/XB2007008.CG"_s));
        for (const QByteArray &name : rawNames(QFileInfo(to).path()))
            EXPECT_EQ(QFile::encodeName(QFile::decodeName(name)), name) << name.toHex().toStdString();

        for (const auto &b : broken)
            EXPECT_TRUE(out.memos.skipped.contains(from + u'/' + b.shown)) << b.shown.toStdString();
        const QString text = skippedEntriesText(out.memos.skipped);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(from + u'/' + broken[0].shown))) << text.toStdString();
        // The new table copies only the files of each batch folder; the
        // merges copy every depth, the append the whole data folder.
        if (op != Op::NewTable) {
            EXPECT_TRUE(out.memos.skipped.contains(from + u"/sub\\xFE"_s));
        }
        if (op != Op::HandIn) {
            EXPECT_TRUE(out.memos.skipped.contains(parent + u"/2007\\xFF1"_s));
        }

        for (const auto &b : broken)
            ASSERT_EQ(::unlink(QByteArray(fromRaw + '/' + b.raw).constData()), 0);
        ASSERT_EQ(::unlink(QByteArray(fromRaw + '/' + replacement).constData()), 0);
        ASSERT_EQ(::rmdir(subRaw.constData()), 0);
        ASSERT_EQ(::unlink(QByteArray(batchRaw + "/XB2007008.CG").constData()), 0);
        ASSERT_EQ(::rmdir(batchRaw.constData()), 0);
    }
}

TEST_F(MemoCopies, NamesOfEveryLengthAreCopied)
{
    QStringList names;
    for (int bytes = 250; bytes <= 255; ++bytes)
        names.append(u"XB"_s + QString(bytes - 5, u'7') + u".CG"_s);
    for (Op op : kOps) {
        SCOPED_TRACE(opName(op));
        for (const QString &name : names)
            ASSERT_TRUE(writeText(sourceFolder(op) + u'/' + name, name.toLatin1().right(8)));
        const Outcome out = run(op);
        EXPECT_TRUE(out.ok);
        EXPECT_TRUE(out.memoError.isEmpty()) << out.memoError.toStdString();
        for (const QString &name : names)
            EXPECT_EQ(readText(targetFolder(op) + u'/' + name), name.toLatin1().right(8)) << name.size();
        // No temporary file stays behind.
        EXPECT_EQ(QDir(targetFolder(op)).entryList(QDir::Files | QDir::Hidden).size(), names.size() + 1);
    }
}

TEST_F(MemoCopies, AStoppedCopyNamesTheFileAfterTheRowsWentIn)
{
    // B holds a folder where the package's results file is to go.
    ASSERT_TRUE(QDir().mkpath(b.path(u"data/chengguo/200701/XB2007001.CG"_s)));
    const Outcome out = run(Op::Append);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 2);
    const QString file = QDir::toNativeSeparators(b.path(u"上缴数据/data/chengguo/200701/XB2007001.CG"_s));
    EXPECT_TRUE(out.memoError.startsWith(u"数据已追加，但备注文件 '"_s + file + u"' 没有复制。\r"_s))
        << out.memoError.toStdString();
}

// The import window shows the box, and no completion message, when the rows
// went in but a memo file did not.
TEST_F(MemoCopies, TheImportWindowSaysWhichMemoWasNotCopied)
{
    ASSERT_TRUE(QDir().mkpath(b.path(u"data/chengguo/200701/XB2007001.CG"_s)));
    frmImport w(*b.state);
    w.ComboDB->setCurrentIndex(w.ComboDB->findText(kDoctor));
    w.comboDB_Click();
    const auto items = w.File1->findItems(u"xlbs_dbED.MDB"_s, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    w.File1->setCurrentItem(items.first());
    w.file1_Click();
    ASSERT_EQ(w.lstTB->count(), 1);
    const auto targets = w.lstExpTB->findItems(u"XB200701"_s, Qt::MatchExactly);
    ASSERT_EQ(targets.size(), 1);
    w.lstExpTB->setCurrentItem(targets.first());
    w.lstExpTB_Click();
    b.msg.clear();
    w.commAppendRec_Click();
    ASSERT_EQ(b.msg.shown().size(), 1);
    EXPECT_EQ(b.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(b.msg.last().text.startsWith(u"数据已追加，但备注文件 '"_s)) << b.msg.last().text.toStdString();
    EXPECT_TRUE(b.msg.last().text.contains(u"XB2007001.CG' 没有复制。"_s));
}

// A program folder that has never saved a memo receives every memo of a package.
TEST_F(MemoCopies, AFreshProgramFolderReceivesEveryMemo)
{
    ExchangeProgram fresh;
    ASSERT_TRUE(fresh.ok);
    ASSERT_TRUE(writeText(a.path(u"data/lunwen/200701/2007002.lw"_s), "A abstract 2"));
    ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
    ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), fresh.path(u"上缴数据"_s)));
    ASSERT_FALSE(QFileInfo::exists(fresh.path(u"data"_s)));
    SqliteImportSource source(fresh.path(u"上缴数据/xlbs_dbED.MDB"_s));
    FolderCopyReport memos;
    ASSERT_TRUE(importNewTable(fresh.folder, source, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s, nullptr, &memos));
    EXPECT_FALSE(memos.stopped()) << memos.reason.toStdString();
    const struct { MemoKind kind; const char *xh; QByteArray text; } arrived[] = {
        {MemoKind::Results, "2007001", "A results 1"},
        {MemoKind::Resolution, "2007001", "A resolution 1"},
        {MemoKind::Abstract, "2007002", "A abstract 2"},
    };
    for (const auto &m : arrived) {
        const auto path = memoFilePath(fresh.folder, m.kind, u"HZ_XB200701"_s, u"XB"_s, QString::fromLatin1(m.xh));
        EXPECT_EQ(readText(findFileIgnoringCase(*path)), m.text) << m.xh;
    }
}

// Two names of one file in other case arriving in one copy make one file.
TEST_F(MemoCopies, NamesInOtherCaseMeetInOneFile)
{
    const QString from = sourceFolder(Op::Append);
    ASSERT_TRUE(writeText(from + u"/xb2007001.cg"_s, "lower"));
    const Outcome out = run(Op::Append);
    EXPECT_TRUE(out.ok);
    const QStringList files = QDir(targetFolder(Op::Append)).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList({u"XB2007001.CG"_s}));
    // Copied in name order: the lower-case name comes last and wins.
    EXPECT_EQ(readText(targetFolder(Op::Append) + u"/XB2007001.CG"_s), "lower");
}

// One hand-in lists each folder it looks into once, however many students.
TEST_F(MemoCopies, AHandInListsEachFolderOnce)
{
    QList<QVariantList> rows;
    for (int i = 0; i < 300; ++i) {
        const QString xh = u"2008"_s + QString::number(i).rightJustified(3, u'0');
        rows.append({xh, u"学生"_s, u"男"_s, QVariant(), QVariant()});
        // Results in lower case for half of them: found by the listing.
        const QString name = i % 2 ? u"XB"_s + xh + u".CG"_s : u"xb"_s + xh + u".cg"_s;
        ASSERT_TRUE(writeText(a.path(u"data/chengguo/200801/"_s + name), "r"));
    }
    ASSERT_TRUE(a.batch(u"XB200801"_s, rows));
    CaseNamesScope scope;
    const HandInResult r = writeHandIn(a.folder, kDoctor, u"XB200801"_s);
    ASSERT_EQ(r.status, HandInResult::Done);
    ASSERT_EQ(r.rows.size(), 300);
    for (const PresenceRow &p : r.rows)
        EXPECT_TRUE(p.results) << p.xh.toStdString();
    EXPECT_LE(scope.names().listings(), 12);
}

// A file size limit (ulimit -f) smaller than a memo file: with the program's
// start-up, the process lives on, and the copy stops naming the file and the
// system's reason. The child that copies reports through a pipe.
TEST(MemoCopyLimits, AFileSizeLimitStopsTheCopyWithTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(u"source"_s);
    const QString target = dir.filePath(u"target"_s);
    const QString big = source + u"/XB2007001.CG"_s;
    ASSERT_TRUE(writeText(big, QByteArray(256 * 1024, 'x')));
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100 * 1000;   // within a chunk of the copy: a write that stops half way
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ignoreFileSizeSignal();
        FolderCopyReport report;
        const bool copied = mergeFolderTree(source, target, {}, &report);
        const QByteArray said = (copied ? "copied" : "stopped") + QByteArray("\n") + report.failed.toUtf8()
                                + '\n' + report.reason.toUtf8();
        const bool written = ::write(channel[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray heard;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            heard.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the child died of signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QStringList lines = QString::fromUtf8(heard).split(u'\n');
    ASSERT_EQ(lines.size(), 3) << heard.toStdString();
    EXPECT_EQ(lines.at(0), u"stopped"_s);
    EXPECT_EQ(lines.at(1), big);
    EXPECT_TRUE(lines.at(2).endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << lines.at(2).toStdString();
    // No part of the file stays behind.
    EXPECT_TRUE(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
