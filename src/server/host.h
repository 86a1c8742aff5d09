// The running server: its folder, its certificate, its sockets and the loop that steps it.
#pragma once

#include "core/files.h"
#include "net/url.h"

#include <atomic>
#include <functional>

namespace Korvane::Server {

struct HostOptions {
    Path dataFolder;
    Net::Endpoint listen;
    // Empty for the server's own, which it makes on its first run.
    Path certificateFile;
    Path keyFile;
    int seed = 0;
    float timeScale = 1;
    std::string uploadToken;  // for developers' clips; empty takes none
};

// A code that grants one account the developer's tools, once; only its hash is kept. Throws
// std::runtime_error with a sentence while a server runs on the folder, or it cannot be written.
std::string MakeDeveloperCode(const Path& dataFolder);

// Serves until `stop` is set, and then saves. `listening` is told where, once clients can connect.
// Throws std::runtime_error with a sentence when it cannot start, or cannot save at the end.
void Serve(const HostOptions& options, const std::atomic<bool>& stop,
           const std::function<void(const Net::Endpoint&)>& listening);

}  // namespace Korvane::Server
