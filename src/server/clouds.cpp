#include "server/clouds.h"

#include "model/game_clock.h"
#include "model/geo_math.h"
#include "model/wind.h"

namespace Korvane::Server {
namespace {

// Map units, and map units a calendar day.
constexpr float SystemSize = 700;
constexpr float ShowerSize = 220;
constexpr float VeilSize = 1100;
constexpr float WesterlyDrift = 70;
constexpr float TradeDrift = -45;

constexpr double DaysToChange = 12;
// The field's time runs to and fro, so that an old world's floats stay fine.
constexpr double DaysToTurn = 24'000;

// Noise on a cylinder, so that it closes at the map's seam.
float Layer(int salt, Vec2 point, double day, float size, float drift) {
    const double x = Repeat(point.x - drift * day, GeoMath::WorldWidth);
    const float angle = static_cast<float>(x) / GeoMath::WorldWidth * TwoPi;
    const float radius = GeoMath::WorldWidth / TwoPi / size;
    const auto change =
        static_cast<float>(std::abs(Repeat(day, 2 * DaysToTurn) - DaysToTurn) / DaysToChange);
    return Wind::Noise(radius * std::cos(angle) + change, radius * std::sin(angle), point.y / size,
                       salt);
}

float Moisture(int salt, Vec2 point, double day, float drift) {
    return 0.7f * Layer(salt, point, day, SystemSize, drift) +
           0.3f * Layer(salt + 1, point, day, ShowerSize, drift);
}

// Wet under the doldrums and the westerlies, dry under the highs between them.
float ClimateBias(float lat, float summer) {
    const float fromDoldrums = std::abs(lat - Lerp(-4, 8, summer));
    return 0.1f * SmoothEdge(12, 2, fromDoldrums) +
           Lerp(-0.1f, 0.08f, SmoothEdge(30, 52, fromDoldrums));
}

float Temperature(float lat, float summer) {
    const float polar = std::abs(lat) / GeoMath::LatMax;
    const float season = Sign(lat) * (2 * summer - 1);
    return 28 - 50 * polar * polar + 15 * polar * season;
}

}  // namespace

WeatherGrid::Cell FairWeatherAt(int seed, const GameClock& clock, Vec2 point) {
    constexpr int Salts = 1 << 20;
    const int salt = FloorMod(seed, Salts) * 8;
    const double day = clock.CalDays();
    const float lat = GeoMath::LatOfY(point.y);
    const float summer = clock.Summerness();
    const float moisture =
        ClimateBias(lat, summer) + Lerp(Moisture(salt, point, day, TradeDrift),
                                        Moisture(salt + 2, point, day, WesterlyDrift),
                                        SmoothEdge(24, 34, std::abs(lat)));
    const float veil = Layer(salt + 4, point, day, VeilSize, 2 * WesterlyDrift);
    const float rain = 0.7f * SmoothEdge(0.66f, 0.95f, moisture);
    return {.low = 0.9f * SmoothEdge(0.3f, 0.9f, moisture),
            .mid = 0.8f * SmoothEdge(0.5f, 0.9f, moisture),
            .high = 0.8f * SmoothEdge(0.35f, 0.9f, veil),
            .precipitation = rain,
            .tempC = Temperature(lat, summer) - 4 * rain};
}

}  // namespace Korvane::Server
