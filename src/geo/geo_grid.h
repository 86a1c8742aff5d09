// The two coarse grids of the whole world, relief and zones, and their file: "GEO1", the width and
// the height, then the cells as a raw deflate stream. A cell is four bytes; row 0 is in the south.
// Detail tiles have the same channels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Geo {

inline constexpr int W = 2000;
inline constexpr int H = 944;
inline constexpr float Cell = 20;  // map units
inline constexpr int Channels = 4;

// Heights are byte / 255 * HMax map units; 45 units stand for 8,850 m, on a square-root scale.
inline constexpr float HMax = 60;

// The coast field is 0.5 on the coast and rises inland by this much a kilometre (a map unit).
inline constexpr float SdfKmK = 0.0063f;

enum ReliefChannel {
    BaseChannel,
    DepthChannel,       // of the sea: (byte / 255)² * DeepestSeaM metres
    RuggednessChannel,  // from a plain to sheer mountains
    PeakChannel,
};
inline constexpr float DeepestSeaM = 11000;

enum ZonesChannel {
    DryChannel,
    ColdChannel,
    ClassChannel,  // the ZoneClass in the high four bits, the redness of the soil in the low four
    ForestChannel,
};

// Water close to the shore has the class of that shore.
enum class ZoneClass : uint8_t {
    Sea,
    Rainforest,
    Temperate,
    Boreal,
    Scrub,
    Savanna,
    Desert,
    Tundra,
    Ice,
    Steppe,
};

// The w x h x 4 bytes of a grid file. Throws when it is malformed; `res` names it in the message.
std::vector<uint8_t> Decode(std::string_view file, std::string_view res, int w, int h);

std::string Encode(std::span<const uint8_t> cells, int w, int h);

}  // namespace Korvane::Geo
