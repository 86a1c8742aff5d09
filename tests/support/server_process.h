// The real ellowmere-server on loopback, with its certificate trusted. Needs the targets
// `ellowmere-server` and `baked`.
#pragma once

#include "core/child_process.h"

namespace Korvane {

class ServerProcess {
public:
    // Nothing runs until Start, so that the folder can be prepared.
    explicit ServerProcess(std::vector<std::string> moreOptions = {})
        : options(std::move(moreOptions)) {}

    // Waits until it listens, on the same port each time. Throws with its output when it ends
    // first.
    void Start();
    // By SIGTERM; waits for the end.
    void Stop() { child.reset(); }
    void Signal(int signal) const;

    const Path& Folder() const { return folder.Root(); }
    const std::string& Host() const { return host; }
    std::string Output() const;
    pid_t Id() const { return child->Id(); }

private:
    TempFolder folder;
    std::vector<std::string> options;
    std::string host = "127.0.0.1:0";
    std::optional<ChildProcess> child;
};

}  // namespace Korvane
