/*
 * Carries out one HTTPS request with curl, on the calling thread or in the background. Fetch
 * builds a Transfer, whose Run opens the target file if there is one, sets curl up, drives it and
 * judges the outcome. The steps share `response`: once its error is set, the answer counts as
 * failed and a partly written file is removed. HttpTransfer runs Fetch on a thread of its own and
 * reaches it through the atomics of HttpProgress.
 */
#include "net/http_client.h"

#include "core/format.h"
#include "core/maths.h"
#include "net/trust.h"

#include <curl/curl.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace Korvane::Net {
namespace {

constexpr long MaxRedirects = 5;
constexpr int CancelCheckMs = 5;

class Transfer {
public:
    // Both are held by reference and must outlive the transfer.
    Transfer(const HttpRequest& asked, HttpProgress& watcher) : request(asked), progress(watcher) {}

    ~Transfer() {
        // The easy handle leaves the multi handle before either is cleaned up. Curl does not copy
        // the header list, so that goes last.
        curl_multi_remove_handle(driver, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(driver);
        curl_slist_free_all(headers);
    }

    HttpResponse Run() {
        if (!request.saveTo.empty()) OpenFile();
        if (response.Ok()) {
            Configure();
            Judge(Perform());
        }
        if (!request.saveTo.empty()) CloseFile();
        return std::move(response);
    }

private:
    void OpenFile() {
        std::error_code ignored;  // Opening the file reports it.
        std::filesystem::create_directories(request.saveTo.parent_path(), ignored);
        file.open(request.saveTo, std::ios::binary);
        if (!file) FailToWrite();
    }

    void CloseFile() {
        // If the file could not be opened, there is nothing to remove.
        if (!file.is_open()) return;
        file.close();
        // Closing flushes the last bytes, so a full disk may show only here. The error set now
        // also makes the line below remove the file.
        if (!file) FailToWrite();
        std::error_code ignored;
        if (!response.Ok()) std::filesystem::remove(request.saveTo, ignored);
    }

    void FailToWrite() { response.error = "Cannot write " + request.saveTo.string(); }

    void Configure() {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
        // Loopback hosts are reached directly, even when the environment names a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // Keeps curl from using signals for its timeouts, which would not suit transfers on
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Curl loads no bundle of its own; the Trust callback supplies the roots.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &Trust);
        // Rounding up keeps a tiny limit from becoming 0, which curl takes as no limit: 0.0004
        // seconds give 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long{CeilToInt(request.timeoutSeconds * 1000)});
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long{CeilToInt(request.stallSeconds)});
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long{CeilToInt(request.stallSeconds)});
        // Less than one byte a second throughout the stall time ends the transfer, and curl
        // reports that as a timeout.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        for (const std::string& header : request.headers) {
            headers = curl_slist_append(headers, header.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (const auto& body = request.postBody) {
            // The size is given apart, so the body may contain zero bytes. Curl keeps only the
            // pointer to it, which stays valid as the request outlives the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body->data());
        }
    }

    // Driven step by step, since curl's blocking call notices a cancellation only once a second.
    CURLcode Perform() {
        curl_multi_add_handle(driver, easy);
        while (!progress.cancelled) {
            int count = 0;
            if (curl_multi_perform(driver, &count) != CURLM_OK) return CURLE_FAILED_INIT;
            // The driver has a single transfer, so the first message is its result.
            if (const CURLMsg* done = curl_multi_info_read(driver, &count))
                return done->data.result;
            // Returns early when the socket has something to do; otherwise a cancellation is
            // noticed after about 5 ms.
            curl_multi_poll(driver, nullptr, 0, CancelCheckMs, nullptr);
        }
        response.error = "Cancelled";
        return CURLE_ABORTED_BY_CALLBACK;
    }

    void Judge(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        // An error set earlier says more than curl's code: after "The answer is too large", curl
        // would only report a failed write.
        if (!response.Ok()) return;
        if (result != CURLE_OK) {
            response.error = curl_easy_strerror(result);
        } else if (status / 100 != 2) {
            response.error = Format("HTTP {0}", status);
        }
    }

    bool Store(std::string_view bytes) {
        curl_off_t total = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // Curl gives -1 for an unknown length, which becomes 0.
        progress.total = Max(total, 0);
        progress.received += std::ssize(bytes);
        // Checked before the bytes are stored. The count is not reset here, so a progress object
        // should start fresh for its transfer.
        if (progress.received > request.maxBytes) {
            response.error = "The answer is too large";
        } else if (!file.is_open()) {
            response.body += bytes;
        } else if (!file.write(bytes.data(), std::ssize(bytes))) {
            FailToWrite();
        }
        return response.Ok();
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* self) {
        // Taking fewer bytes than curl offered makes it abort the transfer.
        return static_cast<Transfer*>(self)->Store({bytes, count}) ? count : 0;
    }

    static CURLcode Trust(CURL*, void* context, void*) {
        RequireTrustedPeer(static_cast<ssl_ctx_st*>(context));
        return CURLE_OK;
    }

    const HttpRequest& request;
    HttpProgress& progress;
    HttpResponse response;
    std::ofstream file;
    CURL* easy = curl_easy_init();
    CURLM* driver = curl_multi_init();
    curl_slist* headers = nullptr;
};

}  // namespace

HttpResponse Fetch(const HttpRequest& request, HttpProgress* progress) {
    // Runs once, even when several threads come here first together. A failure is kept and
    // returned to later callers too.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return {.error = curl_easy_strerror(started)};
    HttpProgress unwatched;
    return Transfer(request, progress ? *progress : unwatched).Run();
}

HttpTransfer::HttpTransfer(HttpRequest request)
    : response(std::async(std::launch::async, [this, request = std::move(request)] {
          // The task uses this object's progress, which is declared before `response` and so
          // exists before the thread starts.
          return Fetch(request, &progress);
      })) {}

HttpTransfer::~HttpTransfer() {
    Cancel();
    // The task must end before the progress that it writes to is destroyed.
    response.wait();
}

bool HttpTransfer::Done() const {
    return response.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace Korvane::Net
