#include "unsyncedfiles.h"

#include <sqlite3.h>

namespace {

sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_unsynced;

struct UnsyncedFile
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<UnsyncedFile *>(f)->real;
}

int fileClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 at)
{
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int fileWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 at)
{
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int fileTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file *, int)
{
    return SQLITE_OK;
}
int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// A real file of an older method version has no shared memory and no mapping.
bool hasVersion3(sqlite3_file *f)
{
    return real(f)->pMethods->iVersion >= 3;
}

int fileShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    if (!hasVersion3(f))
        return SQLITE_IOERR_SHMMAP;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    if (!hasVersion3(f))
        return SQLITE_IOERR_SHMLOCK;
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file *f)
{
    if (hasVersion3(f))
        real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file *f, int deleteFlag)
{
    if (!hasVersion3(f))
        return SQLITE_OK;
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fileFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **out)
{
    if (!hasVersion3(f)) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int fileUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p)
{
    if (!hasVersion3(f))
        return SQLITE_OK;
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

// Every method of version 3 (shared memory for write-ahead logs, memory
// mapping) is passed on; only the flush is left out.
const sqlite3_io_methods g_methods = {
    3, fileClose, fileRead, fileWrite, fileTruncate, fileSync, fileSize, fileLock, fileUnlock,
    fileCheckReservedLock, fileControl, fileSectorSize, fileDeviceCharacteristics,
    fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch, fileUnfetch,
};

int openFile(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *f = reinterpret_cast<UnsyncedFile *>(file);
    f->real = reinterpret_cast<sqlite3_file *>(f + 1);
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    file->pMethods = f->real->pMethods ? &g_methods : nullptr;
    return rc;
}

} // namespace

void skipDiskFlushesInTests()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real)
        return;
    g_unsynced = *g_real;
    g_unsynced.iVersion = g_real->iVersion < 3 ? g_real->iVersion : 3;
    g_unsynced.zName = "unsynced";
    g_unsynced.szOsFile = int(sizeof(UnsyncedFile)) + g_real->szOsFile;
    g_unsynced.xOpen = openFile;
    if (sqlite3_vfs_register(&g_unsynced, 1) != SQLITE_OK)
        g_real = nullptr;
}
