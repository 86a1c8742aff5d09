/*
 * Works out the wind from date and place alone, with no stored state, so the same inputs give the
 * same wind. Prevailing blends the latitude belts with two regional winds, and At turns the result
 * into a bearing and strength, then adds veer and gust from repeatable noise. WorldMul converts a
 * wind into a speed factor for a ship, and RouteMul averages that factor along a leg.
 */
#include "model/wind.h"

#include "model/game_clock.h"
#include "model/geo_math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Korvane::Wind {
namespace {

constexpr int MidsummerDay = 172;
constexpr float BeltShiftDegrees = 6;  // towards the summer pole
constexpr float CalmBelow = 0.12f;

// Speed by the angle off the wind, from dead ahead to dead astern.
using Polar = std::array<float, 5>;
// Five entries at this step cover 0 to 180 degrees.
constexpr float PolarStepDegrees = 45;
// These are separate from the battle polars in Tables, and their figures differ.
constexpr Polar PolM{0.35f, 0.65f, 0.85f, 1, 0.9f};
constexpr Polar PolMLateen{0.45f, 0.75f, 0.95f, 1, 0.8f};

// Each salt gives a noise field of its own, so veer and gust do not rise and fall together.
// Changing a number changes the winds.
enum Salt { VeerSalt = 1, GustSalt = 2, MediterraneanVeerSalt = 7, MediterraneanGustSalt = 11 };

// Where and when the wind is asked for.
struct Sample {
    float lat;
    float lon;
    float season;  // 1 at the northern midsummer, -1 at midwinter
    float day;

