// The fleets as they stand when a battle begins, and how they are brought into its frame.
#pragma once

#include "battle/engine/battle_geo.h"

#include <map>

namespace Korvane::Battle {

class BattleSim;

struct EntryFleet {
    Vec2d Position() const { return {x, y}; }

    int id = 0;
    double x = 0;  // In the caller's plane, in metres.
    double y = 0;
    double headingDeg = 0;
};

struct EntryState {
    const EntryFleet* Find(int id) const;

    double windFromDeg = 0;
    double windStrength = 0.6;
    std::vector<EntryFleet> fleets{};
};

namespace BattleEntry {

// False when either fleet is missing.
bool CaughtClose(const EntryState& entry, int attackerId, int defenderId, double captureRadius,
                 double closeFrac);

// The fleet that holds the weather gage; the first when they are level or either is missing.
int Upwind(const EntryState& entry, int idA, int idB);

// Gives a resolver's battle the wind, and each of its fleets its angle to it.
void Apply(BattleSim& sim, const EntryState& entry);

// The battle frame has its origin between the two main fleets, which must be in the entry, and +y
// from the first to the second. The poses are by fleet id. With a positive `maxSeparationM`, the
// whole scene shrinks until the main fleets are no further apart.
std::map<int, Pose> ToBattleFrame(const EntryState& entry, int mainA, int mainB,
                                  double maxSeparationM);
double WindInFrame(const EntryState& entry, int mainA, int mainB);

// A plane with one ship under way for each fleet. She is the one under the fleet's id in `ships`,
// which is made if it is missing and must outlive the result.
BattleGeo FromEntry(const EntryState& entry, std::map<int, ShipState>& ships);

}  // namespace BattleEntry
}  // namespace Korvane::Battle
