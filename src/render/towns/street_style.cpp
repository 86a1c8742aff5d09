/*
 * Turns a port's size, region, culture and latitude into the surfaces and layout numbers of its
 * streets. Make does the work, and For and ForKind only choose its arguments. It settles the
 * climate flags first, because the surfaces chosen afterwards depend on them. SurfaceColor is a
 * separate lookup that shares no state with it.
 */
#include "render/towns/street_style.h"

#include "model/port_data.h"
#include "model/sea_regions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane {
namespace {

using enum StreetSurf;

constexpr std::array<std::string_view, 6> TropicalRegions{Region::Caribbean,  Region::SoutheastAsia,
                                                          Region::India,      Region::EastAfrica,
                                                          Region::WestAfrica, Region::SouthAmerica};

// Any type besides capital and city counts as a village.
int KindOf(const PortData& port) {
    if (port.type == PortType::Capital) return 2;
    return port.type == PortType::City ? 1 : 0;
}

}  // namespace

StreetStyle StreetStyle::For(const PortData* port) {
    if (!port) return Make(1, {}, {}, 40);
    return Make(KindOf(*port), port->region, port->culture, port->lat);
}

StreetStyle StreetStyle::ForKind(int kind) {
    return Make(kind, {}, {}, 40);
}

StreetStyle StreetStyle::Make(int kind, std::string_view region, std::string_view culture,
                              float lat) {
    StreetStyle style;
    // South counts like north: -10 becomes 10, below the 24 under which a place is tropical
    // whatever its region, unless it is arid.
    lat = std::abs(lat);
    if (region == Region::Arabia) {
        style.arid = true;
    } else {
        style.arid = culture == "arab";
        // Arid wins, so the two flags are never both set, and `temperate` below means neither.
        style.tropical = !style.arid && (lat < 24 || std::ranges::find(TropicalRegions, region) !=
                                                         TropicalRegions.end());
    }
    style.north = region == Region::NorthEurope || region == Region::NorthAtlantic;
    const bool temperate = !style.arid && !style.tropical;

    if (kind == 1 || kind == 2) {
        style.quay = QuayStone;
        style.main = kind == 2 ? Flagstone : style.arid ? PackedEarth : Cobbles;
        style.plaza = kind == 2 || temperate ? Flagstone : Cobbles;
        style.side = style.arid ? Sand : style.tropical ? PackedEarth : Cobbles;
        style.path = style.arid ? Sand : DirtPath;
        // A city that is no capital keeps the struct's defaults for the rest, such as widthK 1 and
        // terraceStep 4.5.
        if (kind == 1) {
            style.wobble = 0.12f;
            return style;
        }
        style.widthK = 1.15f;
        style.terraceStep = 4;
        style.wobble = 0.08f;
        style.footMaxD = 1;
        style.footProb = 0.45f;
        return style;
    }
    style.quay = temperate ? PackedEarth : Sand;
    style.main = style.plaza = style.quay;
    style.side = style.path = temperate ? DirtPath : Sand;
    style.widthK = 0.8f;
    style.terraceStep = 5.5f;
    style.terraceMax = 3;
    style.wobble = 0.28f;
    style.footMaxD = 2.4f;
    style.footProb = 0.9f;
    return style;
}

// The stone colours repeat the base colours of Recipe in street_textures.cpp, and those of earth
// and sand are the midpoints of its two shades, as 0.55 lies between 0.5 and 0.6. A change to one
// needs the other.
Color SurfaceColor(StreetSurf surface) {
    switch (surface) {
        case Cobbles: return {0.55f, 0.51f, 0.46f};
        case Flagstone: return {0.72f, 0.69f, 0.63f};
        case QuayStone: return {0.64f, 0.64f, 0.62f};
        case PackedEarth: return {0.55f, 0.465f, 0.34f};
        case DirtPath: return {0.465f, 0.38f, 0.27f};
        default: return {0.87f, 0.795f, 0.595f};
    }
}

}  // namespace Korvane
