/*
 * Works out wave heights from the date and the place, and what they do to a ship. Wind strength
 * and a wandering storm term give the open-water height, which land near by lessens when a map is
 * given. A ship's rating becomes a capacity in metres, and height over capacity then decides
 * speed, danger and daily damage. FixedPointWeather keeps its results in its own object, while the
 * ray directions and the catalogue's ratings are built once for all callers.
 */
#include "navigation/sea.h"

#include "core/format.h"
#include "core/maths.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/geo_math.h"
#include "model/ship.h"
#include "model/ship_classes.h"
#include "model/wind.h"
#include "navigation/world_map.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace Korvane::Sea {
namespace {

constexpr float ComfortRatio = 0.5f;  // up to which a ship keeps her full speed
constexpr float MinSpeed = 0.45f;
constexpr float OaredExtra = 1.15f;  // oared ships feel the waves this much higher
constexpr float DamagePerDay = 0.4f;
constexpr float LeastDamagePerDay = 0.02f;
constexpr float MaxDamageRatio = 2.0f;
constexpr float HighestWave = 11.0f;
constexpr float Midsummer = 172.0f;

// In ascending order, since the first ring with land on it is taken as the nearest.
constexpr std::array<int, 5> RayR = {1, 2, 4, 8, 16};  // cells out to which land is looked for
constexpr int RayCount = 8;
constexpr float WindwardDegrees = 70.0f;

constexpr float SailRating = 0.6f;
constexpr float OaredRating = 0.3f;

struct NamedValue {
    std::string_view name;
    float value;
};

constexpr NamedValue ClassRatings[] = {
    {"galeao_pt", 0.9f},        {"galeon_armada", 0.85f}, {"galeon_race", 0.78f},
    {"galleass_t", 0.58f},      {"xebec", 0.55f},         {"sambuk", 0.5f},
    {"galeazza_venice", 0.48f}, {"mahone", 0.45f},        {"reale_fr", 0.34f},
    {"kadirga", 0.32f},         {"kalite", 0.25f}};

constexpr NamedValue HullRatings[] = {{"carrack", 0.85f}, {"galleon", 0.8f}, {"fluyt", 0.65f},
                                      {"caravel", 0.6f},  {"sloop", 0.5f},   {"galleass", 0.45f},
                                      {"galley", 0.3f},   {"fusta", 0.22f}};

// Each word is for heights below its value.
constexpr NamedValue ForceWords[] = {
    {"calm", 0.5f}, {"slight", 1.25f}, {"moderate", 2.5f}, {"rough", 4.0f}, {"very rough", 6.0f}};

std::optional<float> Lookup(std::span<const NamedValue> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &NamedValue::name);
    return found == table.end() ? std::nullopt : std::optional(found->value);
}

// Storms wander through the middle latitudes, most of all in each hemisphere's winter.
float StormHeight(int dayOfYear, float lat, float lon, float day) {
    // Storms fade in between latitudes 28 and 42 and out again between 66 and 76, on both sides of
    // the equator.
    const float belt = Smooth01((std::abs(lat) - 28.0f) / 14.0f) *
                       (1.0f - Smooth01((std::abs(lat) - 66.0f) / 10.0f));
    const float summer = std::cos(TwoPi * (static_cast<float>(dayOfYear) - Midsummer) / 365.0f);
    // In the north, day 172 gives a cosine of 1 and a season of 0.1; half a year later it is close
    // to 1. The sign of the latitude turns this round for the south.
    const float season = 0.55f - 0.45f * Sign(lat) * summer;
    const float activity =
        Smooth01((Wind::Noise(lon / 11.0f, lat / 9.0f, day / 5.0f, 47) - 0.6f) / 0.26f);
    return season * belt * activity * 4.5f;
}

