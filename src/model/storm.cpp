/*
 * Decides whether a forecast storm threatens a dock, and when. Storms with waves below the safe
 * height are dropped first; the rest are moved along a straight course in quarter-day steps until
 * their reach covers the dock. The distance and bearing reported are those of the storm's present
 * position, not of its arrival.
 */
#include "model/storm.h"

#include "model/geo_math.h"

namespace Korvane::WeatherNet {
namespace {

constexpr float StepDays = 0.25f;
constexpr float MarginKm = 100;
constexpr float TrackError = 0.15f;  // of the distance that the storm has yet to travel

bool IsForecast(const StormIcon& storm) {
    return storm.src == 0 || storm.src == 2;
}

float Nearest(float value, float step) {
    return Round(value / step) * step;
}

// The reach widens with the distance travelled: a radius of 200 km at 400 km a day gives 200 + 100
// + 60 = 360 km after one day.
std::optional<float> DaysUntilItReaches(const StormIcon& storm, Vec2 dock, float days) {
    const Vec2 kmPerUnit{GeoMath::KmPerUnitEW(GeoMath::LatOfY(storm.y)), GeoMath::KmPerUnitNS};
    const float kmPerDay = Length(Vec2{storm.vx, storm.vy} * kmPerUnit);
    for (int step = 0; step * StepDays <= days + 0.001f; ++step) {
        const float day = step * StepDays;
        const Vec2 eye{GeoMath::WrapX(storm.x + storm.vx * day), storm.y + storm.vy * day};
        if (GeoMath::Km(dock, eye) <= storm.R + MarginKm + TrackError * kmPerDay * day) return day;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Threat> ThreatTo(const StormIcon& storm, Vec2 dock, float safeHs, float days) {
    const float waves = storm.Hmax * storm.I;
    if (!IsForecast(storm) || waves < safeHs) return std::nullopt;
    const std::optional<float> arrival = DaysUntilItReaches(storm, dock, days);
    if (!arrival) return std::nullopt;

    const Vec2 eye{storm.x, storm.y};
    const float bearing = Nearest(GeoMath::Bearing(dock, eye), GeoMath::DegreesToAPoint);
    // Wrapping comes last because rounding can carry a bearing up to a full turn.
    return Threat{.id = storm.id,
                  .type = storm.type,
                  .km = Nearest(GeoMath::Km(dock, eye), 50),
                  .days = Nearest(*arrival, 0.5f),
                  .hs = Nearest(waves, 0.5f),
                  .bearing = GeoMath::WrapDegrees(bearing)};
}

}  // namespace Korvane::WeatherNet
