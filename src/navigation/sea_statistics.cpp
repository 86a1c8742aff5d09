/*
 * Samples the weather along a course for a month and turns the samples into sailing time and
 * danger for a given fleet. BuildEM cuts the course into stretches and samples each without regard
 * to any fleet; EvalEM then applies a fleet's rating, rig and speed. Because of this split,
 * LaneStatistics can keep one costly sampling per lane and month and use it for every fleet.
 */
#include "navigation/sea_statistics.h"

#include "core/format.h"
#include "model/capacities.h"
#include "model/geo_math.h"
#include "model/wind.h"
#include "navigation/sea.h"

#include <algorithm>
#include <array>

namespace Korvane::SeaRoutes {
namespace {

constexpr float SampleKm = 60.0f;  // the longest stretch
constexpr float ShortestLegKm = 0.01f;
constexpr float SlowestSpeedMul = 0.3f;
constexpr float DaysPerMonth = 30.4f;
constexpr int DaysPerYear = 365;
constexpr std::array<int, 4> DaysFromMidMonth = {-6, 0, 6, 12};

Stretch SampleStretch(const WorldMap& grid, Vec2 centre, float heading, int month) {
    // Month 1 gives day 16 and so the draws 10, 16, 22 and 28; month 12 gives 350 and ends at 362.
    const int midMonth = TruncToInt((static_cast<float>(month) - 0.5f) * DaysPerMonth) + 1;
    std::array<float, DaysFromMidMonth.size()> heights{};
    Stretch sums;
    for (std::size_t draw = 0; draw < heights.size(); ++draw) {
        const int day = Clamp(midMonth + DaysFromMidMonth[draw], 1, DaysPerYear);
        // The day of the year also stands in for the calendar day, so a month's statistics are the
        // same in every year.
        heights[draw] = Sea::AtPos(grid, day, centre, day).height;
        sums.hMean += heights[draw];
        const auto [from, strength] =
            Wind::At(day, GeoMath::LatOfY(centre.y), GeoMath::LonOfX(centre.x), day);
        // It is the times that add up, so the speeds take their harmonic mean.
        sums.wSail += 1.0f / Wind::WorldMul(from, strength, heading, false, false);
        sums.wLat += 1.0f / Wind::WorldMul(from, strength, heading, false, true);
        sums.wOar += 1.0f / Wind::WorldMul(from, strength, heading, true, false);
    }
    // Highest first, so that the first two are the ones that make up `hDanger`.
    std::ranges::sort(heights, std::greater());
    constexpr float Draws = DaysFromMidMonth.size();
    // The wind sums hold reciprocals: factors of 1, 1, 0.5 and 0.5 add up to 6 and give 4 / 6 =
    // 0.67. The length is left at 0 for BuildEM to fill in.
    return {.hMean = sums.hMean / Draws,
            .hDanger = (heights[0] + heights[1]) / 2.0f,
            .wSail = Draws / sums.wSail,
            .wLat = Draws / sums.wLat,
            .wOar = Draws / sums.wOar};
}

}  // namespace

ShipProfile ProfileOf(const Captain& captain) {
    return {Sea::FleetRating(captain), Max(SlowestSpeedMul, SpeedMul(captain)), AllOared(captain),
            AllLateen(captain)};
}

std::string ProfileKey(const ShipProfile& profile, float provisionDays) {
    // Oars come before a lateen rig, in the same order as EvalEM picks the wind factor.
    const char* rig = profile.oared ? "o" : profile.lateen ? "l" : "s";
    // Rounds the rating to 0.05, the speed to 0.1 and the provisions to 20 days, so a rating of
    // 0.73 with 45 days reads as 0.75 and 40.
    return Format("{0:0.00}{1}{2:0.0}d{3:0}", Round(profile.rating * 20.0f) / 20.0f, rig,
                  Round(profile.speedMul * 10.0f) / 10.0f, Round(provisionDays / 20.0f) * 20.0f);
}

EM BuildEM(const WorldMap& grid, const Course& course, int month) {
    EM statistics;
    for (std::size_t leg = 1; leg < course.size(); ++leg) {
        const Vec2 from = course[leg - 1];
        const Vec2 to = course[leg];
        const float km = Nav::Km(from, to);
        // Points that coincide give no heading to sample the wind for.
        if (km < ShortestLegKm) {
            continue;
        }
        const float heading = HeadingOf(GeoMath::Delta(from, to));
        // A leg of 150 km makes three pieces of 50 km, each sampled at its middle.
        const int pieces = Max(1, CeilToInt(km / SampleKm));
        for (int piece = 0; piece < pieces; ++piece) {
            const float middle = (static_cast<float>(piece) + 0.5f) / static_cast<float>(pieces);
            statistics.push_back(
                SampleStretch(grid, Nav::PointBetween(from, to, middle), heading, month));
            statistics.back().len = km / static_cast<float>(pieces);
        }
    }
    return statistics;
}

Crossing EvalEM(const EM& statistics, const ShipProfile& profile) {
    Crossing crossing;
    for (const Stretch& stretch : statistics) {
        const float wind = profile.oared    ? stretch.wOar
                           : profile.lateen ? stretch.wLat
                                            : stretch.wSail;
        const float waves = Sea::SpeedMul({stretch.hMean}, profile.rating, profile.oared);
        // Speed 1, wind 0.8 and calm water make 108.8 km a day. The floor of 1 km a day keeps the
        // time finite when a factor is close to zero.
        crossing.days += stretch.len / Max(profile.speedMul * PerDayKm * wind * waves, 1);
        crossing.ratio = Max(crossing.ratio, Sea::Ratio({stretch.hDanger}, profile.rating));
    }
    return crossing;
}

// The reference stays valid after the lock is released, because a std::map does not move its
// entries and none is erased here. The key is the edge's address, so edges must stay in place as
// long as this object is used.
const EM& LaneStatistics::Stat(const LaneNet::Edge& edge, int month) const {
    std::unique_lock guard(lock);
    if (const auto found = cache.find({&edge, month}); found != cache.end()) {
        return found->second;
    }
    // Sampling is slow, so other threads may use the cache meanwhile; two may then sample the same
    // lane.
    guard.unlock();
    EM statistics = BuildEM(grid, edge.pts, month);
    guard.lock();
    // If another thread was quicker, its entry stays: someone may be reading it.
    return cache.try_emplace({&edge, month}, std::move(statistics)).first->second;
}

Crossing LaneStatistics::Eval(const LaneNet::Edge& edge, int month,
                              const ShipProfile& profile) const {
    return EvalEM(Stat(edge, month), profile);
}

}  // namespace Korvane::SeaRoutes
