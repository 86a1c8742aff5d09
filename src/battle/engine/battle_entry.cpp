/*
 * Carries the fleets' places, headings and wind from the caller's plane into a battle. Apply hands
 * the wind to the resolver's simulation, while ToBattleFrame and WindInFrame turn the scene so
 * that the line from the first main fleet to the second is +y. Those two each work out that
 * bearing for themselves, so poses and wind agree only when both are given the same main fleets in
 * the same order.
 */
#include "battle/engine/battle_entry.h"

#include "battle/resolver/battle_sim.h"

#include <algorithm>

namespace Korvane::Battle {

// The first fleet with the id wins when it is given twice.
const EntryFleet* EntryState::Find(int id) const {
    const auto found = std::ranges::find(fleets, id, &EntryFleet::id);
    return found == fleets.end() ? nullptr : &*found;
}

namespace BattleEntry {
namespace {

std::optional<Vec2d> Between(const EntryState& entry, int fromId, int toId) {
    const EntryFleet* from = entry.Find(fromId);
    const EntryFleet* to = entry.Find(toId);
    if (!from || !to) return std::nullopt;
    return to->Position() - from->Position();
}

}  // namespace

float WindAngle(double headingDeg, double windFromDeg) {
    return static_cast<float>(Diff180(headingDeg, windFromDeg));
}

double Distance(const EntryFleet& a, const EntryFleet& b) {
    return Length(b.Position() - a.Position());
}

double Bearing(const EntryFleet& from, const EntryFleet& to) {
    return BearingOf(to.Position() - from.Position());
}

float Safe(float windAngle) {
    return windAngle == BFleet::WindAngleNotSet ? 90.01f : windAngle;
}

bool CaughtClose(const EntryState& entry, int attackerId, int defenderId, double captureRadius,
                 double closeFrac) {
    const auto apart = Between(entry, attackerId, defenderId);
    // The limit itself counts as close: a radius of 1000 and a fraction of 0.5 catch at exactly
    // 500.
    return apart && Length(*apart) <= captureRadius * closeFrac;
}

int Upwind(const EntryState& entry, int idA, int idB) {
    const auto apart = Between(entry, idA, idB);
    return apart && Windward(*apart, entry.windFromDeg) > 0 ? idB : idA;
}

void Apply(BattleSim& sim, const EntryState& entry,
           std::span<const std::shared_ptr<BFleet>> fleets) {
    sim.windDeg = static_cast<float>(Norm360(entry.windFromDeg));
    sim.windStrength = static_cast<float>(Clamp01(entry.windStrength));
    for (const auto& fleet : fleets) {
        // A fleet that is not in the entry keeps the angle it has.
        if (const EntryFleet* entered = entry.Find(fleet->id))
            fleet->windAngle = Safe(WindAngle(entered->headingDeg, entry.windFromDeg));
    }
}

std::vector<Pose> ToBattleFrame(const EntryState& entry, int mainA, int mainB,
                                std::map<int, int>& index, double maxSeparationM) {
    // A missing main fleet throws here, before index is cleared.
    const Vec2d apart = Between(entry, mainA, mainB).value();
    const Vec2d middle = entry.Find(mainA)->Position() + apart / 2.0;
    const Pose frame{middle.x, middle.y, 0, BearingOf(apart)};
    const bool tooFar = maxSeparationM > 0 && maxSeparationM < Length(apart);
    // Main fleets 1000 m apart with a limit of 800 get a scale of 0.8 and stand at y -400 and 400.
    // The other fleets' places shrink by the same factor, while headings do not change.
    const double scale = tooFar ? maxSeparationM / Length(apart) : 1;

    index.clear();
    std::vector<Pose> poses;
    for (const EntryFleet& fleet : entry.fleets) {
        const Vec3d place = frame.ToLocal({fleet.Position(), 0}) * scale;
        index[fleet.id] = Count(poses);
        // A fleet heading 30 in a frame that heads 350 comes to -320, which is 40.
        poses.push_back({place.x, place.y, 0, Norm360(fleet.headingDeg - frame.headingDeg)});
    }
    return poses;
}

double WindInFrame(const EntryState& entry, int mainA, int mainB) {
    return Norm360(entry.windFromDeg - BearingOf(Between(entry, mainA, mainB).value()));
}

}  // namespace BattleEntry
}  // namespace Korvane::Battle
