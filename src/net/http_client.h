// HTTPS GET and POST, to memory or to a file. Redirects are followed, to https only.
#pragma once

#include "core/files.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace Korvane::Net {

struct HttpRequest {
    std::string url;
    std::optional<std::string> postBody;  // With one, the request is a POST.
    std::vector<std::string> headers;     // Each "Name: value".
    double timeoutSeconds = 30;           // For the whole transfer; 0 for no limit.
    double stallSeconds = 30;             // For connecting, and for a time with no data.
    std::int64_t maxBytes = 256 << 20;

    // When set, the body goes to this file, which is removed again unless the response is Ok.
    Path saveTo;
};

struct HttpResponse {
    int status = 0;     // 0 when no answer came.
    std::string body;   // Empty with `saveTo`.
    std::string error;  // Empty only for a complete answer with a status of 2xx.
    bool timedOut = false;

    bool Ok() const { return error.empty(); }
};

// Shared between a transfer and whoever watches it.
struct HttpProgress {
    std::atomic<std::int64_t> received = 0;
    std::atomic<std::int64_t> total = 0;  // 0 while unknown.
    std::atomic<bool> cancelled = false;
};

// Blocks; for background tasks and tools.
HttpResponse Fetch(const HttpRequest& request, HttpProgress* progress = nullptr);

// A request that runs in the background while its owner polls it.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);

    // Cancels the transfer, and waits the few milliseconds that it takes to stop.
    ~HttpTransfer();

    bool Done() const;

    // Waits until it is done.
    const HttpResponse& Response() const { return response.get(); }

    std::int64_t Received() const { return progress.received; }
    std::int64_t Total() const { return progress.total; }
    void Cancel() { progress.cancelled = true; }

private:
    HttpProgress progress;
    std::shared_future<HttpResponse> response;
};

}  // namespace Korvane::Net
