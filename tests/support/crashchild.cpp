#include "crashchild.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file system for SQLite that passes everything on to the default one and
// kills the process right after the first write into the target file.
QByteArray g_target;
sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_shim;

struct ShimFile
{
    sqlite3_file base;
    sqlite3_file *real;
    bool target;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f)->real;
}

int shimClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 at)
{
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int shimWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 at)
{
    const int rc = real(f)->pMethods->xWrite(real(f), buf, n, at);
    if (reinterpret_cast<ShimFile *>(f)->target)
        ::raise(SIGKILL);
    return rc;
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 methods: no shared memory and no memory mapping, which a
// rollback journal needs neither of.
const sqlite3_io_methods g_methods = {
    1, shimClose, shimRead, shimWrite, shimTruncate, shimSync, shimFileSize, shimLock, shimUnlock,
    shimCheckReservedLock, shimFileControl, shimSectorSize, shimDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int shimOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *f = reinterpret_cast<ShimFile *>(file);
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    f->target = false;
    const int rc = g_base->xOpen(g_base, name, f->real, flags, outFlags);
    file->pMethods = f->real->pMethods ? &g_methods : nullptr;
    if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_DB))
        f->target = QFileInfo(QFile::decodeName(name)).canonicalFilePath() == QFile::decodeName(g_target);
    return rc;
}

} // namespace

bool runKilledAtFirstWrite(const QString &dbPath, const std::function<void()> &work)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        g_target = QFile::encodeName(QFileInfo(dbPath).canonicalFilePath());
        g_base = sqlite3_vfs_find(nullptr);
        g_shim = *g_base;
        g_shim.iVersion = qMin(g_base->iVersion, 3);
        g_shim.zName = "crashchild";
        g_shim.szOsFile = int(sizeof(ShimFile)) + g_base->szOsFile;
        g_shim.xOpen = shimOpen;
        if (g_target.isEmpty() || sqlite3_vfs_register(&g_shim, 1) != SQLITE_OK)
            ::_exit(2);
        work();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

namespace {

// Runs work in a child process that opens dbPath for writing and leaves
// through _exit, whatever work did; true when it got that far.
bool runAndExit(const QString &dbPath, const std::function<bool(sqlite3 *)> &work)
{
    const QByteArray path = QFile::encodeName(QFileInfo(dbPath).absoluteFilePath());
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ::_exit(2);
        ::_exit(work(db) ? 0 : 3);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool run(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

bool leaveUnfinishedChange(const QString &dbPath, const QString &sql)
{
    const bool ran = runAndExit(dbPath, [&sql](sqlite3 *db) {
        return run(db, QStringLiteral("PRAGMA journal_mode = DELETE")) && run(db, QStringLiteral("PRAGMA cache_size = 1"))
               && run(db, QStringLiteral("BEGIN")) && run(db, sql);
    });
    return ran && QFileInfo(dbPath + QStringLiteral("-journal")).size() > 0;
}

bool leaveChangesInWal(const QString &dbPath, const QString &sql)
{
    const bool ran = runAndExit(dbPath, [&sql](sqlite3 *db) {
        return run(db, QStringLiteral("PRAGMA journal_mode = WAL")) && run(db, QStringLiteral("PRAGMA wal_autocheckpoint = 0"))
               && run(db, sql);
    });
    return ran && QFileInfo(dbPath + QStringLiteral("-wal")).size() > 0;
}

int runWithoutWriteRights(const QString &folder, const std::function<int()> &check)
{
    if (::geteuid() != 0)
        return check();
    // "nobody" must reach the folder: every folder above it becomes passable.
    const QString top = QFileInfo(QDir::tempPath()).absoluteFilePath();
    QDir dir(QFileInfo(folder).absoluteFilePath());
    while (true) {
        struct stat st;
        const QByteArray p = QFile::encodeName(dir.absolutePath());
        if (::stat(p.constData(), &st) == 0)
            ::chmod(p.constData(), (st.st_mode & 07777) | S_IXOTH | S_IROTH);
        if (dir.absolutePath() == top || dir.isRoot() || !dir.cdUp())
            break;
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(255);
        ::_exit(check() & 0xff);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}
