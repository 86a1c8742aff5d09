// Where content is downloaded from.
#pragma once

#include "online/content/content_store.h"
#include "online/default_host.h"

namespace Korvane::ContentStore {

inline std::string UrlOf(std::string_view path) {
    const std::string base =
        BaseUrl.empty() ? "https://" + DefaultHost::Address + "/content/" : BaseUrl;
    return base + std::string(path);
}

// The host is the player's own server, which does not answer yet.
inline bool HostStarting() {
    return BaseUrl.empty() && DefaultHost::Starting;
}

}  // namespace Korvane::ContentStore
