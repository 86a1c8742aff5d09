// A content host on loopback, from which the content store downloads while this lives.
#pragma once

#include "core/files.h"
#include "net/web_server.h"

#include <functional>
#include <mutex>
#include <optional>

namespace Korvane {

class ContentHost {
public:
    // Serves what the baker made, unless given another folder.
    explicit ContentHost(const Path& content = AssetsFolder() / "content");
    ~ContentHost();

    // How many requests have come for paths that start so, below the content folder.
    int Requests(std::string_view prefix) const;

private:
    TempFolder keys;
    mutable std::mutex gate;
    std::vector<std::string> requests;
    std::optional<Net::WebServer> server;
};

// Calls `frame` until `done`, giving background work time. False after two minutes: a cold world
// under the whole suite has been seen to need more than half of one.
[[nodiscard]] bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done);

}  // namespace Korvane
