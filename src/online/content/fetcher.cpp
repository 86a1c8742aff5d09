/*
 * Takes each fetch through up to three stages: a cache read, a transfer if that gave no good copy,
 * and a verified write to the cache. Step polls the jobs on the main thread and then fills the
 * free on-demand places. The pool's tasks work on copies of the record and hand back an Outcome,
 * which Account applies to the shared state, so no locks are needed. A job whose fetch is null has
 * ended and awaits removal.
 */
#include "online/content/fetcher.h"

#include "core/crypto.h"
#include "core/log.h"
#include "engine/scene/time.h"
#include "online/content/content_host.h"
#include "online/content/file_cache.h"
#include "online/content/library.h"

#include <algorithm>

namespace Korvane::ContentStore {
namespace {

// Serves as the key of the record and as the path on the host.
std::string KeyOf(const Fetch& fetch) {
    return fetch.sub + "/" + fetch.file;
}

// The names go into a file path and a URL, so they are checked before either is built. The size
// must be from 1 to MaxFile, as it also limits the transfer.
bool Acceptable(const Fetch& request) {
    return SafeName(request.sub) && SafeFile(request.file) && IsDataFile(request.file) &&
           request.size > 0 && request.size <= MaxFile && request.sha256.size() == DigestLength;
}

bool Matches(std::string_view bytes, const Fetch& fetch) {
    // The cheap length test spares hashing a file that cannot match.
    return std::cmp_equal(bytes.size(), fetch.size) && Sha256Hex(bytes) == fetch.sha256;
}

}  // namespace

bool FailedLately(const Fetch& fetch) {
    // With a RetryAfter of 30, a fetch that failed at 100 s is held back up to and including 130
    // s.
    return fetch.state == Fetch::State::Failed && Time::UnscaledNow() - fetch.failT <= RetryAfter;
}

FetchPtr Fetcher::Want(Fetch request) {
    if (!Acceptable(request)) return nullptr;
    cache_.LoadUse();
    cache_.NameSub(request.sub);
    // An existing record keeps the size and digest it was made with; only its priority is renewed.
    FetchPtr& fetch = fetches_[KeyOf(request)];
    if (!fetch) fetch = std::make_shared<Fetch>(request);
    fetch->prio = request.prio;
    const bool ended = fetch->state == Fetch::State::Failed || fetch->state == Fetch::State::Taken;
    // A Taken record is served again at once, a Failed one only after its wait. A Done one stays
    // as it is, with its bytes.
    if (ended && !FailedLately(*fetch)) fetch->state = Fetch::State::Waiting;
    return fetch;
}

void Fetcher::Forget(const FetchPtr& fetch) {
    // A running fetch is kept, so that a new Want finds the same record and starts no second one.
    if (!fetch || fetch->state == Fetch::State::Running) return;
    fetch->bytes = {};
    fetches_.erase(KeyOf(*fetch));
}

bool Fetcher::Fetching(std::string_view file) const {
    // Compares the file name alone, whatever the folder, and covers bulk jobs as well as on-demand
    // ones.
    return std::ranges::any_of(jobs_, [&](const Job& job) { return job.fetch->file == file; });
}

void Fetcher::Step() {
    for (Job& job : jobs_)
        Advance(job);
    // Finished jobs go before new ones start, so their places are filled in the same call.
    std::erase_if(jobs_, [](const Job& job) { return !job.fetch; });

    // Bulk jobs are not counted, so a full download never takes the places of what the game needs
    // now.
    while (std::ranges::count(jobs_, false, &Job::bulk) < OnDemandParallel) {
        const FetchPtr next = MostUrgent();
        if (!next) break;
        Start(next, false);
    }
}

FetchPtr Fetcher::MostUrgent() const {
    FetchPtr best;
    for (const auto& [key, fetch] : fetches_) {
        // A file that a bulk job is fetching waits here, and is then read from the cache.
        if (fetch->state != Fetch::State::Waiting || Fetching(fetch->file)) continue;
        if (!best || fetch->prio < best->prio) best = fetch;
    }
    return best;
}

Path Fetcher::PathOf(const Fetch& fetch) const {
    return cache_.SubDir(fetch.sub) / fetch.file;
}

void Fetcher::Start(const FetchPtr& fetch, bool bulk) {
    fetch->state = Fetch::State::Running;
    Job& job = jobs_.emplace_back();
    job.fetch = fetch;
    job.bulk = bulk;
    // The task gets its own copy of the record, because Want may change the priority meanwhile.
    job.cacheRead = TaskPool::Shared().Run(
        [file = PathOf(*fetch), wanted = *fetch] { return ReadCached(file, wanted); });
}

// A damaged copy is deleted.
Fetcher::Outcome Fetcher::ReadCached(const Path& file, const Fetch& fetch) {
    std::optional<std::string> bytes = TryReadFile(file);
    if (!bytes || Matches(*bytes, fetch)) return {.bytes = std::move(bytes)};
    // No bytes, so Advance goes on to download. A damaged file of 5000 bytes gives -5000 once
    // deleted, or 0 if it could not be.
    return {.cacheGrowth = TryDelete(file) ? -std::ssize(*bytes) : 0};
}

Fetcher::Outcome Fetcher::WriteCached(const Path& file, const Fetch& fetch, std::string bytes) {
    if (!Matches(bytes, fetch)) return {};
    try {
        WriteFileAtomic(file, bytes);
    } catch (const FileError&) {
        // The bytes were right but are not returned, so the fetch fails when its file cannot be
        // stored.
        return {.diskFail = true};
    }
    return {.bytes = std::move(bytes), .cacheGrowth = fetch.size};
}

// Moves a job on by one stage at most. It relies on a task not being Done before it is started or
// once its result is taken.
void Fetcher::Advance(Job& job) {
    if (job.cacheRead.Done()) {
        if (auto bytes = Account(job.cacheRead.Take())) {
            Finish(job, std::move(bytes));
        } else {
            job.transfer.emplace(Net::HttpRequest{.url = UrlOf(KeyOf(*job.fetch)),
                                                  .timeoutSeconds = OnDemandTimeout,
                                                  .maxBytes = job.fetch->size});
        }
    } else if (job.transfer && job.transfer->Done()) {
        TakeDownload(job);
    } else if (job.cacheWrite.Done()) {
        auto bytes = Account(job.cacheWrite.Take());
        if (!bytes) Log::Warn("[Content] {0} rejected (size / sha256 / write)", job.fetch->file);
        Finish(job, std::move(bytes));
    }
}

void Fetcher::TakeDownload(Job& job) {
    Net::HttpResponse response = job.transfer->Response();
    // Without this, Advance would come back to the transfer and never reach the write.
    job.transfer.reset();
    if (!response.Ok()) {
        Log::Info("[Content] {0}: {1}", KeyOf(*job.fetch), response.error);
        Finish(job, std::nullopt);
        return;
    }
    job.cacheWrite = TaskPool::Shared().Run([file = PathOf(*job.fetch), wanted = *job.fetch,
                                             body = std::move(response.body)]() mutable {
        return WriteCached(file, wanted, std::move(body));
    });
}

std::optional<std::string> Fetcher::Account(Outcome outcome) {
    cache_.AddBytes(outcome.cacheGrowth);
    diskFail = diskFail || outcome.diskFail;
    return std::move(outcome.bytes);
}

void Fetcher::Finish(Job& job, std::optional<std::string> bytes) {
    // Leaves null in the job as the mark for Step, which cannot have jobs removed while it walks
    // the list.
    const FetchPtr fetch = std::exchange(job.fetch, nullptr);
    if (!bytes) {
        fetch->state = Fetch::State::Failed;
        fetch->failT = Time::UnscaledNow();
        return;
    }
    // A bulk fetch drops its bytes, or a full download would gather in memory.
    if (!job.bulk) fetch->bytes = std::move(*bytes);
    fetch->state = Fetch::State::Done;
    cache_.Touch(fetch->file);
    // Comes last, so that listeners see a fetch that is Done and already in the cache.
    arrived(*fetch);
}

}  // namespace Korvane::ContentStore