    // `degrees` and `days` are the size of one noise cell: larger values make the wind change more
    // slowly over distance or time.
    float NoiseOver(float degrees, float days, Salt salt) const {
        return Noise(lon / degrees, lat / degrees, day / days, salt);
    }
};

// Rises between the first two edges and falls between the last two.
float Band(float value, const std::array<float, 4>& edges) {
    // Edges must ascend. With {28, 32, 44, 47} the weight is 1 from 32 to 44 and 0 outside 28 to
    // 47.
    return SmoothEdge(edges[0], edges[1], value) * (1 - SmoothEdge(edges[2], edges[3], value));
}

// Winds are added as vectors that point to where they come from.
Vec2 From(float bearing, float strength) {
    return GeoMath::Compass(bearing) * strength;
}

Vec2 Belts(const Sample& at) {
    // The belts follow the sun. At midsummer latitude 4 counts as -2, so it gets the southern
    // trades from 125 degrees.
    const float shifted = at.lat - BeltShiftDegrees * at.season;
    const bool north = shifted >= 0;
    const float distance = std::abs(shifted);
    const float temperate = SmoothEdge(25, 35, distance);
    // Starts only where `temperate` has reached 1, so the three belt weights below add up to 1 at
    // any latitude.
    const float polar = SmoothEdge(55, 65, distance);

    const Vec2 trades = From(north ? 55 : 125, 0.5f * (1 - temperate));
    const Vec2 westerlies = From(north ? 255 : 285, 0.62f * temperate * (1 - polar));
    const Vec2 polarEasterlies = From(north ? 70 : 110, 0.45f * polar);
    // A quarter of the strength remains at the shifted equator, and the full strength returns 9
    // degrees from it.
    const float doldrums = 0.25f + 0.75f * SmoothEdge(0, 9, distance);
    return (trades + westerlies + polarEasterlies) * doldrums;
}

Vec2 Monsoon(float season) {
    // Between the two monsoons a light southerly fills the changeover.
    if (std::abs(season) < 0.2f) return From(180, 0.12f);
    // The season is negative in winter, so the minus sign adds strength: midwinter gives 0.65 and
    // midsummer 0.9.
    return season > 0 ? From(230, 0.35f + 0.55f * season) : From(45, 0.25f - 0.4f * season);
}

// Changeable westerlies in winter; in summer north-westerlies, which blow hardest in the Aegean.
Vec2 Mediterranean(const Sample& at) {
    // Clamped because the ends overshoot: midsummer gives 1.1 and midwinter -0.1. At the equinoxes
    // both patterns count by half.
    const float summer = std::clamp(0.6f * at.season + 0.5f, 0.0f, 1.0f);
    const float aegean = Band(at.lon, {22, 25, 31, 34}) * Band(at.lat, {33, 36, 41, 43});
    const float veer = at.NoiseOver(5, 2.2f, MediterraneanVeerSalt);
    const float gust = 0.55f + 0.9f * at.NoiseOver(4, 1.7f, MediterraneanGustSalt);
    // Bearings stay between 190 and 315 degrees, so they can be blended as plain numbers without
    // crossing north.
    return From(Lerp(190 + 100 * veer, 315 - 25 * veer, summer),
                Lerp(0.55f, 0.3f + 0.35f * aegean, summer) * gust);
}

Vec2 Prevailing(const Sample& at) {
    Vec2 wind = Belts(at);
    const float monsoon = Band(at.lat, {-18, -8, 24, 32}) * Band(at.lon, {38, 50, 118, 128});
    if (monsoon > 0) wind = Lerp(wind, Monsoon(at.season), monsoon);
    // Applied last, so it is laid over the monsoon where the two regions overlap, at 28 to 32
    // north and 38 to 40 east.
    const float mediterranean = Band(at.lat, {28, 32, 44, 47}) * Band(at.lon, {-7, -3, 36, 40});
    if (mediterranean > 0) wind = Lerp(wind, Mediterranean(at), mediterranean);
    return wind;
}

// Hashes a lattice point to a repeatable value in 0..1. The arithmetic is unsigned so that
// overflow wraps in a defined way.
float Corner(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t salt) {
    const std::uint32_t seed = x * 374761393u + y * 668265263u + z * 1274126177u + salt * 144665u;
    // The first shift is arithmetic and the second logical.
    const auto shifted = static_cast<std::uint32_t>(static_cast<std::int32_t>(seed) >> 13);
    const std::uint32_t hash = (seed ^ shifted) * 1274126177u;
    return static_cast<float>((hash >> 16) ^ (hash & 0xFFFF)) / 65535;
}

float PolarAt(const Polar& polar, float angle) {
    const float position = angle / PolarStepDegrees;
    // Stops one short of the last entry, so 180 degrees reads entries 3 and 4 with a fraction of 1
    // and not past the end.
    const int below = std::min(FloorToInt(position), static_cast<int>(polar.size()) - 2);
    return Lerp(polar[below], polar[below + 1], position - below);
}

float MulOnHeading(const GameClock& clock, Vec2 position, float heading, bool oared, bool lateen) {
    const WindSample wind = Now(clock, position);
    return WorldMul(wind.from, wind.strength, heading, oared, lateen);
}

}  // namespace

// The season needs the day of the year, which repeats, while the noise runs on `calendarDay`.
WindSample At(int dayOfYear, float lat, float lon, double calendarDay) {
    constexpr float MostVeerDegrees = 60;
    // Gives 1 on day 172 and about -1 half a year later.
    const float season = std::cos(2 * Pi * (dayOfYear - MidsummerDay) / 365);
    const Sample at{lat, lon, season, static_cast<float>(calendarDay)};
    const Vec2 wind = Prevailing(at);
    const float strength = Length(wind);
    // A vector this short has no useful direction, so north stands in.
    const float from = strength > 0.001f ? HeadingOf(wind) : 0;

    // Centring the noise on 0 gives a veer of up to 30 degrees either way.
    const float veer = (at.NoiseOver(7, 3, VeerSalt) - 0.5f) * MostVeerDegrees;
    const float gust = 0.6f + 0.7f * at.NoiseOver(5, 2, GustSalt);
    return {GeoMath::WrapDegrees(from + veer), std::min(1.0f, strength * gust)};
}

