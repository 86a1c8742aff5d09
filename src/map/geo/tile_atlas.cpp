/*
 * Keeps decoded tiles in a square of slots and mirrors their state in a page image in memory.
 * Place fills or reuses a slot, uploads the planes and refreshes the page round the tile; Publish
 * then moves the fades on and uploads the page if it has changed. The slot table, each tile's own
 * slot and the page texels must agree, so they change together.
 */
#include "map/geo/tile_atlas.h"

#include "engine/render/shader_values.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"
#include "map/geo/geo_grids.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Korvane::GeoTiles {
namespace {

constexpr float FadeTime = 0.6f;

TexturePtr Named(std::string name, Image image, Sampling sampling = {}) {
    TexturePtr texture = Texture::Create(std::move(image), sampling);
    texture->name = std::move(name);
    return texture;
}

// Half the fade time, 0.3 s, after placing gives 0.5. A tile that has finished counts as 1 without
// a look at the clock.
float FadeOf(const Tile& tile) {
    return tile.fading ? Clamp01((static_cast<float>(Time::UnscaledNow()) - tile.fadeT0) / FadeTime)
                       : 1;
}

}  // namespace

// The page is sampled with the nearest filter because its texels hold slot numbers and bit masks,
// which mean nothing when blended.
TileAtlas::TileAtlas(const Layout& layout, int side)
    : layout_(layout),
      side_(side),
      slotOfKey_(layout.gx * layout.gy, NoSlot),
      coast_(Named("GTCoast", Image(layout.cn * side, layout.cn * side, PixelFormat::R8))),
      relief_(Named("GTRelief", Image(layout.ln * side, layout.ln * side))),
      zones_(Named("GTZones", Image(layout.ln * side, layout.ln * side))),
      page_(Named("GTPage", Image(layout.gx, layout.gy), {Filter::Nearest, Wrap::Repeat})),
      pagePixels_(layout.gx, layout.gy) {}

// Rows do not wrap, so callers may ask for one beyond either pole and get null.
const Tile* TileAtlas::At(int column, int row) const {
    if (row < 0 || row >= layout_.gy) return nullptr;
    const int slot = slotOfKey_[layout_.Key(column, row)];
    return slot == NoSlot ? nullptr : &tiles_[slot];
}

// Expects a key that is not resident yet, as the table holds one slot for each key. On false,
// nothing has changed.
bool TileAtlas::Place(Tile tile, const WantedTiles& wanted) {
    tile.slot = Count(tiles_);
    if (tile.slot < Square(side_)) {
        tiles_.emplace_back();
    } else {
        const auto victim = std::ranges::find_if(
            tiles_, [&](const Tile& resident) { return !wanted.contains(resident.key); });
        if (victim == tiles_.end()) return false;
        tile.slot = victim->slot;
        // The key is cleared before the refresh, so that the neighbours find the victim gone and
        // drop its bit from their masks.
        slotOfKey_[victim->key] = NoSlot;
        WritePage(victim->key, {});
        RefreshAround(victim->tx, victim->ty);
    }
    tile.fadeT0 = static_cast<float>(Time::UnscaledNow());
    tile.fading = true;
    // The planes and the key are read before the tile is moved from. The refresh comes last,
    // because it looks the new tile up through the table; it also gives the tile its own mask and
    // first texel.
    WritePlanes(tile);
    slotOfKey_[tile.key] = tile.slot;
    const Tile& placed = tiles_[tile.slot] = std::move(tile);
    RefreshAround(placed.tx, placed.ty);
    return true;
}

void TileAtlas::WritePlanes(const Tile& tile) {
    // With 6 slots along a side, slot 8 lies in column 2, row 1.
    const auto write = [&](Texture& atlas, const std::vector<std::uint8_t>& plane, int samples) {
        atlas.Upload(tile.slot % side_ * samples, tile.slot / side_ * samples, samples, samples,
                     plane.data());
    };
    write(*coast_, tile.coast, layout_.cn);
    write(*relief_, tile.rel, layout_.ln);
    // Only the texture gets the converted zones; the tile keeps its raw bytes, from which ZonesAt
    // reads the class.
    write(*zones_, Geo::FilterableZones(tile.zon), layout_.ln);
}

void TileAtlas::RefreshAround(int column, int row) {
    for (int y = row - 1; y <= row + 1; ++y) {
        for (int x = column - 1; x <= column + 1; ++x) {
            if (const Tile* tile = At(x, y)) {
                // The mask is stored first, since PageTexel reads it from this same tile.
                tiles_[tile->slot].mask = MaskOf(*tile);
                WritePage(tile->key, PageTexel(*tile, FadeOf(*tile)));
            }
        }
    }
}

// With only the west and north neighbours resident, bits 0 and 3 are set: 9.
int TileAtlas::MaskOf(const Tile& tile) const {
    int mask = 0;
    for (int bit = 0; bit < Count(Neighbours); ++bit) {
        if (At(tile.tx + Neighbours[bit][0], tile.ty + Neighbours[bit][1])) mask |= 1 << bit;
    }
    return mask;
}

// Alpha stays at 1 or more, so even a tile that has just begun to fade differs from an absent one.
Color32 TileAtlas::PageTexel(const Tile& tile, float fade) const {
    return {static_cast<std::uint8_t>(tile.slot % side_),
            static_cast<std::uint8_t>(tile.slot / side_), static_cast<std::uint8_t>(tile.mask),
            Max(ToByte(fade), 1)};
}

void TileAtlas::WritePage(int key, Color32 texel) {
    std::memcpy(pagePixels_.Pixel(key % layout_.gx, key / layout_.gx), &texel, sizeof texel);
    pageDirty_ = true;
}

void TileAtlas::Publish() {
    for (Tile& tile : tiles_) {
        if (!tile.fading) continue;
        const float fade = FadeOf(tile);
        // The texel for the full fade is still written in this pass; later passes skip the tile.
        tile.fading = fade < 1;
        WritePage(tile.key, PageTexel(tile, fade));
    }
    if (std::exchange(pageDirty_, false)) page_->Upload(pagePixels_);

    ShaderValues& globals = ShaderGlobals();
    globals.Set("_GTPage", page_);
    globals.Set("_GTCoast", coast_);
    globals.Set("_GTRelief", relief_);
    globals.Set("_GTZones", zones_);
}

}  // namespace Korvane::GeoTiles
