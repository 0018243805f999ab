/*
 * Puts a layer in front of SQLite's default file system that passes calls on until the disk is
 * pulled, and then answers with errors. The constructor makes the layer the default and the
 * destructor gives that place back to the real one. pullAfter() arms a countdown, writeFails()
 * runs it down and pulls the disk, and putBack() starts a new generation of files. All of this
 * state sits in the one g_disk without a lock, so two FaultyDisk objects at a time would disturb
 * each other.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

// Both stay for the life of the process: SQLite keeps the pointer to a registered layer, and open
// connections go on calling through it.
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_layer;

struct DiskState {
    bool pulled = false;
    int writesBeforePull = -1; // -1: not armed
    int writes = 0;
    int generation = 0; // of the files opened since the disk was last put back
    // A pull in generation 0 sets this to 1. putBack() then raises generation to 1, so new files
    // pass the test 1 < 1 as working, while the old ones, with 0 < 1, stay broken.
    int deadBelow = 0;  // files of older generations are broken
};
DiskState g_disk;

// SQLite allocates this block itself, szOsFile bytes long, and passes it around as a sqlite3_file,
// so the cast in file() holds only while base is at the start. The real file needs a block of its
// own because its size is known only at run time.
struct File {
    sqlite3_file base; // what SQLite sees; must come first
    sqlite3_file* real;
    int generation;
};

File* file(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f);
}

sqlite3_file* real(sqlite3_file* f)
{
    return file(f)->real;
}

bool broken(sqlite3_file* f)
{
    return g_disk.pulled || file(f)->generation < g_disk.deadBelow;
}

// A write, or the write at which the disk goes.
bool writeFails(sqlite3_file* f)
{
    // The test comes before the countdown. After pullAfter(2) two writes pass, taking the counter
    // from 2 to 0, and the third finds 0 and pulls the disk.
    if (!g_disk.pulled && g_disk.writesBeforePull == 0) {
        g_disk.pulled = true;
        g_disk.writesBeforePull = -1;
        g_disk.deadBelow = g_disk.generation + 1;
    }
    // The write that pulled the disk fails here as well. A deletion has no open file and passes
    // null, so only the state of the disk counts for it.
    if (f ? broken(f) : g_disk.pulled)
        return true;
    if (g_disk.writesBeforePull > 0)
        --g_disk.writesBeforePull;
    // Counts the writes let through to the real layer, whether or not they succeed there.
    ++g_disk.writes;
    return false;
}

int fileClose(sqlite3_file* f)
{
    sqlite3_file* r = real(f);
    // Closing works on a broken file too; otherwise the real handle and its block would leak.
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return rc;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    if (broken(f))
        return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (writeFails(f))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (writeFails(f))
        return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}

int fileSync(sqlite3_file* f, int flags)
{
    if (writeFails(f))
        return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    if (broken(f))
        return SQLITE_IOERR_FSTAT;
    return real(f)->pMethods->xFileSize(real(f), size);
}

// Locks are the process's own business and keep working.
int fileLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}

int fileUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int fileSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory or memory mapping, which the rollback
// journal does not use.
const sqlite3_io_methods g_methods = {
    1,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    File* opened = file(f);
    // SQLite calls xClose after a failed open if pMethods is set. Clearing it before the first
    // return keeps fileClose() away from a real pointer that was not filled in.
    opened->base.pMethods = nullptr;
    if (g_disk.pulled)
        return SQLITE_CANTOPEN;
    opened->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_base->szOsFile));
    if (!opened->real)
        return SQLITE_NOMEM;
    // Zeroed so that pMethods reads as null if the real open fails before setting it.
    std::memset(opened->real, 0, size_t(g_base->szOsFile));
    const int rc = g_base->xOpen(g_base, name, opened->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The same rule seen from the other side: a real file that failed to open but has methods
        // must still be closed before its block is freed.
        if (opened->real->pMethods)
            opened->real->pMethods->xClose(opened->real);
        sqlite3_free(opened->real);
        return rc;
    }
    opened->generation = g_disk.generation;
    opened->base.pMethods = &g_methods;
    return SQLITE_OK;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (writeFails(nullptr))
        return SQLITE_IOERR_DELETE;
    return g_base->xDelete(g_base, name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    if (g_disk.pulled)
        return SQLITE_IOERR_ACCESS;
    return g_base->xAccess(g_base, name, flags, out);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    // Only forms a path, so it works with the disk pulled; the failure then comes from
    // layerOpen().
    return g_base->xFullPathname(g_base, name, size, out);
}

} // namespace

FaultyDisk::FaultyDisk()
{
    if (!g_base) {
        g_base = sqlite3_vfs_find(nullptr);
        if (!g_base)
            throw std::runtime_error("no file system layer");
        // Randomness, time and the rest as the real layer does them.
        g_layer = *g_base;
        // The copied structure may carry methods of later versions; version 1 keeps SQLite from
        // calling them.
        g_layer.iVersion = 1;
        // The size of the wrapper, not of the real file, which layerOpen() allocates separately.
        g_layer.szOsFile = int(sizeof(File));
        g_layer.zName = "faulty-disk";
        g_layer.pNext = nullptr;
        g_layer.xOpen = layerOpen;
        g_layer.xDelete = layerDelete;
        g_layer.xAccess = layerAccess;
        g_layer.xFullPathname = layerFullPathname;
    }
    g_disk = DiskState();
    // The 1 makes the layer the default. Registering the same layer again is allowed and only
    // renews that.
    sqlite3_vfs_register(&g_layer, 1);
}

FaultyDisk::~FaultyDisk()
{
    // Connections still open on the layer keep working through it.
    g_disk = DiskState();
    sqlite3_vfs_register(g_base, 1);
}

void FaultyDisk::pullAfter(int writesFirst)
{
    // 0 makes the very next write fail, and a negative number disarms the countdown.
    g_disk.writesBeforePull = writesFirst;
}

void FaultyDisk::putBack()
{
    // deadBelow is left alone, which keeps the files from before the pull broken. Without a pull
    // there is nothing to break, and open files keep working across this call.
    g_disk.pulled = false;
    g_disk.writesBeforePull = -1;
    g_disk.writes = 0;
    ++g_disk.generation;
}

bool FaultyDisk::pulled() const
{
    return g_disk.pulled;
}

int FaultyDisk::writes() const
{
    return g_disk.writes;
}