SeaState RaisedBy(WindSample wind, int dayOfYear, float lat, float lon, double calendarDay) {
    const auto day = static_cast<float>(calendarDay);
    const float swell = 0.85f + 0.3f * Wind::Noise(lon / 6.0f, lat / 6.0f, day / 2.5f, 31);
    // A wind of 1 gives 6.5 m, which swell noise of 1 raises to about 7.5 m. A full storm of 4.5 m
    // on top would make 12 m, so the clamp is needed to keep to 11.
    const float height =
        (6.2f * Square(wind.strength) + 0.3f) * swell + StormHeight(dayOfYear, lat, lon, day);
    return {Clamp(height, 0, HighestWave), wind.strength};
}

struct Shore {
    float distance = 0.0f;
    float bearing = 0.0f;
};

// Looks along eight rays, 45 degrees apart, one ring after another. The distance is that of the
// ring, not of the exact shoreline, and of several hits on one ring the lowest bearing wins.
// Without a hit out to 16 cells the point counts as open sea.
std::optional<Shore> NearestShore(const WorldMap& grid, Vec2 point) {
    static const auto directions = [] {
        std::array<Vec2, RayCount> rays;
        for (int ray = 0; ray < RayCount; ++ray) {
            rays[ray] = GeoMath::Compass(static_cast<float>(ray) * 360.0f / RayCount);
        }
        return rays;
    }();
    for (const int cells : RayR) {
        const float distance = static_cast<float>(cells) * WorldMap::Cell;
        for (int ray = 0; ray < RayCount; ++ray) {
            if (grid.IsBlocked(point + directions[ray] * distance)) {
                return Shore{distance, static_cast<float>(ray) * 360.0f / RayCount};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

SeaState At(int dayOfYear, float lat, float lon, double day) {
    return RaisedBy(Wind::At(dayOfYear, lat, lon, day), dayOfYear, lat, lon, day);
}

WindAndSea WindAndSeaAt(const WorldMap& grid, int dayOfYear, Vec2 point, double day) {
    const float lat = GeoMath::LatOfY(point.y);
    const float lon = GeoMath::LonOfX(WorldMap::WrapX(point.x));
    const WindSample wind = Wind::At(dayOfYear, lat, lon, day);
    SeaState sea = RaisedBy(wind, dayOfYear, lat, lon, day);
    // Only the waves are sheltered; the wind is returned as it blows in the open.
    sea.height *= Shelter(grid, point, wind.from);
    return {wind, sea};
}

SeaState AtPos(const WorldMap& grid, int dayOfYear, Vec2 point, double day) {
    return WindAndSeaAt(grid, dayOfYear, point, day).sea;
}

SeaState Now(const WorldMap& grid, const GameClock& clock, Vec2 point) {
    return AtPos(grid, clock.DayOfYear(), point, clock.CalDays());
}

WindAndSea WindAndSeaNow(const WorldMap& grid, const GameClock& clock, Vec2 point) {
    return WindAndSeaAt(grid, clock.DayOfYear(), point, clock.CalDays());
}

WindAndSea FixedPointWeather::Now(const WorldMap& grid, const GameClock& clock, int index,
                                  Vec2 point) {
    const int dayOfYear = clock.DayOfYear();
    const double day = clock.CalDays();
    if (index < 0) return WindAndSeaAt(grid, dayOfYear, point, day);
    if (index >= Count(kept)) kept.resize(index + 1);
    // Taken after the resize, which may move the entries.
    Kept& here = kept[index];
    // Exact comparison will do, since a clock that has not moved gives the same values again. The
    // map is not compared, so one object must serve one map.
    if (here.dayOfYear != dayOfYear || here.day != day || here.point != point) {
        here = {dayOfYear, day, point, WindAndSeaAt(grid, dayOfYear, point, day)};
    }
    return here.weather;
}

float Shelter(const WorldMap& grid, Vec2 point, float windFrom) {
    const auto shore = NearestShore(grid, point);
    if (!shore) {
        return 1.0f;
    }
    // Land at a distance of 15 or less leaves 0.4 of the height; from 90 on this factor takes
    // nothing.
    float factor = 0.4f + 0.6f * Smooth01((shore->distance - 15.0f) / 75.0f);
    if (std::abs(DeltaAngle(windFrom, shore->bearing)) < WindwardDegrees) {
        // Land that the wind blows from shelters out to 160. Close in, both factors are at their
        // lowest, 0.4 * 0.55 = 0.22, which the clamp raises to 0.25.
        factor *= 0.55f + 0.45f * Smooth01((shore->distance - 20.0f) / 140.0f);
    }
    return Clamp(factor, 0.25f, 1);
}

std::string_view Force(float height) {
    // The limits ascend and are exclusive: 0.5 m is already "slight", and 6 m falls through to
    // "storm".
    for (const auto& [word, below] : ForceWords) {
        if (height < below) {
            return word;
        }
    }
    return "storm";
}

std::string Describe(SeaState sea) {
    return Format("{0} · {1:0.0} m", Force(sea.height), sea.height);
}

namespace {

// `shipClass` is what the catalogue gives `classId`.
float RatingOf(std::string_view classId, const ShipClass* shipClass) {
    if (const auto own = Lookup(ClassRatings, classId)) {
        return *own;
    }
    const bool oared = shipClass != nullptr && shipClass->oared;
    // An id that the catalogue does not know is itself tried as a hull name before the general
    // value is used.
    return Lookup(HullRatings, shipClass != nullptr ? shipClass->baseId : classId)
        .value_or(oared ? OaredRating : SailRating);
}

}  // namespace

float Rating(std::string_view classId) {
    // Asked for every ship at sea at every tick. The catalogue never changes, so each of its
    // classes is rated once; a graded or unknown class is rated as it comes.
    static const std::vector<float> rated = [] {
        // Filled in catalogue order, so that a class's offset in the catalogue is its index here.
        std::vector<float> ratings;
        for (const ShipClass& shipClass : Eco::Ships()) {
            ratings.push_back(RatingOf(shipClass.id, Eco::Ship(shipClass.id)));
        }
        return ratings;
    }();
    const ShipClass* shipClass = Eco::Ship(classId);
    const std::vector<ShipClass>& catalogue = Eco::Ships();
    // The class may lie outside the catalogue's array, and the built-in `<` gives no dependable
    // order for pointers into different arrays.
    const std::less<const ShipClass*> before;
    if (shipClass && !before(shipClass, catalogue.data()) &&
        before(shipClass, catalogue.data() + catalogue.size())) {
        return rated[shipClass - catalogue.data()];
    }
    return RatingOf(classId, shipClass);
}

float Effective(const Ship& ship) {
    // At half hull a rating of 0.9 falls to 0.72, and at none to 0.54.
    return Rating(ship.cls) * (0.6f + 0.4f * Clamp01(ship.hull));
}

float FleetRating(const Captain& captain) {
    float weakest = captain.ships.empty() ? SailRating : Infinity;
    for (const ShipPtr& ship : captain.ships) {
        weakest = Min(weakest, Effective(*ship));
    }
    return weakest;
}

float Capacity(float rating) {
    // A rating of 0.6 takes 5.7 m. The constant part keeps the divisor in Ratio above zero for
    // ratings from 0 up.
    return rating * 7.0f + 1.5f;
}

float Ratio(SeaState sea, float rating) {
    return sea.height / Capacity(rating);
}

float SpeedMul(SeaState sea, float rating, bool oared) {
    // An oared ship thus starts to slow at a ratio of about 0.43 and is at her slowest by about
    // 0.87, against 0.5 and 1 under sail.
    const float felt = Ratio(sea, rating) * (oared ? OaredExtra : 1.0f);
    return 1.0f - (1.0f - MinSpeed) * SmoothEdge(ComfortRatio, 1.0f, felt);
}

float DamagePerDayFor(SeaState sea, float rating) {
    if (!Dangerous(sea, rating)) {
        return 0.0f;
    }
    // A ratio of 1.5 costs 0.4 * 0.5 + 0.02 = 0.22 a day. From a ratio of 2 on it stays at 0.42.
    return DamagePerDay * (Min(Ratio(sea, rating), MaxDamageRatio) - 1.0f) + LeastDamagePerDay;
}

bool Dangerous(SeaState sea, float rating) {
    return Ratio(sea, rating) > 1.0f;
}

}  // namespace Korvane::Sea
