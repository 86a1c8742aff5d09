// The detail tiles that are resident, each in a slot of three atlas textures: coast, relief and
// zones. A fourth texture, the page, has a texel for each tile of the world, which tells the
// shaders its slot (red, green), its resident neighbours (blue) and how far it has faded in
// (alpha).
#pragma once

#include "core/vector.h"
#include "engine/assets/image.h"
#include "engine/render/fwd.h"
#include "geo/tile.h"
#include "geo/tile_index.h"

#include <array>
#include <span>

namespace Korvane::GeoTiles {

// In the order of the bits of Tile::mask.
inline constexpr std::array<std::array<int, 2>, 8> Neighbours{
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

// The distance of each wanted tile from the camera, by key.
using WantedTiles = std::map<int, float>;

class TileAtlas {
public:
    TileAtlas(const Layout& layout, int side);

    const Layout& GetLayout() const { return layout_; }
    int Side() const { return side_; }

    // Null when it is not resident. The column wraps.
    const Tile* At(int column, int row) const;
    bool Has(int key) const { return slotOfKey_[key] != NoSlot; }

    // Slots are filled in order and never emptied, so this is by slot.
    std::span<const Tile> Resident() const { return tiles_; }

    // Takes a free slot, or that of a tile that is no longer wanted. False when there is neither.
    bool Place(Tile tile, const WantedTiles& wanted);

    // Advances the fades, and sets the four textures as shader globals.
    void Publish();

private:
    static constexpr int NoSlot = -1;

    void WritePlanes(const Tile& tile);
    void RefreshAround(int column, int row);
    int MaskOf(const Tile& tile) const;
    Color32 PageTexel(const Tile& tile, float fade) const;
    void WritePage(int key, Color32 texel);

    Layout layout_;
    int side_;
    std::vector<Tile> tiles_;
    std::vector<int> slotOfKey_;

    TexturePtr coast_;
    TexturePtr relief_;
    TexturePtr zones_;
    TexturePtr page_;
    Image pagePixels_;
    bool pageDirty_ = false;
};

}  // namespace Korvane::GeoTiles
