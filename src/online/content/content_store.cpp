// The running store, and the functions through which the game reaches it.
#include "online/content/content_store.h"

#include "core/format.h"
#include "engine/assets/resources.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "online/content/bulk_tiles.h"
#include "online/content/fetcher.h"
#include "online/content/file_cache.h"
#include "online/content/full_download.h"
#include "online/content/library.h"
#include "online/content/startup_check.h"

namespace Korvane::ContentStore {
namespace {

// At most this many seconds of use times are at risk when the game ends without a pause or quit
// call.
constexpr double SaveUseSeconds = 30;
constexpr double EvictSeconds = 10;

// Owns the parts of the store and steps them each frame. The order of the members matters: they
// are built from the top down, and each takes references to ones above it.
class ContentRunner final : public Component {
public:
    Library library{Dir()};
    StartupCheck check{library};
    FileCache cache{Dir()};
    Fetcher fetcher{cache};
    BulkTiles bulk{library, cache, fetcher};
    // The deadline that Settled checks. A store made at 3 s with a WaitMax of 8 holds others up
    // until 11 s at the latest.
    double waitUntil = Time::UnscaledNow() + WaitMax;

private:
    void OnCreate() override { library.LoadLocal(); }

    void Update() override {
        check.Step();
        fetcher.Step();
        // Stepped after the fetcher, so that a bulk fetch which has just ended frees its place in
        // the same frame. It waits for the check, which may still change the manifest.
        if (check.Over()) bulk.Step();
        TendCache(Time::UnscaledNow());
    }

    void OnPause(bool paused) override {
        // A paused game may be ended by the system without another call, so the use times are
        // saved now.
        if (paused) cache.Flush();
    }

    void OnQuit() override { cache.Flush(); }

    void TendCache(double now) {
        if (now - useSaveT_ > SaveUseSeconds) {
            useSaveT_ = now;
            cache.Flush();
        }
        // No eviction while the full set is wanted, or it would delete the very tiles that bulk
        // downloads. The pause between tries matters when files in use or kept hold the cache
        // above its limit: each try lists the folders anew.
        if (!bulk.Wanted() && cache.Bytes() > CacheMax && now - evictT_ > EvictSeconds) {
            evictT_ = now;
            cache.Evict(CacheMax, [this](std::string_view file) { return fetcher.Fetching(file); });
        }
    }

    double useSaveT_ = 0;
    double evictT_ = 0;
};

// Empty until Boot. The functions below test it first and give a neutral answer without it, so
// callers need not know whether the store runs.
Handle<ContentRunner> runner;

}  // namespace

void Boot() {
    // A second call while the store runs does nothing.
    if (!On || runner) return;
    SceneObject& object = SceneObject::Create("ContentStore");
    object.persistent = true;
    runner = object.Add<ContentRunner>();
}

Phase State() {
    if (runner) return runner->check.State();
    return On ? Phase::NotStarted : Phase::SwitchedOff;
}

bool Busy() {
    return runner && !runner->check.Over();
}

bool Blocking() {
    return runner && runner->check.Blocking();
}

// Also true when there is no store, since Busy is then false.
bool Settled() {
    return !Busy() || Time::UnscaledNow() > runner->waitUntil;
}

void Release() {
    // Unscaled time is past -1 already, so Settled holds from now on. The check itself goes on.
    if (runner) runner->waitUntil = -1;
}

int Version() {
    return runner ? runner->library.Version() : 0;
}

std::string Status() {
    return runner ? runner->check.Status() : "";
}

std::string Mb(std::int64_t bytes) {
    // 13107200 bytes divided by 1048576 gives "12.5".
    return ToText(static_cast<double>(bytes) / (1 << 20), "0.0");
}

Path Dir() {
    return Folders::Data() / "content";
}

std::optional<Path> PathOf(std::string_view name) {
    return runner ? runner->library.PathOf(name) : std::nullopt;
}

std::optional<std::string> TryGetDownloaded(std::string_view name) {
    return runner ? runner->library.Read(name) : std::nullopt;
}

// A download wins over the packaged copy. With neither, the bytes are empty and src is None, which
// tells a missing file from an empty one.
Content TryGetBytes(std::string_view name) {
    if (auto bytes = TryGetDownloaded(name)) return {std::move(*bytes), Src::Download};
    if (const std::string_view resource = BuiltinOf(name); !resource.empty()) {
        if (auto bytes = Resources::Read(resource)) return {std::move(*bytes), Src::Builtin};
    }
    return {};
}

void Reject(std::string_view name) {
    if (runner) runner->library.Reject(name);
}

// Null without a store, or when Fetcher::Want turns the request down. A caller must test the
// result before using it.
FetchPtr Want(std::string_view sub, std::string_view file, std::int64_t size,
              std::string_view sha256, float prio) {
    if (!runner) return nullptr;
    return runner->fetcher.Want({.sub = std::string(sub),
                                 .file = std::string(file),
                                 .sha256 = std::string(sha256),
                                 .size = size,
                                 .prio = prio});
}

void Forget(const FetchPtr& fetch) {
    if (runner) runner->fetcher.Forget(fetch);
}

void Keep(const std::vector<std::string>& files) {
    if (runner) runner->cache.Keep(files);
}

std::int64_t CacheBytes() {
    // Without a store the answer is -1, as for a cache not yet counted, and not 0, which would
    // mean an empty one.
    return runner ? runner->cache.Bytes() : -1;
}

bool FullWanted() {
    return runner && runner->bulk.Wanted();
}

bool FullReady() {
    return runner && runner->bulk.Ready();
}

bool FullComplete() {
    return runner && runner->bulk.Complete();
}

// Stays true during a scan, when Complete is false, and while downloads are paused. An error ends
// it though the wish remains.
bool FullRunning() {
    return FullWanted() && FullReady() && !FullComplete() && FullError().empty();
}

std::string FullError() {
    return runner ? runner->bulk.Error() : "";
}

int FullTotalN() {
    return runner ? runner->bulk.Total().count : 0;
}

int FullHaveN() {
    return runner ? runner->bulk.Have().count : 0;
}

std::int64_t FullTotalBytes() {
    return runner ? runner->bulk.Total().bytes : 0;
}

std::int64_t FullHaveBytes() {
    return runner ? runner->bulk.Have().bytes : 0;
}

void FullStart() {
    if (runner) runner->bulk.Start();
}

void FullStop() {
    if (runner) runner->bulk.Stop();
}

// Removes the tile folder alone, and withdraws the wish for the full set, which would otherwise
// fetch everything again.
void ClearAll() {
    if (runner) runner->bulk.Clear();
}

}  // namespace Korvane::ContentStore
