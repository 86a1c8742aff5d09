/*
 * Turns each snapshot into the fleet's current report, and learns from successive ones how fast
 * they come and how far the fleet really moves. Take measures against the previous snapshot first
 * and only then overwrites the fields. SampleInterval and SampleRate smooth the two figures in
 * SnapshotPace, with weights that shrink as samples add up.
 */
#include "online/fleet_report.h"

#include "core/maths.h"
#include "model/geo_math.h"
#include "online/switches.h"

namespace Korvane {
namespace {

constexpr int64_t MostSnapshotsApart = 4;

void SampleInterval(SnapshotPace& pace, float seconds) {
    constexpr float Shortest = 0.05f;
    constexpr float Longest = 1.5f;
    constexpr float LeastWeight = 0.05f;
    if (seconds <= Shortest || seconds >= Longest) return;
    // The weight falls from 1/2 to 0.05, so early samples count for more: at first, 0.25 and a
    // sample of 0.35 give 0.30.
    pace.snapDt = Lerp(pace.snapDt, seconds, Max(1.0f / (pace.perN + 2), LeastWeight));
    ++pace.perN;
}

// Distances in map units.
void SampleRate(SnapshotPace& pace, float moved, float expected) {
    constexpr float Jump = 150;
    constexpr float StandingStill = 0.05f;
    constexpr float MostRate = 4;
    constexpr float LeastWeight = 0.2f;
    const bool sailing = moved <= Jump && expected >= StandingStill;
    if (!sailing) return;
    ++pace.rateN;
    // Since rateN is already 1 at the first sample, that sample has full weight and replaces the
    // default rate.
    pace.rateMul =
        Lerp(pace.rateMul, Min(moved / expected, MostRate), Max(1.0f / pace.rateN, LeastWeight));
}

}  // namespace

float SnapshotPace::Rate() const {
    return Remote::OwnRate ? rateMul : 1;
}

void FleetReport::Take(const Wire::Snapshot& snapshot, double now) {
    MeasureSnap(snapshot, now);
    const Wire::FleetStatus& status = snapshot.status;
    snapSeq = snapshot.seq;
    snapT = now;
    day = snapshot.day;
    dateText = snapshot.date;
    pos = status.pos;
    heading = status.heading;
    speed = status.speed;
    gold = status.gold;
    dock = status.dock;
    sup = status.supplyDays;
    if (status.helm) helm = *status.helm;
    if (status.voyage) voyage = *status.voyage;
    if (status.seaDays) seaDays = *status.seaDays;
}

void FleetReport::MeasureSnap(const Wire::Snapshot& next, double now) {
    // The first snapshot has nothing to be measured against, and a repeated or older one would
    // give zero or negative steps.
    if (snapSeq < 1 || !snapT || next.seq <= snapSeq) return;
    if (next.seq - snapSeq > MostSnapshotsApart) return;
    const auto steps = static_cast<float>(next.seq - snapSeq);
    SampleInterval(pace, static_cast<float>(now - *snapT) / steps);

    const Wire::FleetStatus& status = next.status;
    // Uses the mean of the old and new speed: 0.25 s, 2 steps and speeds of 10 and 14 give 6 km.
    const Vec2 km =
        GeoMath::Compass(status.heading) * (pace.snapDt * steps * (status.speed + speed) / 2);
    const Vec2 expected = GeoMath::KmToUnits(km.x, km.y, GeoMath::LatOfY(status.pos.y));
    SampleRate(pace, glm::length(GeoMath::Delta(pos, status.pos)), glm::length(expected));
}

}  // namespace Korvane
