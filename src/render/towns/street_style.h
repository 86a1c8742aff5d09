// Which surface each class of a town's streets has, from the port's size, region, culture and
// latitude, and the colour of each surface.
#pragma once

#include "core/color.h"

#include <string_view>

namespace Korvane {

struct PortData;

enum class StreetSurf { Cobbles, Flagstone, QuayStone, PackedEarth, DirtPath, Sand };

struct StreetStyle {
    StreetSurf quay = StreetSurf::Cobbles;
    StreetSurf main = StreetSurf::Cobbles;
    StreetSurf side = StreetSurf::Cobbles;
    StreetSurf plaza = StreetSurf::Cobbles;
    StreetSurf path = StreetSurf::Cobbles;
    float widthK = 1;
    int laneEvery = 1;
    float terraceStep = 4.5f;
    int terraceMax = 5;
    float wobble = 0.1f;  // in town units
    float footMaxD = 1.4f;
    float footProb = 0.6f;
    bool tropical = false;
    bool arid = false;
    bool north = false;

    // Null reads as a city of no region or culture at latitude 40.
    static StreetStyle For(const PortData* port);
    // 0 village, 1 city, 2 capital, in a temperate land.
    static StreetStyle ForKind(int kind);
    static StreetStyle Make(int kind, std::string_view region, std::string_view culture, float lat);
};

// In gamma space.
Color SurfaceColor(StreetSurf surface);

}  // namespace Korvane
