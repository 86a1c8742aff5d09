#include "map/geo/geo_tiles.h"

#include "core/log.h"
#include "core/ordered_map.h"
#include "core/parse.h"
#include "core/tasks.h"
#include "engine/render/camera.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "geo/geo_grid.h"
#include "map/geo/tile_atlas.h"
#include "map/map_plane.h"
#include "online/content/content_store.h"
#include "online/content/fetch.h"

#include <algorithm>
#include <limits>

namespace Korvane::GeoTiles {
namespace {

using ContentStore::Fetch;

constexpr float WantR = 500;
constexpr float WantPixel = 6;    // map units to a pixel, beyond which no tile is wanted
constexpr float MaxPixel = 2.5f;  // and beyond which the shaders let them go
constexpr int DecodeParallel = 2;
constexpr double IndexRetrySeconds = 3;
constexpr double WantSeconds = 0.25;
constexpr double VersionCalm = 0.5;

// The map units that one pixel covers straight below the camera.
float PixelAt(const Camera& camera) {
    const float height = Max(std::abs(SeaLevelZ - camera.Object().Position().z), 1);
    const float halfView = camera.orthographic
                               ? camera.orthoHalfHeight
                               : std::tan(camera.fieldOfView * DegToRad / 2) * height;
    return 2 * halfView / Max(camera.PixelSize().y, 1);
}

std::optional<Index> LoadIndex() {
    const std::optional<std::string> file = ContentStore::TryGetDownloaded(IndexName);
    if (!file) return std::nullopt;
    try {
        Index index = ReadIndex(*file);
        Log::Info("[GeoTiles] index: {0} tiles of {1} km", index.listed, index.layout.tileKm);
        return index;
    } catch (const ParseError& error) {
        Log::Warn("[GeoTiles] index rejected: {0}", error.what());
        ContentStore::Reject(IndexName);
        return std::nullopt;
    }
}

class Streamer {
public:
    explicit Streamer(Index index)
        : index_(std::move(index)), atlas_(index_.layout, Clamp(AtlasSide, 2, 8)) {
        // A tile goes straight into its square by a partial upload, and every device that we run
        // on holds one-channel textures, so the large atlases are never sent whole and no staging
        // copy is needed.
        Log::Info("[GeoTiles] atlas {0}x{0} (upload) R8", atlas_.Side());
    }

    const TileAtlas& Atlas() const { return atlas_; }
    int StableVersion() const { return stableVersion_; }
    int AskedN() const { return Count(asked_); }

    void Follow(const Camera& camera) {
        const double now = Time::UnscaledNow();
        if (now >= nextWant_) {
            nextWant_ = now + WantSeconds;
            wanted_.clear();
            if (PixelAt(camera) <= WantPixel) WantAround(Vec2(camera.Object().Position()));
            Ask();
            ProtectFiles();
        }
        StartDecoding();
        CollectDecoded();
        if (PlaceNearest()) {
            ++version_;
            lastChangeT_ = now;
        }
        if (now - lastChangeT_ > VersionCalm) stableVersion_ = version_;
    }

    void SetGlobals() {
        atlas_.Publish();
        const Layout& layout = index_.layout;
        ShaderValues& globals = ShaderGlobals();
        globals.Set("_GTPar", Vec4(Coast, Relief, Zones, layout.tileKm));
        globals.Set("_GTPar2", Vec4(layout.gx, layout.gy, atlas_.Side(), MaxPixel));
        globals.Set("_GTPar3", Vec4(layout.cn, layout.cap, layout.ln, layout.lap));
        globals.Set("_GTPar4", Vec4(EdgeR, Geo::SdfKmK / layout.coastK, 0, 0));
    }

private:
    void WantAround(Vec2 eye) {
        const Layout& layout = index_.layout;
        const Vec2i first(glm::floor((eye - WantR) / layout.tileKm));
        const Vec2i last(glm::floor((eye + WantR) / layout.tileKm));
        for (int row = Max(first.y, 0); row <= Min(last.y, layout.gy - 1); ++row) {
            for (int column = first.x; column <= last.x; ++column) {
                const Vec2 corner = Vec2(column, row) * layout.tileKm;
                const float away = Distance(eye, glm::clamp(eye, corner, corner + layout.tileKm));
                const int key = layout.Key(column, row);
                if (away > WantR || !index_.entries.contains(key)) continue;
                float& nearest = wanted_.try_emplace(key, away).first->second;
                nearest = Min(nearest, away);
            }
        }
    }

    bool NeedsFile(int key) const {
        return !atlas_.Has(key) && !decoding_.contains(key) && !ready_.contains(key);
    }

