/*
 * Wraps SQLite's default file system layer in one that can pretend to have no room. Each open file
 * is a small header with the system's own file object behind it in the same block of memory; a
 * call on the header is passed on to that inner object. The flag in the shared FullDisk is
 * consulted at the moment of a write or of a shared-memory mapping, so filling or freeing takes
 * effect on files already open. The wrapper is registered when FullDisk::Shared() first runs, so
 * that call must come before the databases it is meant to affect are opened.
 */
#include "server/full_disk.h"

#include <cerrno>

#include <sqlite3.h>

namespace Korvane::Server {
namespace {

sqlite3_vfs* systemVfs = nullptr;  // the default before this one
sqlite3_vfs filling;

// Ours, with the system's file after it.
struct File {
    // Must stay the first member: SQLite holds a pointer to this base, and the casts back to File
    // rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* SystemFile(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->inner;
}

const sqlite3_io_methods& SystemMethods(sqlite3_file* file) {
    return *SystemFile(file)->pMethods;
}

bool IsFull() {
    return FullDisk::Shared().Full();
}

// As the file system answers, so that SQLite finds the cause where it would look for it.
int NoRoom(int result) {
    errno = ENOSPC;
    return result;
}

int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
    // Refused before anything reaches the file, so a failed write leaves no part of itself behind.
    if (IsFull()) return NoRoom(SQLITE_FULL);
    return SystemMethods(file).xWrite(SystemFile(file), bytes, count, offset);
}

// A region that is already there is only mapped; a new one needs room in the file.
int MapShared(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
    // With extend at 0 the system makes no new region: it answers SQLITE_OK with a null mapping if
    // the region is missing. That becomes an error below only if the caller had asked to extend,
    // since for one who passed 0 the null is a proper answer.
    const int result =
        SystemMethods(file).xShmMap(SystemFile(file), region, size, IsFull() ? 0 : extend, mapped);
    if (result == SQLITE_OK && extend && !*mapped) return NoRoom(SQLITE_IOERR_SHMSIZE);
    return result;
}

// Version 3 tells SQLite that the shared-memory and fetch methods are there, so the system's own
// methods must have them too.
const sqlite3_io_methods Methods{
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return SystemMethods(file).xClose(SystemFile(file)); },
    .xRead =
        [](sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset) {
            return SystemMethods(file).xRead(SystemFile(file), bytes, count, offset);
        },
    .xWrite = Write,
    .xTruncate =
        [](sqlite3_file* file, sqlite3_int64 size) {
            return SystemMethods(file).xTruncate(SystemFile(file), size);
        },
    .xSync = [](sqlite3_file* file,
                int flags) { return SystemMethods(file).xSync(SystemFile(file), flags); },
    .xFileSize =
        [](sqlite3_file* file, sqlite3_int64* size) {
            return SystemMethods(file).xFileSize(SystemFile(file), size);
        },
    .xLock = [](sqlite3_file* file,
                int level) { return SystemMethods(file).xLock(SystemFile(file), level); },
    .xUnlock = [](sqlite3_file* file,
                  int level) { return SystemMethods(file).xUnlock(SystemFile(file), level); },
    .xCheckReservedLock =
        [](sqlite3_file* file, int* held) {
            return SystemMethods(file).xCheckReservedLock(SystemFile(file), held);
        },
    .xFileControl =
        [](sqlite3_file* file, int operation, void* argument) {
            return SystemMethods(file).xFileControl(SystemFile(file), operation, argument);
        },
    .xSectorSize =
        [](sqlite3_file* file) { return SystemMethods(file).xSectorSize(SystemFile(file)); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) {
            return SystemMethods(file).xDeviceCharacteristics(SystemFile(file));
        },
    .xShmMap = MapShared,
    .xShmLock =
        [](sqlite3_file* file, int offset, int count, int flags) {
            return SystemMethods(file).xShmLock(SystemFile(file), offset, count, flags);
        },
    .xShmBarrier = [](sqlite3_file* file) { SystemMethods(file).xShmBarrier(SystemFile(file)); },
    .xShmUnmap =
        [](sqlite3_file* file, int deleting) {
            return SystemMethods(file).xShmUnmap(SystemFile(file), deleting);
        },
    .xFetch =
        [](sqlite3_file* file, sqlite3_int64 offset, int count, void** bytes) {
            return SystemMethods(file).xFetch(SystemFile(file), offset, count, bytes);
        },
    .xUnfetch =
        [](sqlite3_file* file, sqlite3_int64 offset, void* bytes) {
            return SystemMethods(file).xUnfetch(SystemFile(file), offset, bytes);
        },
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* openedAs) {
    File& ours = *reinterpret_cast<File*>(file);
    // The inner file begins right behind the header: with 8-byte pointers, 16 bytes into the
    // block.
    ours.inner = reinterpret_cast<sqlite3_file*>(&ours + 1);
    const int result = systemVfs->xOpen(systemVfs, name, ours.inner, flags, openedAs);
    // SQLite calls xClose after a failed open too if pMethods is set, so this is set just when the
    // system set its own.
    ours.base.pMethods = ours.inner->pMethods ? &Methods : nullptr;
    return result;
}

}  // namespace

FullDisk& FullDisk::Shared() {
    static FullDisk disk;
    return disk;
}

FullDisk::FullDisk() {
    // Looked up before the wrapper is registered as the default; afterwards this would find the
    // wrapper, which would then call itself.
    systemVfs = sqlite3_vfs_find(nullptr);
    filling = *systemVfs;
    filling.zName = "full_disk";
    // SQLite allocates this many bytes for a file, so it must cover both the header and the
    // system's object that Open places after it.
    filling.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    filling.xOpen = Open;
    // The rest take the system's own, as it would.
    filling.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
        return systemVfs->xDelete(systemVfs, name, sync);
    };
    filling.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return systemVfs->xAccess(systemVfs, name, flags, result);
    };
    filling.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* full) {
        return systemVfs->xFullPathname(systemVfs, name, size, full);
    };
    filling.xGetLastError = [](sqlite3_vfs*, int size, char* text) {
        return systemVfs->xGetLastError(systemVfs, size, text);
    };
    // The 1 makes it the default for databases opened later; connections already open keep the
    // layer they began with.
    sqlite3_vfs_register(&filling, 1);
}

}  // namespace Korvane::Server
