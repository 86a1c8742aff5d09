// Hulls meeting: when they will, whether they have, and what it costs.
#pragma once

#include "battle/engine/battle_run.h"

namespace Korvane::Battle {

// Seconds until a point at `offset`, moving at `velocity`, comes within `radius`; 0 if it is there.
std::optional<double> TimeToContact(const Vec2d& offset, const Vec2d& velocity, double radius);

std::optional<HullContact> Touching(const BMShip& a, const BMShip& b);

// In both, the first ship bears `shareOfA` of it and the second the rest.
void PushApart(BMShip& a, BMShip& b, const HullContact& contact, double shareOfA);
// What a hard blow may do to a hull: take her structure below nothing, or stop at nothing.
enum class Hulls { Break, Hold };

// Slows two ships that are closing along the normal, and damages them if they close fast.
void Ram(BMShip& a, BMShip& b, const Vec2d& normal, double shareOfA, Hulls hulls);

// The plain rule, without a manoeuvre model: one pass over the living ships, all of equal weight.
void ResolveCollisions(BattleRun& run);

// Friends that lie too close tear each other's rigging.
void FoulAllies(BattleRun& run, double dt);

}  // namespace Korvane::Battle
