// A disk that a test can fill. Every database opened in this process goes through it; while it is
// full, each write fails as the file system's would with no room left (ENOSPC), and so does the
// making of a shared-memory region that a WAL database has not yet mapped. Otherwise it only
// passes the calls on.
#pragma once

#include <atomic>

namespace Korvane::Server {

class FullDisk {
public:
    // The one of the process, which stays as the default of every database from now on.
    static FullDisk& Shared();

    void Fill() { full = true; }
    void Free() { full = false; }
    bool Full() const { return full; }

private:
    FullDisk();

    std::atomic<bool> full = false;  // the saver writes on a thread of its own
};

}  // namespace Korvane::Server
