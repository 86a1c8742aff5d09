// What a fleet can carry, and how deep and fast it sails with it. Weights are in tons, and a unit
// of cargo weighs one. Nothing is cached.
#pragma once

#include "model/fwd.h"

#include <string>

namespace Korvane {

constexpr float BerthT = 0.3f;

// The holds of all ships, raised by Cunning.
int HoldGross(const Captain& captain);
// Guns, shot and extra gunners.
float ArmWeight(const Captain& captain);
float CrewSpaceT(const Ship& ship);
// Hold taken by berths beyond the class's crew; negative when a refit has removed some.
float CrewSpaceDeltaT(const Ship& ship);
float CrewSpaceDelta(const Captain& captain);
// Room for cargo. Guns, berths and provisions never take all of the gross hold.
int Hold(const Captain& captain);
// The tons by which they would cut into that least room.
int ExcessWeight(const Captain& captain);

// How full the gross hold is, 0..1, and the share of speed that this costs.
float LoadFrac(const Captain& captain);
float LoadPenalty(const Captain& captain);
// Of the deepest ship, in metres.
float Draught(const Captain& captain);
// Of the slowest ship; 1 is an empty caravel.
float SpeedMul(const Captain& captain);
// Its factors besides the load. The slowest ship is null when none is of a known class.
const Ship* SlowestShip(const Captain& captain);
float HullSpeed(const Ship& ship);
float GearSpeed(const Captain& captain);
float SeamanshipSpeed(const Captain& captain);
float CommandSpeed(const Captain& captain);

int ShipMaxLoad(const Captain& captain, const Ship& ship);
// Counts the ship's share of the fleet's cargo.
int ShipTotalLoad(const Captain& captain, const Ship& ship, int fleetCargoUsed);
// "load/capacity".
std::string ShipLoadText(const Captain& captain, const Ship& ship, int fleetCargoUsed);
// The class's hold less guns and extra berths.
int ShipNetHold(const Ship& ship);

// Both are false for an empty fleet.
bool AllLateen(const Captain& captain);
bool AllOared(const Captain& captain);

}  // namespace Korvane