    void Ask() {
        for (const auto& [key, away] : wanted_) {
            if (!NeedsFile(key)) continue;
            const Entry& entry = index_.entries.at(key);
            if (auto fetch = ContentStore::Want(Folder, entry.file, entry.size, entry.sha, away)) {
                asked_[key] = std::move(fetch);
            }
        }
        std::erase_if(asked_, [this](const auto& request) {
            const auto& [key, fetch] = request;
            if (wanted_.contains(key) || fetch->state == Fetch::State::Running) return false;
            ContentStore::Forget(fetch);
            return true;
        });
    }

    void ProtectFiles() const {
        std::vector<std::string> files;
        for (const auto& [key, away] : wanted_)
            files.push_back(index_.entries.at(key).file);
        for (const Tile& tile : atlas_.Resident())
            files.push_back(index_.entries.at(tile.key).file);
        ContentStore::Keep(files);
    }

    void StartDecoding() {
        std::erase_if(asked_, [this](const auto& request) {
            const auto& [key, fetch] = request;
            if (fetch->state != Fetch::State::Done || Count(decoding_) >= DecodeParallel) {
                return false;
            }
            decoding_[key] = TaskPool::Shared().Run([file = std::move(fetch->bytes), key = key,
                                                     layout = index_.layout] {
                return Decode(file, key, key % layout.gx, key / layout.gx, layout.cn, layout.ln);
            });
            fetch->state = Fetch::State::Taken;
            ContentStore::Forget(fetch);
            return true;
        });
    }

    void CollectDecoded() {
        for (auto& [key, task] : decoding_) {
            if (!task.Done()) continue;
            try {
                std::optional<Tile> tile = task.Take();
                if (!tile) throw ParseError("header");
                ready_[key] = std::move(*tile);
            } catch (const std::exception& error) {
                Log::Warn("[GeoTiles] tile {0} unreadable: {1}", key, error.what());
            }
        }
        std::erase_if(decoding_, [](const auto& job) { return !job.second.Active(); });
    }

    float Dist(int key) const {
        const float* away = Find(wanted_, key);
        return away ? *away : std::numeric_limits<float>::max();
    }

    // One a frame: a tile that is no longer wanted, or is there already, is thrown away.
    bool PlaceNearest() {
        if (ready_.empty()) return false;
        const auto nearest = std::ranges::min_element(
            ready_, {}, [this](const auto& tile) { return Dist(tile.first); });
        Tile tile = std::move(ready_.extract(nearest).mapped());
        if (!wanted_.contains(tile.key) || atlas_.Has(tile.key)) return false;
        return atlas_.Place(std::move(tile), wanted_);
    }

    Index index_;
    TileAtlas atlas_;

    // A tile passes through these in turn. All are by key.
    WantedTiles wanted_;
    std::map<int, ContentStore::FetchPtr> asked_;
    std::map<int, Task<std::optional<Tile>>> decoding_;
    std::map<int, Tile> ready_;

    double nextWant_ = 0;
    double lastChangeT_ = 0;
    int version_ = 0;
    int stableVersion_ = 0;
};

std::optional<Streamer> streamer;
double nextIndexTry = 0;

void TryToStart() {
    // An index that the start-up check may yet replace would name tiles that are gone.
    if (!ContentStore::Settled() || Time::UnscaledNow() < nextIndexTry) return;
    nextIndexTry = Time::UnscaledNow() + IndexRetrySeconds;
    if (std::optional<Index> index = LoadIndex()) streamer.emplace(std::move(*index));
}

void SetOff() {
    ShaderGlobals().Set("_GTPar", Vec4(0));
}

}  // namespace

void Tick(bool allowed) {
    const bool on = allowed && On && ContentStore::On;
    if (on && !streamer) TryToStart();
    if (!on || !streamer) {
        SetOff();
        return;
    }
    if (const Camera* camera = Camera::Main()) streamer->Follow(*camera);
    streamer->SetGlobals();
}

void Unload() {
    streamer.reset();
    nextIndexTry = 0;
    SetOff();
}

const TileAtlas* Atlas() {
    return streamer ? &streamer->Atlas() : nullptr;
}

int StableVersion() {
    return streamer ? streamer->StableVersion() : 0;
}

std::string Status() {
    if (!On) return "off";
    if (!streamer) return "no index";
    return Format("tiles {0}/{1}, asked {2}, cache {3} MB", Count(Atlas()->Resident()),
                  Square(Atlas()->Side()), streamer->AskedN(),
                  Max(ContentStore::CacheBytes(), 0) >> 20);
}

}  // namespace Korvane::GeoTiles