WindSample At(const DateTime& date, Vec2 position, double calendarDay) {
    return At(date.DayOfYear(), GeoMath::LatOfY(position.y),
              GeoMath::LonOfX(GeoMath::WrapX(position.x)), calendarDay);
}

WindSample Now(const GameClock& clock, Vec2 position) {
    return At(clock.Now(), position, clock.CalDays());
}

// Blends the eight lattice corners round the point, along x, then y, then z. Negative coordinates
// wrap as unsigned, and adding 1 to -1 still gives 0, so there is no seam at zero.
float Noise(float x, float y, float z, int salt) {
    const std::uint32_t column = FloorToInt(x);
    const auto alongRow = [&](std::uint32_t row, std::uint32_t layer) {
        return SmoothLerp(Corner(column, row, layer, salt), Corner(column + 1, row, layer, salt),
                          Fraction(x));
    };
    const std::uint32_t row = FloorToInt(y);
    const auto inLayer = [&](std::uint32_t layer) {
        return SmoothLerp(alongRow(row, layer), alongRow(row + 1, layer), Fraction(y));
    };
    const std::uint32_t layer = FloorToInt(z);
    return SmoothLerp(inLayer(layer), inLayer(layer + 1), Fraction(z));
}

float WorldMul(float from, float strength, float heading, bool oared, bool lateen) {
    constexpr float TooRoughToRow = 0.7f;
    constexpr float FullSailWind = 0.6f;
    // Oars ignore the heading. The factor stays 1 up to strength 0.7 and falls to 0.5 at full
    // strength.
    if (oared) return 1 - 0.5f * SmoothEdge(TooRoughToRow, 1, strength);

    // The angle is 0 when the ship heads straight into the wind, since `from` is where it comes
    // from.
    const float drive = PolarAt(lateen ? PolMLateen : PolM, std::abs(DeltaAngle(heading, from)));
    const float force = std::min(strength / FullSailWind, 1.0f) * 0.8f + 0.2f;
    // A square rig at 90 degrees in wind of 0.3 gets 0.6 * 0.85 * 1.9 = 0.969. The lower bound
    // keeps a ship moving in a dead calm.
    return std::clamp(force * drive * 1.9f, 0.15f, 1.8f);
}

float WorldMulAt(const GameClock& clock, Vec2 position, Vec2 target, bool oared, bool lateen) {
    return MulOnHeading(clock, position, HeadingOf(target - position), oared, lateen);
}

float RouteMul(const GameClock& clock, Vec2 start, Vec2 end, bool oared, bool lateen) {
    constexpr int Samples = 3;
    const Vec2 leg = GeoMath::Delta(start, end);
    const float heading = HeadingOf(leg);
    float sum = 0;
    for (int i = 0; i < Samples; ++i) {
        // Samples lie at 1/6, 1/2 and 5/6 of the leg, the middles of three equal parts. They share
        // the clock's present time and do not allow for the voyage's length.
        sum += MulOnHeading(clock, start + leg * ((i + 0.5f) / Samples), heading, oared, lateen);
    }
    return sum / Samples;
}

Vec2 BlowsTo(float from) {
    return GeoMath::Compass(from + 180);
}

std::string Dir(float bearing) {
    return GeoMath::CompassPoint(bearing);
}

std::string Force(float strength) {
    constexpr std::pair<float, const char*> WordsBelow[] = {{CalmBelow, "calm"},
                                                            {0.3f, "light air"},
                                                            {0.55f, "gentle breeze"},
                                                            {0.75f, "fresh breeze"},
                                                            {0.9f, "strong wind"}};
    // Limits must ascend, because the first one above the strength wins. A strength of exactly 0.3
    // is a gentle breeze.
    for (const auto& [limit, word] : WordsBelow) {
        if (strength < limit) return word;
    }
    return "gale";
}

std::string Describe(float from, float strength) {
    // A calm is named without a direction, using the same limit as Force.
    return strength < CalmBelow ? Force(strength) : Dir(from) + " · " + Force(strength);
}

}  // namespace Korvane::Wind
