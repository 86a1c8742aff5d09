// Serves fetches: from the cache when a good copy lies there, else by a download that is verified
// and then cached. Reading, hashing and writing happen off the main thread. It keeps the records of
// the on-demand fetches; the full download brings its own. No file is ever fetched twice at once.
#pragma once

#include "core/hook.h"
#include "core/ordered_map.h"
#include "core/tasks.h"
#include "net/http_client.h"
#include "online/content/fetch.h"

#include <list>

namespace Korvane::ContentStore {

class FileCache;

// Whether a failed fetch must still wait before its next try.
bool FailedLately(const Fetch& fetch);

class Fetcher {
public:
    explicit Fetcher(FileCache& cache) : cache_(cache) {}

    FetchPtr Want(Fetch request);
    void Forget(const FetchPtr& fetch);

    // For the full download, which keeps no bytes. The file must not be Fetching.
    void StartBulk(const FetchPtr& fetch) { Start(fetch, true); }
    bool Fetching(std::string_view file) const;

    // Call it every frame.
    void Step();

    Signal<const Fetch&> arrived;
    bool diskFail = false;  // a file could not be written

private:
    // What a background task made of a file.
    struct Outcome {
        std::optional<std::string> bytes;
        std::int64_t cacheGrowth = 0;
        bool diskFail = false;
    };

    struct Job {
        FetchPtr fetch;
        bool bulk = false;
        Task<Outcome> cacheRead;
        std::optional<Net::HttpTransfer> transfer;
        Task<Outcome> cacheWrite;
    };

    static Outcome ReadCached(const Path& file, const Fetch& fetch);
    static Outcome WriteCached(const Path& file, const Fetch& fetch, std::string bytes);

    FetchPtr MostUrgent() const;
    Path PathOf(const Fetch& fetch) const;
    void Start(const FetchPtr& fetch, bool bulk);
    void Advance(Job& job);
    void TakeDownload(Job& job);
    std::optional<std::string> Account(Outcome outcome);
    void Finish(Job& job, std::optional<std::string> bytes);

    FileCache& cache_;
    OrderedMap<std::string, FetchPtr> fetches_;  // by sub/file
    std::list<Job> jobs_;
};

}  // namespace Korvane::ContentStore
