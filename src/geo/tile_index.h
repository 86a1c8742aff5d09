// The index of the detail tiles ("GTI1"): how the world is cut up, and each tile's file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::GeoTiles {

// The index's name in the content manifest, and the content folder that holds the tiles.
inline constexpr std::string_view IndexName = "geo_tiles";
inline constexpr std::string_view Folder = "tiles";

// A plane of n samples with an apron of a spans its tile with the inner n - 2a: sample i is centred
// at (i - a + 0.5) / (n - 2a) of the tile's side. The apron lies in the neighbouring tiles.
struct Layout {
    float tileKm = 250;      // a tile's side in map units
    int gx = 160;            // tile columns, from x = 0
    int gy = 76;             // tile rows, from y = 0
    int cn = 256;            // coast samples along a side
    int cap = 4;             // their apron
    int ln = 128;            // relief and zone samples along a side
    int lap = 2;             // their apron
    float coastK = 0.0126f;  // rise of the coast plane in a kilometre

    // The column wraps.
    int Key(int ix, int iy) const { return (ix % gx + gx) % gx + iy * gx; }
};

struct Entry {
    std::string file;
    int size = 0;
    std::string sha;  // 64 lower-case hexadecimal digits
};

struct Index {
    Layout layout;
    std::map<int, Entry> entries;  // by key
    int listed = 0;                // records in the file read, those that were skipped included
};

Entry EntryOf(int tx, int ty, std::string_view tileFile);

// Throws ParseError: "bad header", "bad size" or "bad numbers". Skips records that lie outside
// the layout or have no size.
Index ReadIndex(std::string_view file);

std::string WriteIndex(const Index& index);

}  // namespace Korvane::GeoTiles
