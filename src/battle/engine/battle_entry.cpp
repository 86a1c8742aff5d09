#include "battle/engine/battle_entry.h"

#include "battle/resolver/battle_sim.h"

#include <algorithm>

namespace Korvane::Battle {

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

// The resolver takes a wind exactly abeam to mean that none was given.
float Safe(float windAngle) {
    return windAngle == BFleet::WindAngleNotSet ? 90.01f : windAngle;
}

}  // namespace

bool CaughtClose(const EntryState& entry, int attackerId, int defenderId, double captureRadius,
                 double closeFrac) {
    const auto apart = Between(entry, attackerId, defenderId);
    return apart && Length(*apart) <= captureRadius * closeFrac;
}

int Upwind(const EntryState& entry, int idA, int idB) {
    const auto apart = Between(entry, idA, idB);
    return apart && Windward(*apart, entry.windFromDeg) > 0 ? idB : idA;
}

void Apply(BattleSim& sim, const EntryState& entry) {
    sim.windDeg = static_cast<float>(Norm360(entry.windFromDeg));
    sim.windStrength = static_cast<float>(Clamp01(entry.windStrength));
    for (const auto& fleet : sim.fleets) {
        if (const EntryFleet* entered = entry.Find(fleet->id))
            fleet->windAngle =
                Safe(static_cast<float>(Diff180(entered->headingDeg, entry.windFromDeg)));
    }
}

std::map<int, Pose> ToBattleFrame(const EntryState& entry, int mainA, int mainB,
                                  double maxSeparationM) {
    const Vec2d apart = Between(entry, mainA, mainB).value();
    const Vec2d middle = entry.Find(mainA)->Position() + apart / 2.0;
    const Pose frame{middle.x, middle.y, 0, BearingOf(apart)};
    const bool tooFar = maxSeparationM > 0 && maxSeparationM < Length(apart);
    const double scale = tooFar ? maxSeparationM / Length(apart) : 1;

    std::map<int, Pose> poses;
    for (const EntryFleet& fleet : entry.fleets) {
        const Vec3d place = frame.ToLocal({fleet.Position(), 0}) * scale;
        poses[fleet.id] = {place.x, place.y, 0, Norm360(fleet.headingDeg - frame.headingDeg)};
    }
    return poses;
}

double WindInFrame(const EntryState& entry, int mainA, int mainB) {
    return Norm360(entry.windFromDeg - BearingOf(Between(entry, mainA, mainB).value()));
}

BattleGeo FromEntry(const EntryState& entry, std::map<int, ShipState>& ships) {
    BattleGeo geo{entry.windFromDeg, entry.windStrength};
    for (const EntryFleet& fleet : entry.fleets) {
        ShipState& ship = ships[fleet.id];
        ship.id = fleet.id;
        ship.x = fleet.x;
        ship.y = fleet.y;
        ship.headingDeg = Norm360(fleet.headingDeg);
        ship.speed = ShipState::EntrySpeedShare * ship.maxSpeed;
        geo.ships.push_back(&ship);
    }
    return geo;
}

}  // namespace BattleEntry
}  // namespace Korvane::Battle
