// The fleets as they stand when a battle begins, and how they are brought into its frame.
#pragma once

#include "battle/engine/battle_geo.h"

#include <map>
#include <memory>
#include <span>

namespace Korvane::Battle {

class BattleSim;
struct BFleet;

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

using Battle::Diff180;
using Battle::Norm360;

// The angle off the wind of a heading: 0 into it, 180 before it.
float WindAngle(double headingDeg, double windFromDeg);
double Distance(const EntryFleet& a, const EntryFleet& b);
double Bearing(const EntryFleet& from, const EntryFleet& to);

// The resolver takes a wind angle of exactly 90 to mean that none was given, and draws one; a true
// beam wind is nudged off it.
float Safe(float windAngle);

// False when either fleet is missing.
bool CaughtClose(const EntryState& entry, int attackerId, int defenderId, double captureRadius,
                 double closeFrac);

// The fleet that holds the weather gage; the first when they are level or either is missing.
int Upwind(const EntryState& entry, int idA, int idB);

// Gives a resolver's battle the wind, and each of the given fleets that is in the entry its angle
// to it.
void Apply(BattleSim& sim, const EntryState& entry,
           std::span<const std::shared_ptr<BFleet>> fleets);

// The battle frame has its origin between the two main fleets, which must be in the entry, and +y
// from the first to the second. There is a pose for each fleet of the entry, in its order, and
// `index` tells where each fleet id's is (the last, for an id given twice). With a positive
// `maxSeparationM`, the whole scene shrinks until the main fleets are no further apart.
std::vector<Pose> ToBattleFrame(const EntryState& entry, int mainA, int mainB,
                                std::map<int, int>& index, double maxSeparationM);
double WindInFrame(const EntryState& entry, int mainA, int mainB);

}  // namespace BattleEntry
}  // namespace Korvane::Battle
