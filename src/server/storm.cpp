/*
 * Forms storms by sea and season, moves them and tells how hard they blow at a point. FormStorms
 * rolls once a day for each sea and draws a storm from that sea's ranges; from then on its course
 * is fixed, and Advance only shifts and ages it. Intensity follows from age alone, and ForceAt
 * scales it by distance from the eye.
 */
#include "server/storm.h"

#include "core/random.h"
#include "model/geo_math.h"
#include "navigation/world_map.h"

namespace Korvane::Server {
namespace {

struct Span {
    float from;
    float to;
};

struct StormSea {
    Span lat;
    Span lon;
    StormType worst;
    int peakMonth;
    float offSeason;  // the share of the peak's storms that forms half a year away
    float perDay;     // at the peak
    float heading;    // on which they travel
};

// Longitudes may run past 180, as in the North Pacific, so that a span can cross the date line;
// Form wraps them.
constexpr StormSea Seas[] = {
    {{42, 62}, {-55, -8}, StormType::Storm, 1, 0.2f, 0.35f, 70},     // North Atlantic
    {{52, 62}, {-2, 20}, StormType::Gale, 12, 0.1f, 0.08f, 80},      // North Sea and Baltic
    {{33, 42}, {2, 28}, StormType::Gale, 1, 0, 0.06f, 95},           // Mediterranean
    {{12, 28}, {-85, -45}, StormType::Hurricane, 9, 0, 0.18f, 300},  // Caribbean
    {{9, 19}, {58, 92}, StormType::Hurricane, 10, 0, 0.1f, 315},  // Arabian Sea and Bay of Bengal
    {{10, 27}, {114, 150}, StormType::Hurricane, 8, 0.05f, 0.25f, 305},  // China seas
    {{-22, -10}, {48, 95}, StormType::Hurricane, 2, 0, 0.15f, 240},      // South Indian Ocean
    {{35, 55}, {145, 230}, StormType::Storm, 1, 0.2f, 0.35f, 80},        // North Pacific
    {{-58, -37}, {-180, 180}, StormType::Storm, 7, 0.6f, 1, 95},         // Southern Ocean
};

struct Build {
    Span radiusKm;
    Span peakWaves;
};

// By type.
constexpr Build Builds[] = {{{160, 260}, {4, 5.5f}}, {{240, 400}, {6, 8}}, {{220, 340}, {9, 11}}};

constexpr Span LifeDays{8, 14};
constexpr Span KmPerDay{50, 110};  // slower than a ship, which can therefore get clear
constexpr float HeadingSpread = 25;
constexpr float ChanceOfWorse = 0.5f;
constexpr float RampShare = 0.25f;  // of its life, at either end
constexpr float CoreShare = 0.4f;   // of its radius, in which it blows at full force
constexpr float AgeingOverLand = 3;

float Within(Span span, Random& random) {
    return random.Range(span.from, span.to);
}

// The cosine makes the year a circle, so December and January are neighbours. The cube narrows the
// peak: the Caribbean has 0.18 in September, but three months away the season is 0.5, its cube
// 0.125 and the rate 0.0225.
float SeasonalRate(const StormSea& sea, int month) {
    const float season =
        0.5f + 0.5f * std::cos(TwoPi * static_cast<float>(month - sea.peakMonth) / 12);
    return sea.perDay * Lerp(sea.offSeason, 1, season * season * season);
}

Storm Form(const StormSea& sea, Random& random) {
    Storm storm;
    // A new storm is a gale, and each step up has an even chance. Where hurricanes are the worst,
    // half stay gales, a quarter become storms and a quarter hurricanes.
    while (storm.type < sea.worst && random.Chance(ChanceOfWorse)) {
        storm.type = StormType(static_cast<int>(storm.type) + 1);
    }
    const float lat = Within(sea.lat, random);
    const float lon = Within(sea.lon, random);
    storm.eye = {GeoMath::WrapX(GeoMath::XOfLon(lon)), GeoMath::YOfLat(lat)};
    const float heading = sea.heading + random.Range(-HeadingSpread, HeadingSpread);
    const Vec2 km = GeoMath::Compass(heading) * Within(KmPerDay, random);
    storm.drift = GeoMath::KmToUnits(km.x, km.y, lat);
    // StormType starts at 1, the table at 0.
    const Build& build = Builds[static_cast<int>(storm.type) - 1];
    storm.radiusKm = Within(build.radiusKm, random);
    storm.peakWaves = Within(build.peakWaves, random);
    storm.lifeDays = Within(LifeDays, random);
    return storm;
}

}  // namespace

float Storm::Intensity() const {
    // With a life of 12 days it builds for 3, blows in full until the ninth and fades over the
    // last 3.
    return SmoothEdge(0, RampShare * lifeDays, Min(age, lifeDays - age));
}

float Storm::ForceAt(Vec2 point) const {
    if (std::abs(point.y - eye.y) > radiusKm) return 0;
    // The edges run from far to near, so the force grows as the distance shrinks: with a radius of
    // 300 km it is full within 120.
    return Intensity() * SmoothEdge(radiusKm, CoreShare * radiusKm, GeoMath::Km(eye, point));
}

void Storm::Advance(const WorldMap& grid, float days) {
    eye += drift * days;
    eye.x = GeoMath::WrapX(eye.x);
    // Judged where the eye has just arrived. Wholly over land, a life of 12 days is over in 4.
    age += grid.IsBlocked(eye) ? AgeingOverLand * days : days;
}

WeatherNet::StormIcon Storm::Icon() const {
    return {.id = id,
            .type = static_cast<int>(type),
            .x = eye.x,
            .y = eye.y,
            .R = radiusKm,
            .vx = drift.x,
            .vy = drift.y,
            .I = Intensity(),
            .Hmax = peakWaves};
}

std::vector<Storm> FormStorms(const WorldMap& grid, int month, Random& random) {
    std::vector<Storm> formed;
    for (const StormSea& sea : Seas) {
        if (!random.Chance(SeasonalRate(sea, month))) continue;
        const Storm storm = Form(sea, random);
        // A storm whose eye falls on land is dropped, not drawn again, so fewer form than the
        // rates alone would give.
        if (!grid.IsBlocked(storm.eye)) formed.push_back(storm);
    }
    return formed;
}

}  // namespace Korvane::Server
