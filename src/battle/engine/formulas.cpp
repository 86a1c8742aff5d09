/*
 * Turns skill, distance, wind and damage into shares, times and repeatable noise. The functions
 * keep no state, so equal arguments and tuning give equal results.
 */
#include "battle/engine/formulas.h"

#include "battle/engine/battle_time.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double SkillCurveP = 1.75;
constexpr double BallAvgV = 270;
constexpr double FlightMinS = 0.05;
constexpr double FlightMaxS = 8;
constexpr double OarSeaStart = 0.5;
constexpr double FullDriveWind = 0.6;

struct GunRanges {
    std::string_view gunId;
    double effective;
    double greatest;
};

GunRanges RangesOf(std::string_view gunId) {
    static constexpr GunRanges Ranges[] = {
        {"falconet", 250, 400},    {"minion", 400, 600},        {"saker", 500, 800},
        {"demicannon", 600, 1000}, {"demiculverin", 800, 1200}, {"culverin", 1000, 1500},
    };
    const auto found = std::ranges::find(Ranges, gunId, &GunRanges::gunId);
    // An unknown gun gets middling ranges instead of an error.
    return found == std::end(Ranges) ? GunRanges{gunId, 600, 800} : *found;
}

}  // namespace

double SkillNorm(double skill) {
    // The 0.9 is the span from NoviceSkill to MasterSkill and must change with them.
    return Clamp01((skill - NoviceSkill) / 0.9);
}

double SkillCurve(double skill) {
    const double fromMiddle = 2 * (skill - 0.5);
    // A negative base with a fractional power would give NaN, so the size is raised and the sign
    // put back.
    return std::copysign(std::pow(std::abs(fromMiddle), SkillCurveP), fromMiddle);
}

double SkillMul(double skill, double gain) {
    // The floor counts for large gains: 0.9 at skill 0 would give 0.1 and is raised to 0.2.
    return Max(0.2, 1 + gain * SkillCurve(skill));
}

std::uint32_t Stir(int a, int b, int c) {
    // Unsigned products wrap without undefined behaviour, so negative ids are allowed.
    std::uint32_t hash = static_cast<std::uint32_t>(a) * 73856093u ^
                         static_cast<std::uint32_t>(b) * 19349663u ^
                         static_cast<std::uint32_t>(c) * 83492791u;
    hash = (hash ^ hash >> 13) * 0x9E3779B1u;
    return hash ^ hash >> 15;
}

double Hash01(int a, int b, int c) {
    const std::uint32_t hash = Stir(a, b, c) * 0x85EBCA77u;
    // The shifted part has 19 bits and the mask keeps 24, so the result stays below 1.
    return ((hash & 0xFFFFFF) ^ hash >> 13) * 0x1p-24;
}

double WindowHash(int ownId, int otherId, double clockS, double windowS) {
    // Windows start at multiples of windowS, so with 10 s the noise holds from 20 to 30 and
    // changes for all pairs together.
    return Hash01(ownId, otherId, FloorToInt(clockS / Max(windowS, 1)));
}

double FlightS(double distanceM, double slow) {
    // At slow 1, a ball takes 2 s for 540 m.
    return Clamp(distanceM / BallAvgV * slow, FlightMinS, FlightMaxS);
}

double ElevDeg(double distanceM) {
    return distanceM / 200 + 0.35;
}

double SeaExcess(const BattleTime& tuning) {
    return Clamp01((tuning.CurrentWind - OarSeaStart) / (1 - OarSeaStart));
}

double FloodFactor(float structure, float structMax, float least) {
    // A hull with no maximum counts as sound, which also avoids a division by zero.
    const double sound = structMax > 0 ? Clamp01(structure / structMax) : 1;
    return least + (1.0 - least) * Smooth01(sound);
}

double EffRangeM(std::string_view gunId) {
    return RangesOf(gunId).effective;
}

double GunRangeM(std::string_view gunId) {
    return RangesOf(gunId).greatest;
}

double PolarMul(double angleDeg, bool lateen) {
    const auto& angles = Tables::PolarAngle;
    const auto& shares = lateen ? Tables::PolarMulLateen : Tables::PolarMul;
    if (angleDeg <= angles.front()) return shares.front();
    for (int next = 1; next < Count(angles); ++next) {
        // The angles must ascend, since the first one not below angleDeg closes the interval for
        // the interpolation.
        if (angleDeg > angles[next]) continue;
        const double along = (angleDeg - angles[next - 1]) / (angles[next] - angles[next - 1]);
        return shares[next - 1] + along * (shares[next] - shares[next - 1]);
    }
    return shares.back();
}

double WindDrive(double windStrength) {
    // A calm still leaves 0.2; wind 0.3 gives 0.2 + 0.8 * 0.5 = 0.6, and from 0.6 upwards the
    // drive is full.
    return 0.2 + 0.8 * Min(windStrength / FullDriveWind, 1);
}

}  // namespace Korvane::Battle
