// Another program that runs no longer than this one, however this one ends.
#pragma once

#include "core/files.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class ChildProcess {
public:
    // All that it prints replaces the file `output`. Call from the main thread: the child is told
    // to stop when the thread that started it ends. Throws std::system_error.
    ChildProcess(const Path& program, std::vector<std::string> arguments, const Path& output);

    // Asks it to stop and waits; kills it if that takes too long.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return id_; }
    bool Running();

    // Once it has ended: the signal that ended it, if one did.
    std::optional<int> FatalSignal() const;

private:
    pid_t id_ = -1;
    std::optional<int> status_;
};

}  // namespace Korvane
