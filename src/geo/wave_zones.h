// Where the sea runs high in one month, and the file that says so ("ELWZ"): a header, then two
// bits for each cell of a grid over the whole map.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

enum class WaveClass : uint8_t { Low, Middle, High };

struct WaveLimits {
    float waveLow = 3.06f;  // metres at which the low class ends
    float waveMid = 4.85f;  // and the middle one
};

struct WaveZones {
    int width = 0;
    int height = 0;
    std::vector<WaveClass> cells;  // row by row from the south-west
};

// "Maps/wave_zones_m01" for January; the file has the extension ".bin".
std::string WaveZonesResource(int month);

// Throws ParseError: "bad file", or "bad size", by when `limits` has been set all the same.
WaveZones ReadWaveZones(std::string_view file, WaveLimits& limits);

std::string WriteWaveZones(const WaveZones& zones, WaveLimits limits);

}  // namespace Korvane
