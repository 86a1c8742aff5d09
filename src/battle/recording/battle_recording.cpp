/*
 * Answers what a recorded battle looked like at a given time. The lookups rely on lists in time
 * order, with `times` and `frames` sharing one numbering and `index` leading from a ship's id to
 * her place in a frame. Poses are interpolated copies, while volleys, control blocks and fleet
 * sets come back as pointers or spans into the recording.
 */
#include "battle/recording/battle_recording.h"

#include "core/maths.h"
#include "core/parse.h"

#include <algorithm>
#include <numeric>

namespace Korvane::Battle::Director {
namespace {

// A frame may list fewer poses than there are ships.
RecPose PoseIn(const std::vector<RecPose>& frame, int ship) {
    return HasIndex(frame, ship) ? frame[ship] : RecPose();
}

RecPose Between(RecPose from, const RecPose& to, double share) {
    for (double RecPose::*motion : {&RecPose::x, &RecPose::y, &RecPose::speed, &RecPose::sail}) {
        from.*motion += (to.*motion - from.*motion) * share;
    }
    // Adding 540 keeps the dividend positive for headings within 0..360, and the turn comes out in
    // -180..180. From 350 to 10 it is 200 - 180 = 20 degrees, not -340.
    from.hdg += (std::fmod(to.hdg - from.hdg + 540, 360) - 180) * share;
    return from;
}

template <class Entry, class HasBegun>
const Entry* InForce(const std::vector<Entry>& entries, HasBegun hasBegun) {
    if (entries.empty()) return nullptr;
    // The search starts at the second entry, so the first is returned even before its own time.
    return &*std::prev(std::find_if_not(entries.begin() + 1, entries.end(), hasBegun));
}

double ShareLeft(double left, double whole) {
    return whole > 0 ? Clamp01(left / whole) : -1;
}

std::optional<int> AsInteger(const JsonValue& value) {
    if (value.IsNumber()) return RoundToInt(value.Num());
    if (value.IsBool()) return value.Bool();
    return TryParseInt(value.Str());
}

}  // namespace

bool RecBall::HasWorldVel() const {
    // The sum is finite only if all five terms are, so one test rules out NaN and infinity in any
    // of them.
    return part == "miss" && raw.size() >= 9 && raw[7] > 0 && raw[8] > 0 &&
           std::isfinite(std::accumulate(raw.begin() + 4, raw.begin() + 9, 0.0));
}

RecPose BattleRecording::PoseAt(int shipId, double t) const {
    const auto found = index.find(shipId);
    if (found == index.end() || frames.empty()) return {};
    const int ship = found->second;
    // Written so that a NaN time takes this branch too. Past both checks `t` lies between the
    // first and last times, so `next` is neither 0 nor the end.
    if (!(t > times.front())) return PoseIn(frames.front(), ship);
    if (t >= times.back()) return PoseIn(frames.back(), ship);

    const size_t next = std::ranges::upper_bound(times, t) - times.begin();
    const double share = (t - times[next - 1]) / (times[next] - times[next - 1]);
    return Between(PoseIn(frames[next - 1], ship), PoseIn(frames[next], ship), share);
}

double BattleRecording::LostTime(int shipId) const {
    const auto found = index.find(shipId);
    for (size_t frame = 0; found != index.end() && frame < frames.size(); ++frame) {
        // A frame with no pose for her reads as hull 0 and so counts as a loss.
        if (PoseIn(frames[frame], found->second).hull <= LostHull) return times[frame];
    }
    return -1;
}

std::span<const RecVolley> BattleRecording::VolleysBetween(double t0, double t1) const {
    const auto first = std::ranges::upper_bound(volleys, t0, {}, &RecVolley::t);
    // With `t1` before `t0` the scan stops at once and the span is empty.
    return {first, std::find_if(first, volleys.end(),
                                [t1](const RecVolley& volley) { return volley.t > t1; })};
}

const JsonValue* BattleRecording::CtlAt(double t) const {
    return InForce(ctl, [t](const JsonValue& block) { return block["t"].Num() <= t; });
}

const RecFleetSet* BattleRecording::FinfoAt(double t) const {
    return InForce(finfo, [t](const RecFleetSet& set) { return set.t0 <= t + 1e-6; });
}

double HullFrac(const RecShip& ship, const RecPose& pose) {
    return ShareLeft(pose.hull, ship.hullMax);
}
double CrewFrac(const RecShip& ship, const RecPose& pose) {
    return ShareLeft(pose.crew, ship.crewMax);
}
double RigFrac(const RecShip& ship, const RecPose& pose) {
    return ShareLeft(pose.rig, ship.rigMax);
}

double SideFrac(const RecShip& ship, const RecPose& pose, int side) {
    // Without `sides` the armour fields are only zeros and would read as a side shot away.
    return pose.sides ? ShareLeft(pose.Side(side), ship.armMax.at(side)) : -1;
}

double CtlNum(const JsonValue* block, std::string_view key, double fallback) {
    return block ? (*block)[key].Num(fallback) : fallback;
}

std::optional<std::array<int, 3>> CtlInt3(const JsonValue* block, std::string_view key) {
    std::array<int, 3> values{};
    for (int i = 0; i < Count(values); ++i) {
        const auto value = block ? AsInteger((*block)[key][i]) : std::nullopt;
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return values;
}

}  // namespace Korvane::Battle::Director
