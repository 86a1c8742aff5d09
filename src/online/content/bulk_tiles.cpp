/*
 * Keeps a complete set of map tiles in the cache for a player who asks for it. Step drives it all:
 * it reads the tile index when the manifest's version changes, scans the cache for tiles of the
 * listed length, and hands the missing ones to the shared Fetcher a few at a time. The wish is
 * kept in the preferences, so an unfinished download goes on in the next run. Reading the index
 * starts a scan, and only the end of a scan fills the queue.
 */
#include "online/content/bulk_tiles.h"

#include "core/format.h"
#include "core/maths.h"
#include "core/parse.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "online/content/content_store.h"
#include "online/content/fetcher.h"
#include "online/content/file_cache.h"
#include "online/content/full_download.h"
#include "online/content/library.h"

namespace Korvane::ContentStore {
namespace {

constexpr std::string_view FullKey = "content_full";
constexpr std::size_t ScanPerFrame = 400;

}  // namespace

BulkTiles::BulkTiles(Library& library, FileCache& cache, Fetcher& fetcher)
    : library_(library),
      cache_(cache),
      fetcher_(fetcher),
      wish_(Preferences::GetInt(FullKey) == 1) {
    // Tiles fetched for the map on demand arrive here too, so they count and are not downloaded
    // again. The handler holds this, so the object must stay where it is.
    fetcher_.arrived.Connect([this](const Fetch& fetch) {
        if (fetch.sub == GeoTiles::Folder) NoteHave(fetch.file);
    });
}

bool BulkTiles::Wanted() const {
    return FullDownloadUi && On && wish_;
}

void BulkTiles::Step() {
    if (!FullDownloadUi) return;
    cache_.LoadUse();
    // A scan under way ends first, since Scan walks index_ by position and a new index would shift
    // the places.
    if (!scanAt_ && indexVersion_ != library_.Version()) ReadIndex();
    if (scanAt_) Scan();
    CollectFinished();
    if (Wanted() && !scanAt_ && error_.empty() && !PausedNow()) StartNext();
}

// Until an index has been read under the manifest in force, it is looked for on every step.
void BulkTiles::ReadIndex() {
    const std::optional<std::string> file = library_.Read(GeoTiles::IndexName);
    if (!file) return;
    GeoTiles::Index index;
    try {
        index = GeoTiles::ReadIndex(*file);
    } catch (const ParseError&) {
        return;  // The map, which reads it too, reports it.
    }
    // Nothing is replaced until the parse has succeeded, so a bad index leaves the former one and
    // its totals in use.
    index_.clear();
    total_ = {};
    for (const auto& [key, entry] : index.entries) {
        index_[entry.file] = entry;
        ++total_.count;
        total_.bytes += entry.size;
    }
    ready_ = true;
    indexVersion_ = library_.Version();
    BeginScan();
}

// While scanAt_ is set, Complete is false and Step starts no download.
void BulkTiles::BeginScan() {
    haveTiles_.clear();
    have_ = {};
    scanAt_ = 0;
}

// Spreads the file checks over frames. With 1000 entries, three calls cover 0-399, 400-799 and
// 800-999, and the third goes on to the end of the scan.
void BulkTiles::Scan() {
    const Path folder = cache_.SubDir(GeoTiles::Folder);
    std::size_t& next = *scanAt_;
    for (const std::size_t end = Min(next + ScanPerFrame, index_.size()); next < end; ++next) {
        const GeoTiles::Entry& entry = index_.nth(next)->second;
        if (HasLength(folder / entry.file, entry.size)) NoteHave(entry.file);
    }
    if (next < index_.size()) return;
    scanAt_.reset();
    // The queue is rebuilt whole. A tile still being fetched is queued again, and StartNext holds
    // it back or drops it.
    queue_.clear();
    if (!Wanted()) return;
    cache_.Prune(GeoTiles::Folder, [this](std::string_view file) { return index_.contains(file); });
    QueueMissing();
}

void BulkTiles::QueueMissing() {
    for (const auto& [file, entry] : index_) {
        if (haveTiles_.contains(file)) continue;
        queue_.push_back(std::make_shared<Fetch>(Fetch{.sub = std::string(GeoTiles::Folder),
                                                       .file = file,
                                                       .sha256 = entry.sha,
                                                       .size = entry.size}));
    }
}

// Counts a tile once, however often it is reported: a scan may find one that has already arrived.
void BulkTiles::NoteHave(std::string_view file) {
    const GeoTiles::Entry* entry = Find(index_, file);
    if (!entry || !haveTiles_.emplace(file).second) return;
    ++have_.count;
    have_.bytes += entry->size;
}

void BulkTiles::CollectFinished() {
    for (const FetchPtr& fetch : running_) {
        if (fetch->state != Fetch::State::Failed) continue;
        if (fetcher_.diskFail) {
            error_ =
                "Cannot write to the device storage (is it full?). Free some space and try again.";
            queue_.clear();
        } else if (Wanted()) {
            // Goes to the back, where StartNext holds it until FailedLately lets it go. After Stop
            // it is dropped instead.
            queue_.push_back(fetch);
        }
    }
    std::erase_if(running_,
                  [](const FetchPtr& fetch) { return fetch->state != Fetch::State::Running; });
}

void BulkTiles::StartNext() {
    while (!queue_.empty() && Count(running_) < BulkParallel) {
        const FetchPtr fetch = std::move(queue_.front());
        queue_.pop_front();
        if (haveTiles_.contains(fetch->file)) continue;
        // A tile that the map is fetching stays queued, since that fetch may fail.
        if (FailedLately(*fetch) || fetcher_.Fetching(fetch->file)) {
            queue_.push_back(fetch);
            // Returning, not continuing, keeps the loop from turning forever when every queued
            // tile is held back.
            return;
        }
        running_.push_back(fetch);
        fetcher_.StartBulk(fetch);
    }
}

void BulkTiles::Start() {
    if (!FullDownloadUi || !ready_) return;
    const std::int64_t needed = total_.bytes - have_.bytes;
    const auto free = Folders::FreeBytes(Folders::Data());
    // When the free space is unknown, the download goes ahead.
    if (free && std::cmp_less(*free, needed + SpareBytes)) {
        error_ = Format("Not enough free space: {0} MB needed, {1} MB free.", Mb(needed),
                        Mb(static_cast<std::int64_t>(*free)));
        return;
    }
    // Fetcher only ever sets this flag. Left set, it would make the next failed transfer look like
    // a full disk.
    fetcher_.diskFail = false;
    SetWish(true);
    BeginScan();
}

void BulkTiles::Stop() {
    SetWish(false);
    // Fetches already running go on to their end, and still count when they arrive.
    queue_.clear();
}

void BulkTiles::Clear() {
    Stop();
    cache_.Clear(GeoTiles::Folder);
    haveTiles_.clear();
    have_ = {};
}

void BulkTiles::SetWish(bool wish) {
    wish_ = wish;
    error_.clear();
    Preferences::SetInt(FullKey, wish ? 1 : 0);
    Preferences::Save();
}

}  // namespace Korvane::ContentStore
