// A detail tile of the geography and its file ("GT01"): a header, then nine delta-coded planes in
// one raw deflate stream. Row 0 of every plane is at the tile's southern edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GeoTiles {

struct Tile {
    int key = 0;
    int tx = 0;
    int ty = 0;
    std::vector<uint8_t> coast;  // cn x cn; 127.5 on the coast, higher on land
    std::vector<uint8_t> rel;    // ln x ln x 4, the channels of the relief grid (geo_grid.h)
    std::vector<uint8_t> zon;    // ln x ln x 4, those of the zones grid

    // Kept by whoever streams the tiles; not in the file.
    int slot = -1;  // in the atlas
    int mask = 0;   // a bit for each resident neighbour
    float fadeT0 = 0;
    bool fading = false;
    float dist = 0;  // from the camera point that wanted it
};

// None when the header is not that of the tile asked for, or the data end early. Throws for a
// corrupt stream. `cn` and `ln` come from an index that was read. Safe on any thread.
std::optional<Tile> Decode(std::string_view file, int key, int tx, int ty, int cn, int ln);

std::string Encode(const Tile& tile, int cn, int ln);

}  // namespace Korvane::GeoTiles
