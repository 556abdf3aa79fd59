/*
 * Registers a copy of the default SQLite file layer whose open hook wraps each real file handle in
 * an outer one. Calls on the outer handle are forwarded to the real one, except writes and growth
 * of the shared index, which fail at once. The layer lives in two globals, so only one FullDisk
 * may exist at a time: a second would find the first as the default and its open would call
 * itself.
 */
#include "platform/prefs/full_disk_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

namespace platform::prefs_test {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_full{};

// SQLite sees only `base`, which must stay first for the casts between the two types to hold.
struct FullFile {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct, in the same allocation
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FullFile*>(file)->real;
}

int Write(sqlite3_file*, const void*, int, sqlite3_int64) {
    errno = ENOSPC;
    return SQLITE_IOERR_WRITE;
}

// Passed on, since cutting a file down needs no new space.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}

// Growing the index takes disk space too.
int ShmMap(sqlite3_file*, int, int, int, void volatile**) {
    errno = ENOSPC;
    return SQLITE_IOERR_SHMSIZE;
}

// Version 2 includes the shared-memory calls that WAL needs; the two null entries belong to
// version 3, so SQLite leaves them alone.
const sqlite3_io_methods kFullMethods = {
    2,
    [](sqlite3_file* f) {
        int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
        f->pMethods = nullptr;
        return rc;
    },
    [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
    },
    Write,
    Truncate,
    [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); },
    [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    ShmMap,
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* full = reinterpret_cast<FullFile*>(file);
    full->real = reinterpret_cast<sqlite3_file*>(full + 1);
    // Cleared first, so that an open failing early reads as null below.
    full->real->pMethods = nullptr;
    int rc = g_real->xOpen(g_real, name, full->real, flags, outFlags);
    // SQLite closes a file whose methods are set even after a failed open, so this mirrors the
    // real handle.
    file->pMethods = full->real->pMethods ? &kFullMethods : nullptr;
    return rc;
}

}  // namespace

FullDisk::FullDisk() {
    g_real = sqlite3_vfs_find(nullptr);
    g_full = *g_real;
    g_full.iVersion = 1;
    // SQLite allocates this many bytes per file: with 8-byte pointers, 16 for the wrapper, then
    // the real handle.
    g_full.szOsFile = static_cast<int>(sizeof(FullFile)) + g_real->szOsFile;
    g_full.zName = "kaltor-full-disk";
    g_full.pNext = nullptr;
    g_full.xOpen = Open;
    // The system's error number of the last failure, as the real layer reports it.
    g_full.xGetLastError = [](sqlite3_vfs*, int, char*) { return ENOSPC; };
    if (sqlite3_vfs_register(&g_full, 1) != SQLITE_OK) ADD_FAILURE() << "could not register the full disk";
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&g_full);
    // Registering it again makes the real layer the default once more.
    sqlite3_vfs_register(g_real, 1);
}

}  // namespace platform::prefs_test
