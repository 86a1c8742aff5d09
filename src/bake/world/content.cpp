// Makes the folder that the server offers for download: a detail tile for every stretch of coast,
// their index, and the manifest that lists the index.
#include "bake/world/coast_distance.h"
#include "bake/world/land.h"
#include "bake/world/recipes.h"
#include "bake/world/terrain.h"
#include "core/color.h"
#include "core/crypto.h"
#include "core/json.h"
#include "geo/tile.h"
#include "geo/tile_index.h"

#include <fmt/format.h>

#include <mutex>

namespace Korvane::Bake {
namespace {

// Players see this number. Raise it with a release whose tiles differ.
constexpr int ContentVersion = 1;

constexpr GeoTiles::Layout Tiles;
constexpr int TileSide = static_cast<int>(Tiles.tileKm);
constexpr int Reach = 42;  // where the coast plane saturates
constexpr int Margin = 8;  // squares measured beyond the tile: its apron, and room to smooth
constexpr float NearCoast = 3;

// Takes the steps of the mask's squares out of the shore.
Raster<float> Smoothed(const Raster<float>& field) {
    Raster<float> smooth = field;
    for (int y = 1; y + 1 < field.height; ++y) {
        const auto column = [&](int x) {
            return field(x, y - 1) + 2 * field(x, y) + field(x, y + 1);
        };
        for (int x = 1; x + 1 < field.width; ++x) {
            smooth(x, y) = (column(x - 1) + 2 * column(x) + column(x + 1)) / 16;
        }
    }
    return smooth;
}

// Map units from the tile's south-west corner to a sample.
Vec2 Offset(int column, int row, int samples, int apron) {
    return (Vec2(column - apron, row - apron) + 0.5f) * Tiles.tileKm /
           static_cast<float>(samples - 2 * apron);
}

std::vector<uint8_t> CoastPlane(const Raster<float>& inland) {
    std::vector<uint8_t> plane;
    for (int row = 0; row < Tiles.cn; ++row) {
        for (int column = 0; column < Tiles.cn; ++column) {
            const Vec2 square = Offset(column, row, Tiles.cn, Tiles.cap) + (Margin - 0.5f);
            plane.push_back(ToByte(0.5f + inland.Blend(square.x, square.y) * Tiles.coastK));
        }
    }
    return plane;
}

void AddTerrain(GeoTiles::Tile& tile, const Terrain& terrain) {
    const Vec2 corner = Vec2(tile.tx, tile.ty) * Tiles.tileKm;
    for (int row = 0; row < Tiles.ln; ++row) {
        for (int column = 0; column < Tiles.ln; ++column) {
            const TerrainCell cell =
                terrain.Detailed(corner + Offset(column, row, Tiles.ln, Tiles.lap));
            tile.rel.insert(tile.rel.end(), cell.relief.begin(), cell.relief.end());
            tile.zon.insert(tile.zon.end(), cell.zones.begin(), cell.zones.end());
        }
    }
}

// None for a tile that has no coast in it.
std::optional<GeoTiles::Tile> MakeTile(int key, const LandMask& mask, const Terrain& terrain) {
    GeoTiles::Tile tile;
    tile.tx = key % Tiles.gx;
    tile.ty = key / Tiles.gx;
    const MaskWindow window{tile.tx * TileSide - Margin, tile.ty * TileSide - Margin,
                            TileSide + 2 * Margin, TileSide + 2 * Margin};
    if (!mask.MayHoldCoast(window.west, window.south, window.columns, window.rows)) {
        return std::nullopt;
    }
    const Raster<float> inland = CoastDistance(mask, window, Reach);
    if (std::ranges::none_of(inland.samples, [](float at) { return std::abs(at) < NearCoast; })) {
        return std::nullopt;
    }
    tile.coast = CoastPlane(Smoothed(inland));
    AddTerrain(tile, terrain);
    return tile;
}

void WriteManifest(const Job& job, std::string_view index) {
    const std::string sha = Sha256Hex(index);
    const std::string file = fmt::format("{}.{:.8}.bin", GeoTiles::IndexName, sha);
    job.Write("content/" + file, index);

    // The coarse grids are not offered: every game already has the same ones packaged.
    Json manifest{
        {"format", 1}, {"version", ContentVersion}, {"minBuild", 0}, {"made", "ellowmere-bake"}};
    manifest["files"].push_back({{"name", GeoTiles::IndexName},
                                 {"file", file},
                                 {"size", index.size()},
                                 {"sha256", sha},
                                 {"group", "tiles"},
                                 {"required", true},
                                 {"fmt", 1}});
    job.Write("content/manifest.json", JsonText(manifest, 2) + '\n');
}

void MakeContent(const Job& job, const Terrain& terrain) {
    const LandMask mask = LoadLand(job);
    GeoTiles::Index index;
    std::mutex gate;
    job.ForEach(Tiles.gx * Tiles.gy, [&](int key) {
        if (const auto tile = MakeTile(key, mask, terrain)) {
            const std::string file = GeoTiles::Encode(*tile, Tiles.cn, Tiles.ln);
            const GeoTiles::Entry entry = GeoTiles::EntryOf(tile->tx, tile->ty, file);
            job.Write(fmt::format("content/{}/{}", GeoTiles::Folder, entry.file), file);
            const std::scoped_lock lock(gate);
            index.entries[key] = entry;
        }
    });
    WriteManifest(job, GeoTiles::WriteIndex(index));
}

}  // namespace

Recipe ContentRecipe(const SourceFolders& folders) {
    return {.name = "content",
            .version = 3,
            .sources = Terrain::Sources(folders),
            .needs = {"land", "coast_field"},
            .make = [=](const Job& job) { MakeContent(job, Terrain(job, folders)); }};
}

}  // namespace Korvane::Bake
