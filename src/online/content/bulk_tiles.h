// The machinery behind full_download.h: which tiles the index lists, which are in the cache, and
// the queue of those that are not. A tile counts as present by its length alone.
#pragma once

#include "core/ordered_map.h"
#include "geo/tile_index.h"
#include "online/content/fetch.h"

#include <deque>
#include <optional>

namespace Korvane::ContentStore {

class Fetcher;
class FileCache;
class Library;

class BulkTiles {
public:
    struct Tally {
        int count = 0;
        std::int64_t bytes = 0;
    };

    BulkTiles(Library& library, FileCache& cache, Fetcher& fetcher);

    // Call it every frame once the start-up check is over.
    void Step();

    bool Wanted() const;
    bool Ready() const { return ready_; }
    bool Complete() const { return ready_ && !scanAt_ && have_.count >= total_.count; }
    const std::string& Error() const { return error_; }
    const Tally& Total() const { return total_; }
    const Tally& Have() const { return have_; }

    void Start();
    void Stop();
    void Clear();

private:
    void ReadIndex();
    void BeginScan();
    void Scan();
    void QueueMissing();
    void NoteHave(std::string_view file);
    void CollectFinished();
    void StartNext();
    void SetWish(bool wish);

    Library& library_;
    FileCache& cache_;
    Fetcher& fetcher_;

    OrderedMap<std::string, GeoTiles::Entry> index_;  // by file name
    bool ready_ = false;
    std::optional<int> indexVersion_;  // of the manifest under which the index was read
    Tally total_;

    TextSet haveTiles_;
    Tally have_;
    std::optional<std::size_t> scanAt_;  // the next place in the index, while a scan is under way

    bool wish_;
    std::deque<FetchPtr> queue_;
    std::vector<FetchPtr> running_;
    std::string error_;
};

}  // namespace Korvane::ContentStore
