/*
 * Serves a folder over HTTPS on loopback and points the content store at it, listing the paths
 * asked for so that they can be counted.
 */
#include "support/content_host.h"

#include "core/clock.h"
#include "core/format.h"
#include "net/certificates.h"
#include "online/content/content_store.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Korvane {

ContentHost::ContentHost(const Path& content) {
    Net::WebServerOptions options{.certificateFile = keys / "host.crt",
                                  .keyFile = keys / "host.key"};
    Net::CreateCertificate(options.certificateFile, options.keyFile);
    Net::SetTrustedCertificate(options.certificateFile);
    options.route = [this, content](const Net::WebRequest& request) {
        // Held through the reply, since `emplace_back` gives a reference into the list, which
        // another request's entry could move. "/a/b" is listed as "a/b".
        const std::lock_guard lock(gate);
        return Net::FileReply(content, requests.emplace_back(request.path.substr(1)));
    };
    server.emplace(options);
    ContentStore::BaseUrl = Format("https://127.0.0.1:{0}/", server->Port());
}

// `server` is declared last and so destroyed first, while the lock and the list that its route
// uses still exist.
ContentHost::~ContentHost() {
    ContentStore::BaseUrl.clear();
    Net::SetTrustedCertificate({});
}

int ContentHost::Requests(std::string_view prefix) const {
    const std::lock_guard lock(gate);
    return static_cast<int>(std::ranges::count_if(
        requests, [&](const std::string& path) { return path.starts_with(prefix); }));
}

// `done` is asked before the first frame, so none runs if it already holds.
bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
    for (const Stopwatch waited; !done(); frame()) {
        if (waited.Seconds() > 120) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Korvane
